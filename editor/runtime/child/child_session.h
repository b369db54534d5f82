#pragma once
// Running a command line as a child program shown in text mode, with the keys of a script or
// of a window going to it.
#include <functional>
#include <optional>
#include <string>

#include "editor/runtime/child/child_terminal.h"
#include "editor/runtime/script/script_player.h"
#include "editor/runtime/screen.h"

namespace pellan {

// Switches `screen` to text mode and runs the command line until the child ends, copying its
// terminal into the screen. `between` runs after every round of output (about every 10 ms):
// it sends keys and shows the screen; when it returns false the child is hung up. Returns
// the child's exit status, 127 when it could not be started.
int RunInChildTerminal(const std::string& commandLine, Screen& screen,
                       const std::function<bool(ChildTerminal&)>& between);

// Feeds a script's keys to a child in real time: keys one after another as if typed fast,
// <wait:S> as S seconds, <shot:...> of the text-mode screen. When the script is used up the
// child gets some seconds to end by itself (the analyser's title alone takes five); then the
// session ends (SessionEnd).
class ScriptedChildKeys {
 public:
  static constexpr double kKeyGapSeconds = 0.02;
  static constexpr double kGraceSeconds = 10.0;

  explicit ScriptedChildKeys(ScriptPlayer& player, double graceSeconds = kGraceSeconds);
  void Between(ChildTerminal& child, Screen& screen);

 private:
  ScriptPlayer& player_;
  double graceSeconds_;
  double lastKey_ = -1;
  std::optional<double> graceEnd_;
};

// The headless backend's child: the script's keys go to it.
int RunScriptedChild(const std::string& commandLine, Screen& screen, ScriptPlayer& player);

// Seconds on a steady real-time clock.
double RealSeconds();

}  // namespace pellan
