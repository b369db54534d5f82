#include "editor/runtime/headless/headless_backend.h"

#include "editor/runtime/headless/child_session.h"

namespace pellan {

namespace {
// A poll that finds no key costs a little time, so a program that polls without waiting
// still reaches the end of a <wait:S>.
constexpr double kPollSeconds = 0.001;
}  // namespace

bool HeadlessBackend::KeyAvailable(const Screen& screen) {
  if (player_.KeyReady(clock_.Now(), screen)) return true;
  clock_.AdvanceSeconds(kPollSeconds);
  return false;
}

std::string HeadlessBackend::ReadKey(const Screen& screen) {
  return KeyAvailable(screen) ? player_.TakeKey() : std::string();
}

void HeadlessBackend::WaitTicks(int ticks, const Screen&) { clock_.AdvanceTicks(ticks); }

int HeadlessBackend::RunCommand(const std::string& commandLine, Screen& screen) {
  return RunScriptedChild(commandLine, screen, player_);
}

}  // namespace pellan
