#include "editor/runtime/child/child_session.h"

#include <chrono>

#include "editor/runtime/backend.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/outside_end.h"

namespace pellan {

namespace {
constexpr int kPumpMs = 10;

// Before a shot: take in output until the child has been quiet for a moment, so the shot
// shows what the child has written by now.
void Settle(ChildTerminal& child, Screen& screen) {
  const double giveUp = RealSeconds() + 1.0;
  while (RealSeconds() < giveUp && child.Pump(50)) child.CopyTo(screen);
}
}  // namespace

double RealSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int RunInChildTerminal(const std::string& commandLine, Screen& screen,
                       const std::function<bool(ChildTerminal&)>& between) {
  screen.SetScreenMode(0);
  ChildTerminal child;
  std::string error;
  if (!child.Start(commandLine, error)) {
    screen.PrintText(Mik(error), true);
    return 127;
  }
  child.CopyTo(screen);
  while (child.Running()) {
    if (child.Pump(kPumpMs)) child.CopyTo(screen);
    // An end from outside (hang-up, termination) ends the child too, then the editor.
    if (PendingOutsideEnd() != OutsideEnd::kNone || !between(child)) {
      const int status = child.HangUp();
      child.CopyTo(screen);
      return status;
    }
  }
  const int status = child.Finish();
  child.CopyTo(screen);
  return status;
}

ScriptedChildKeys::ScriptedChildKeys(ScriptPlayer& player, double graceSeconds)
    : player_(player), graceSeconds_(graceSeconds) {
  player_.RestartWait();  // a wait started on another clock starts again in real time
}

void ScriptedChildKeys::Between(ChildTerminal& child, Screen& screen) {
  const double now = RealSeconds();
  const ScriptStep* next = player_.Next();
  if (next == nullptr) {
    if (!graceEnd_) graceEnd_ = now + graceSeconds_;
    if (now >= *graceEnd_) throw SessionEnd{};  // the child is hung up on the way out
    return;
  }
  if (next->kind == ScriptStep::Kind::kShot) Settle(child, screen);
  try {
    if (!player_.KeyReady(now, screen)) return;
  } catch (const SessionEnd&) {
    return;  // used up: the grace period starts at the next round
  }
  if (now - lastKey_ < kKeyGapSeconds) return;  // keys as if typed fast, not all at once
  child.SendKey(player_.TakeKey());
  lastKey_ = now;
}

int RunScriptedChild(const std::string& commandLine, Screen& screen, ScriptPlayer& player) {
  ScriptedChildKeys keys(player);
  const int status = RunInChildTerminal(commandLine, screen, [&](ChildTerminal& child) {
    keys.Between(child, screen);
    return true;
  });
  player.RestartWait();
  return status;
}

}  // namespace pellan
