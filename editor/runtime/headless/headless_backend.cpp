#include "editor/runtime/headless/headless_backend.h"

#include "editor/runtime/child/child_session.h"

namespace pellan {

namespace {
// A poll that finds no key costs a little time, so a program that polls without waiting
// still reaches the end of a <wait:S>.
constexpr double kPollSeconds = 0.001;
constexpr long kPollsToEnd = 100000;
}  // namespace

bool HeadlessBackend::KeyAvailable(const Screen& screen) {
  if (pollsAfterScript_ < 0) {
    try {
      if (player_.KeyReady(clock_.Now(), screen)) return true;
    } catch (const SessionEnd&) {
      pollsAfterScript_ = 0;
    }
  }
  if (pollsAfterScript_ >= 0 && (waitedAfterScript_ || ++pollsAfterScript_ > kPollsToEnd)) {
    throw SessionEnd{};
  }
  clock_.AdvanceSeconds(kPollSeconds);
  return false;
}

std::string HeadlessBackend::ReadKey(const Screen& screen) {
  return KeyAvailable(screen) ? player_.TakeKey() : std::string();
}

void HeadlessBackend::WaitTicks(int ticks, const Screen&) {
  if (pollsAfterScript_ >= 0) waitedAfterScript_ = true;
  clock_.AdvanceTicks(ticks);
}

int HeadlessBackend::RunCommand(const std::string& commandLine, Screen& screen) {
  return RunScriptedChild(commandLine, screen, player_);
}

}  // namespace pellan
