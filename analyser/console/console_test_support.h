#pragma once
// For the console tests: a real curses screen of 80 x 25 whose output goes nowhere and
// whose keys come from a pipe; the tests read the screen back from curses itself.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "analyser/console/console.h"

namespace korvel {

class ConsoleTestScreen {
 public:
  explicit ConsoleTestScreen(const char* terminalType = "xterm-256color") {
    setenv("TERM", terminalType, 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) return;
    keys = ends[1];
    in = fdopen(ends[0], "r");
    out = std::fopen("/dev/null", "w");
    console = Console::Open(in, out, error);
  }
  ~ConsoleTestScreen() {
    console.reset();
    EndInput();
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
  }
  ConsoleTestScreen(const ConsoleTestScreen&) = delete;
  ConsoleTestScreen& operator=(const ConsoleTestScreen&) = delete;

  // Keys for the program to read; "\r" is Enter.
  bool Type(const std::string& text) {
    return keys >= 0 && write(keys, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  // The keyboard goes away: reads fail from now on.
  void EndInput() {
    if (keys >= 0) close(keys);
    keys = -1;
  }

  static std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  std::unique_ptr<Console> console;  // nullptr when it could not be opened, see error
  std::string error;

 private:
  int keys = -1;
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
};

}  // namespace korvel
