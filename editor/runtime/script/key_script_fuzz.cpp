// Any text as a key script: the parser either names the fault's line and column inside the
// text, or gives steps the player can use (keys, and mouse events on the screen); and two
// scripts that parse on their own parse as one when joined by a line end.
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/runtime/mouse_key.h"
#include "editor/runtime/script/key_script.h"

namespace {

bool SameSteps(const pellan::KeyScript& a, const pellan::KeyScript& b, std::size_t offset) {
  for (std::size_t i = 0; i < b.steps.size(); ++i) {
    const pellan::ScriptStep& x = a.steps[offset + i];
    const pellan::ScriptStep& y = b.steps[i];
    if (x.kind != y.kind || x.key != y.key || x.seconds != y.seconds || x.file != y.file) return false;
  }
  return true;
}

void CheckSteps(const pellan::KeyScript& script) {
  for (const pellan::ScriptStep& step : script.steps) {
    switch (step.kind) {
      case pellan::ScriptStep::Kind::kKey:
        // One character, code 0 and a scan code, or a mouse event on the 640 x 200 screen.
        if (pellan::IsMouseKey(step.key)) {
          const auto event = pellan::AsMouseEvent(step.key);
          if (!event || event->x < 0 || event->x >= 640 || event->y < 0 || event->y >= 200) {
            __builtin_trap();
          }
        } else if (step.key.size() != 1 && !(step.key.size() == 2 && step.key[0] == '\0')) {
          __builtin_trap();
        }
        break;
      case pellan::ScriptStep::Kind::kWait:
        if (!std::isfinite(step.seconds) || step.seconds < 0) __builtin_trap();
        break;
      case pellan::ScriptStep::Kind::kShot:
        if (step.file.empty()) __builtin_trap();
        break;
    }
  }
}

// "line L, column C: ..." with L and C within the text.
void CheckError(std::string_view text, const std::string& error) {
  int line = 0, column = 0;
  if (std::sscanf(error.c_str(), "line %d, column %d: ", &line, &column) != 2) __builtin_trap();
  int lines = 1;
  for (char c : text) lines += c == '\n';
  if (line < 1 || line > lines || column < 1 || static_cast<std::size_t>(column) > text.size() + 1) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  const auto whole = pellan::ParseKeyScript(text, error);
  if (!whole) {
    CheckError(text, error);
    return 0;
  }
  CheckSteps(*whole);

  // The first byte picks a split; both halves parse alone, then joined by a line end.
  const std::size_t split = data[0] % (text.size() + 1);
  const auto first = pellan::ParseKeyScript(text.substr(0, split), error);
  const auto second = pellan::ParseKeyScript(text.substr(split), error);
  if (!first || !second) return 0;
  const auto joined = pellan::ParseKeyScript(std::string(text.substr(0, split)) + "\n" +
                                                 std::string(text.substr(split)), error);
  if (!joined || joined->steps.size() != first->steps.size() + second->steps.size() ||
      !SameSteps(*joined, *first, 0) || !SameSteps(*joined, *second, first->steps.size())) {
    __builtin_trap();
  }
  return 0;
}
