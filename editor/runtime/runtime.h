#pragma once
// The run-time layer the editor stands on: the screen, keys, clock, random numbers and
// program launch, over one backend. Files (text_file.h) and formatted output (formatted.h)
// need no backend.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "editor/runtime/backend.h"
#include "editor/runtime/outside_end.h"
#include "editor/runtime/screen.h"

namespace pellan {

inline constexpr int kTextStoreSize = 65536;  // the editor's text budget, for the memory figure

class Runtime {
 public:
  Runtime(Backend& backend, Screen& screen) : backend_(backend), screen_(screen) {}

  Screen& GetScreen() { return screen_; }

  // The key tests, the waits and the program launch throw EndedFromOutside once a hang-up,
  // termination or interrupt has been noted: the editor is always at one of them soon.
  // Mouse events (mouse_key.h) reach only a reader that asks for them; for the others they
  // are dropped, so that a click never answers a question or ends a wait.
  bool KeyAvailable(bool withMouse = false);
  std::string ReadKey(bool withMouse = false);
  // Runs before every key test: the editor keeps its rescue file ready there, as it is idle.
  void SetBeforeKeyTest(std::function<void()> work) { beforeKeyTest_ = std::move(work); }
  void Beep() { backend_.Beep(); }

  // A pause counted in ticks of 1/18.2 s (rounded to whole ticks, at least one for s > 0).
  void Wait(double seconds);
  // "HH:MM:SS".
  std::string TimeOfDay();
  // Uniform in [0, 1).
  double Random();
  void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

  // Runs the command line through the shell; the screen is in text mode afterwards.
  int RunCommand(const std::string& commandLine) {
    ThrowOnOutsideEnd();
    const int status = backend_.RunCommand(commandLine, screen_);
    ThrowOnOutsideEnd();
    return status;
  }
  // The window's title, UTF-8.
  void SetTitle(const std::string& utf8) { backend_.SetTitle(utf8); }

 private:
  void BeforeKeyTest() {
    ThrowOnOutsideEnd();
    if (beforeKeyTest_) beforeKeyTest_();
  }

  Backend& backend_;
  Screen& screen_;
  std::mt19937 random_{12345};
  std::function<void()> beforeKeyTest_;
  std::string ahead_;  // a key read from the backend to see whether it is a mouse event
};

}  // namespace pellan
