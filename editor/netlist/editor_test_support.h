/*
 * Runs a real Editor, Runtime and Screen without a window or a user: key presses come from a queue
 * the test fills, and commands are only noted down.
 */
#pragma once
// Test support: an Editor over a scripted backend that records the commands it is asked to run.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/runtime/backend.h"
#include "editor/runtime/font.h"
#include "editor/runtime/runtime.h"
#include "editor/runtime/screen.h"
#include "editor/state/editor.h"

namespace pellan::testing {

class ScriptedBackend : public Backend {
 public:
  std::deque<std::string> keys;
  std::vector<std::string> commands;
  int modeDuringCommand = -1;

  bool KeyAvailable(const Screen&) override { return !keys.empty(); }
  std::string ReadKey(const Screen&) override {
    // An empty queue ends the session as a used-up key script does, so a loop waiting for keys
    // cannot hang the test.
    if (keys.empty()) throw SessionEnd{};
    std::string key = keys.front();
    keys.pop_front();
    return key;
  }
  void WaitTicks(int, const Screen&) override {}
  double SecondsSinceMidnight() override { return 0.0; }
  void Beep() override {}
  int RunCommand(const std::string& commandLine, Screen& screen) override {
    commands.push_back(commandLine);
    // The mode is set before it is read back; modeDuringCommand stays -1 until a command has run.
    screen.SetScreenMode(0);
    modeDuringCommand = screen.Mode();
    return 0;
  }
};

inline Font LoadTestFont() {
  std::string error;
  std::optional<Font> font = Font::LoadDefault(error);
  if (!font) throw std::runtime_error(error);
  return *font;
}

// Members are built in the order declared and each uses those above it, so the order must stay.
struct TestEditor {
  Font font = LoadTestFont();
  Screen screen{font};
  ScriptedBackend backend;
  Runtime runtime{backend, screen};
  Editor editor{runtime};
};

}  // namespace pellan::testing
