#pragma once
// Test support for the shell's tests: an Editor on the headless backend, its screen laid out
// as at start-up (frame, window at zoom 2), and helpers to read row 24 and set up cells.
#include <string>
#include <string_view>

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/screen_text.h"
#include "editor/schematic/cell_fields.h"
#include "editor/state/editor.h"
#include "editor/runtime/headless/headless_test_support.h"

namespace pellan {

struct ShellRig : HeadlessRig {
  explicit ShellRig(std::string_view script = "") : HeadlessRig(script), editor(runtime) {
    DrawFrame(editor);
    SetView(editor);
    SaveCursorBackground(editor);
  }
  // Row 24, columns 2..79, as UTF-8.
  std::string MessageRow() const { return MikToUtf8(ScreenText(screen, 24, 2, 78)); }
  GridCell& Cell(int row, int column) { return editor.grid.At(row, column); }
  void SetCursor(int column, int row) {
    editor.state.cursorColumn = column;
    editor.state.cursorRow = row;
    SetView(editor);
    SaveCursorBackground(editor);
  }
  Editor editor;
};

// A field of 16 characters: the letter and its parameter.
inline std::string TestField(char letter, std::string_view parameter = "") {
  std::string field = std::string(1, letter) + std::string(parameter);
  field.resize(kFieldWidth, ' ');
  return field;
}

}  // namespace pellan
