#pragma once
// The backend of scripted sessions: no window, a virtual clock, keys from a script.
#include "editor/runtime/backend.h"
#include "editor/runtime/script/key_script.h"
#include "editor/runtime/script/script_player.h"
#include "editor/runtime/script/virtual_clock.h"

namespace pellan {

// The session ends (SessionEnd) when the program asks for a key after the script was used up
// and it has waited since: a key reader ends after one more blink. A poll between steps of
// some work (the printer file checks for Esc) is answered "no key", so the work finishes; a
// program that only polls ends after many polls.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(KeyScript script) : player_(std::move(script)) {}

  bool KeyAvailable(const Screen& screen) override;
  std::string ReadKey(const Screen& screen) override;
  void WaitTicks(int ticks, const Screen& screen) override;
  double SecondsSinceMidnight() override { return clock_.SecondsSinceMidnight(); }
  void Beep() override { ++beeps_; }
  int RunCommand(const std::string& commandLine, Screen& screen) override;

  int Beeps() const { return beeps_; }
  const VirtualClock& Clock() const { return clock_; }
  const ScriptPlayer& Player() const { return player_; }

 private:
  ScriptPlayer player_;
  VirtualClock clock_;
  int beeps_ = 0;
  // Polls answered "no key" since the script was used up; see KeyAvailable.
  long pollsAfterScript_ = -1;
  bool waitedAfterScript_ = false;
};

}  // namespace pellan
