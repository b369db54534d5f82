#include "editor/ui/prompts.h"

#include <algorithm>
#include <cmath>

#include "editor/drawing/renderers.h"
#include "editor/runtime/mik.h"

namespace pellan {
namespace {

constexpr int kFirstMessageColumn = 2;
constexpr int kLastMessageColumn = 79;
constexpr double kBlinkSeconds = 0.1;

}  // namespace

void ShowPrompt(Editor& editor, std::string_view text) {
  Screen& screen = editor.screen;
  screen.Locate(kMessageRow, kFirstMessageColumn);
  screen.PrintText(std::string(kLastMessageColumn - kFirstMessageColumn + 1, ' '));
  // Halves go to even, as a real stored into an integer does.
  int column = static_cast<int>(std::lrint(41.0 - static_cast<double>(text.size()) / 2.0));
  // A text longer than the row (a long file name in a message) starts at column 2 and is cut
  // at column 79, so that it never wraps into row 25.
  column = std::max(column, kFirstMessageColumn);
  const auto room = static_cast<std::size_t>(kLastMessageColumn - column + 1);
  screen.Locate(kMessageRow, column);
  screen.PrintText(text.substr(0, std::min(text.size(), room)));
}

std::string BlinkUntilKey(Editor& editor, const std::function<void(bool on)>& show) {
  while (!editor.runtime.KeyAvailable()) {
    show(true);
    editor.runtime.Wait(kBlinkSeconds);
    show(false);
    editor.runtime.Wait(kBlinkSeconds);
  }
  show(false);
  return editor.runtime.ReadKey();
}

std::string GetKey(Editor& editor) {
  Screen& screen = editor.screen;
  const EditorState& state = editor.state;
  const int row = screen.CurrentRow();
  const int column = screen.CurrentColumn();
  return BlinkUntilKey(editor, [&](bool on) {
    DrawCursor(screen, state.cursorX, state.cursorY, state.scale, on ? 1 : 0);
    screen.PrintText(on ? "_" : " ");
    screen.Locate(row, column);
  });
}

bool AskYesNo(Editor& editor, std::string_view question) {
  ShowPrompt(editor, question);
  const std::string key = GetKey(editor);
  return key == "Y" || key == "y";
}

bool AskOverlap(Editor& editor) {
  return AskYesNo(editor, Mik("ВНИМАМИЕ! Схемите се припокриват. Продължение (Y/N) "));
}

}  // namespace pellan
