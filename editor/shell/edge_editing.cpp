/*
 * Turns single keys into changes of the cursor cell's direction fields. Lines, marks and
 * components are written through SetEdge, whose result is kept in neighbourCleared and decides how
 * much RedrawAfterEdit repaints. Components and deletion first ask for a direction with blinking
 * arrows, and lines and components then move the cursor within the window. DeleteEdge blanks its
 * field directly and repaints the whole window.
 */
#include "editor/shell/edge_editing.h"

#include <string>

#include "editor/drawing/cursor_box.h"
#include "editor/drawing/redraw.h"
#include "editor/drawing/renderers.h"
#include "editor/runtime/keys.h"
#include "editor/schematic/set_edge.h"
#include "editor/shell/coefficient_entry.h"
#include "editor/shell/command_key.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {


// Element letter followed by 15 blanks.
std::string ElementField(char letter) {
  return std::string(1, letter) + std::string(kParameterWidth, ' ');
}

// Tests against the grid, not the window, so an edit may point at a neighbour that is out of view.
// With two steps up from row 2 the target is row 0 and the answer is false.
bool NeighbourExists(const EditorState& state, Direction direction, int steps) {
  const int column = state.cursorColumn + steps * ColumnStep(direction);
  const int row = state.cursorRow + steps * RowStep(direction);
  return column >= 1 && column <= kGridColumns && row >= 1 && row <= kGridRows;
}

void SetCursorField(Editor& editor, Direction direction, const std::string& field) {
  EditorState& state = editor.state;
  // Overwritten by each call, so RedrawAfterEdit sees the result of the latest edit only.
  state.neighbourCleared = SetEdge(editor.grid, state.cursorColumn, state.cursorRow, direction,
                                   field, EdgeMode::kOverwrite)
                               ? 1
                               : 0;
}

// The arrows cover just 15 columns of row 24, so the cell's text would otherwise remain beside
// them.
void BlankMessageRowForCellInfo(Editor& editor) {
  if (editor.state.cellInfoView == 1) BlankMessageRow(editor);
}

// The four arrows blink on row 24 and the cross in `crossColour` while no key waits; the key
// is read and returned.
std::string AskDirection(Editor& editor, int crossColour) {
  Screen& screen = editor.screen;
  const EditorState& state = editor.state;
  const std::string arrows =
      FormatUsing("    ! ! ! !    ", {std::string(1, '\x1b'), std::string(1, '\x18'),
                                      std::string(1, '\x19'), std::string(1, '\x1a')});
  // The off phase prints as many blanks as there are arrow columns and draws the cross in colour
  // 0.
  return BlinkUntilKey(editor, [&](bool on) {
    DrawCursor(screen, state.cursorX, state.cursorY, state.scale, on ? crossColour : 0);
    screen.Locate(kMessageRow, 2);
    screen.PrintText(on ? arrows : std::string(arrows.size(), ' '));
  });
}

}  // namespace

void RedrawAfterEdit(Editor& editor) {
  const EditorState& s = editor.state;
  // Painting on top cannot remove a line that SetEdge cleared from another cell, hence the full
  // redraw in that case.
  if (s.neighbourCleared == 1) {
    Redraw(editor, s.firstColumn, s.lastColumn, s.firstRow, s.lastRow, 1);
  } else {
    Redraw(editor, s.cursorColumn, s.cursorColumn, s.cursorRow, s.cursorRow, 0);
  }
}

// Changes only cursorColumn and cursorRow; the pixel position in cursorX and cursorY is left as it
// was.
void StepCursorInWindow(Editor& editor, Direction direction) {
  EditorState& s = editor.state;
  switch (direction) {
    case Direction::kUp:
      if (s.cursorRow > s.firstRow) --s.cursorRow;
      break;
    case Direction::kDown:
      if (s.cursorRow < s.lastRow) ++s.cursorRow;
      break;
    case Direction::kLeft:
      if (s.cursorColumn > s.firstColumn) --s.cursorColumn;
      break;
    case Direction::kRight:
      if (s.cursorColumn < s.lastColumn) ++s.cursorColumn;
      break;
  }
}

void DrawLineKey(Editor& editor, Direction direction) {
  if (!NeighbourExists(editor.state, direction, 1)) return;
  SetCursorField(editor, direction, ElementField('A'));
  // Comes before the step: when nothing was cleared, just the cell under the cursor is painted,
  // and here that must be the one that received the line.
  RedrawAfterEdit(editor);
  StepCursorInWindow(editor, direction);
  editor.document.isModified = 1;
  editor.document.isEmpty = 0;
}

void PlaceInputMark(Editor& editor) {
  SetCursorField(editor, Direction::kLeft, ElementField('I'));
  RedrawAfterEdit(editor);
  editor.document.isModified = 1;
}

void PlaceOutputMark(Editor& editor) {
  SetCursorField(editor, Direction::kRight, ElementField('O'));
  RedrawAfterEdit(editor);
  editor.document.isModified = 1;
}

void PlaceComponent(Editor& editor) {
  EditorState& state = editor.state;
  // keyCode holds the command key; the direction arrives as a separate key returned by
  // AskDirection.
  const int component = state.keyCode;
  BlankMessageRowForCellInfo(editor);
  const std::string key = AskDirection(editor, state.drawColour);
  // The cross must not stay wiped where it blinked.
  editor.screen.PutBlock(CursorBoxLeft(state), CursorBoxTop(state), editor.cursorBackground);
  Direction direction{};
  // The order matters: direction is meaningful only once DirectionFromScanCode has succeeded.
  if (DirectionFromScanCode(KeyCode(key), direction) && NeighbourExists(state, direction, 1)) {
    if (component == scan::kAltD) {
      SetCursorField(editor, direction, ElementField('D'));
    } else if (component == scan::kAltM) {
      const std::string coefficient = EnterCoefficient(editor, 0);
      // Esc leaves the field untouched, yet the cursor step and the change flags below still
      // apply.
      if (coefficient != kEscapeResult) SetCursorField(editor, direction, "M" + coefficient);
    } else if (component == scan::kAltJ && NeighbourExists(state, direction, 2)) {
      SetCursorField(editor, direction, ElementField('J'));
      // A bypass ends two cells away: with the common step below the cursor lands there.
      StepCursorInWindow(editor, direction);
    }
    StepCursorInWindow(editor, direction);
  }
  RedrawAfterEdit(editor);
  editor.document.isModified = 1;
  editor.document.isEmpty = 0;
}

void DeleteEdge(Editor& editor) {
  EditorState& state = editor.state;
  BlankMessageRowForCellInfo(editor);
  const std::string key = AskDirection(editor, 1);
  Direction direction{};
  if (DirectionFromScanCode(KeyCode(key), direction)) {
    // Written without SetEdge, so neighbourCleared is not updated and the full redraw below does
    // not depend on it.
    SetField(editor.grid.At(state.cursorRow, state.cursorColumn), direction,
             std::string(kFieldWidth, ' '));
  }
  editor.document.isModified = 1;
  Redraw(editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
}

}  // namespace pellan
