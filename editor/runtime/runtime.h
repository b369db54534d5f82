#pragma once
// The run-time layer the editor stands on: the screen, keys, clock, random numbers and
// program launch, over one backend. Files (text_file.h) and formatted output (formatted.h)
// need no backend.
#include <cstdint>
#include <random>
#include <string>

#include "editor/runtime/backend.h"
#include "editor/runtime/screen.h"

namespace pellan {

inline constexpr int kTextStoreSize = 65536;  // the editor's text budget, for the memory figure

class Runtime {
 public:
  Runtime(Backend& backend, Screen& screen) : backend_(backend), screen_(screen) {}

  Screen& GetScreen() { return screen_; }

  bool KeyAvailable() { return backend_.KeyAvailable(screen_); }
  std::string ReadKey() { return backend_.ReadKey(screen_); }
  void Beep() { backend_.Beep(); }

  // A pause counted in ticks of 1/18.2 s (rounded to whole ticks, at least one for s > 0).
  void Wait(double seconds);
  // "HH:MM:SS".
  std::string TimeOfDay();
  // Uniform in [0, 1).
  double Random();
  void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

  // Runs the command line through the shell; the screen is in text mode afterwards.
  int RunCommand(const std::string& commandLine) { return backend_.RunCommand(commandLine, screen_); }
  // The window's title, UTF-8.
  void SetTitle(const std::string& utf8) { backend_.SetTitle(utf8); }

 private:
  Backend& backend_;
  Screen& screen_;
  std::mt19937 random_{12345};
};

}  // namespace pellan
