#include "editor/shell/coefficient_review.h"

#include <string>

#include "editor/drawing/view.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"
#include "editor/shell/coefficient_entry.h"
#include "editor/shell/erase_menu.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {


char ArrowOf(Direction d) {
  switch (d) {
    case Direction::kLeft:
      return '\x1b';
    case Direction::kRight:
      return '\x1a';
    case Direction::kUp:
      return '\x18';
    case Direction::kDown:
      return '\x19';
  }
  return ' ';
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Shows the multiplier of field `d` of (row, column) and asks for its new coefficient; false
// when the user ended the review with Esc.
bool ReviewMultiplier(Editor& editor, int column, int row, Direction d,
                      const std::string& oldText) {
  EditorState& state = editor.state;
  state.cursorColumn = column;
  state.cursorRow = row;
  SetView(editor);
  // The cross blinks here while the coefficient is typed; the box under it is put back after
  // the command, as after any key.
  SaveCursorBackground(editor);
  state.previousCursorColumn = column;
  state.previousCursorRow = row;
  ShowPrompt(editor, Mik("Изменение на ") + ArrowOf(d) + Mik(" коефициент от ") + oldText +
                         Mik(" на ") + std::string(kParameterWidth, '_'));
  editor.screen.Locate(kMessageRow, editor.screen.CurrentColumn() - kParameterWidth);
  const std::string coefficient = EnterCoefficient(editor, 1);
  if (coefficient == kEscapeResult) return false;
  if (coefficient != std::string(kParameterWidth, ' ')) {
    SetField(editor.grid.At(row, column), d, "M" + coefficient);
    editor.document.isModified = 1;
  }
  return true;
}

}  // namespace

void EditCoefficients(Editor& editor) {
  if (!AskYesNo(editor, Mik("Редактиране на коефициентите (Y/N) "))) return;
  const GridArea area = EditRegion(editor);
  for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
    for (int row = area.firstRow; row <= area.lastRow; ++row) {
      for (Direction d : kDirections) {
        const GridCell& cell = editor.grid.At(row, column);
        if (FieldLetter(cell, d) != 'M') continue;
        const std::string oldText = WithoutTrailingBlanks(FieldParameter(cell, d));
        if (oldText.empty()) continue;
        if (!ReviewMultiplier(editor, column, row, d, oldText)) return;
      }
    }
  }
}

}  // namespace pellan
