#pragma once
// What a backend provides below the Runtime: showing the screen, keys, time, sound and the
// child program's terminal. Two implementations: sdl/ (a real window) and headless/
// (in-memory screen, virtual clock, scripted keys, PNG shots).
#include <string>

#include "editor/runtime/screen.h"

namespace pellan {

// Thrown by a backend when its key script is used up: the session ends there.
struct SessionEnd {};

class Backend {
 public:
  virtual ~Backend() = default;

  // Non-blocking; both also show the screen when it changed since it was last shown.
  virtual bool KeyAvailable(const Screen& screen) = 0;
  virtual std::string ReadKey(const Screen& screen) = 0;  // "" when no key waits

  // Pause for a number of ticks of the 18.2 Hz timer (real or virtual time).
  virtual void WaitTicks(int ticks, const Screen& screen) = 0;
  virtual double SecondsSinceMidnight() = 0;
  virtual void Beep() = 0;

  // Runs a command line through the shell in an 80 x 25 pseudo-terminal, showing the child's
  // screen in text mode on `screen`, feeding it the user's keys, until it ends. Returns its
  // exit status (127 when the shell could not start it).
  virtual int RunCommand(const std::string& commandLine, Screen& screen) = 0;

  // The window's title (UTF-8); a backend without a window ignores it.
  virtual void SetTitle(const std::string& /*utf8*/) {}
};

}  // namespace pellan
