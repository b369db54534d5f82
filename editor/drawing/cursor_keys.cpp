// The cursor and paging keys: the cursor moves and the window follows it; the origin stays.
#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/keys.h"

namespace pellan {
namespace {

// One cursor step along an axis; the window shifts one cell when the cursor leaves it.
// Returns whether the window moved.
bool Step(int& cursor, int& first, int& last, int delta, int limit) {
  const int moved = cursor + delta;
  // A step off the grid changes nothing, neither cursor nor window.
  if (moved < 1 || moved > limit) return false;
  cursor = moved;
  if (delta < 0 && cursor < first && first > 1) {
    --first, --last;
    return true;
  }
  // Both edges move together to keep the window's size: with columns 1 to 12 shown, a step right
  // from 12 puts the cursor on 13 and the window on 2 to 13.
  if (delta > 0 && cursor > last && first < limit) {
    ++first, ++last;
    return true;
  }
  return false;
}

}  // namespace

void MoveCursor(Editor& editor, int keyCode) {
  EditorState& state = editor.state;
  // The size in cells, both edges included, is taken before a key moves them; the cases below
  // rebuild the window from it.
  const int columns = state.lastColumn - state.firstColumn + 1;
  const int rows = state.lastRow - state.firstRow + 1;
  switch (keyCode) {
    case scan::kHome:
      state.firstColumn = 1, state.lastColumn = columns;
      state.firstRow = 1, state.lastRow = rows;
      state.cursorColumn = 1, state.cursorRow = 1;
      RedrawWindow(editor);
      break;
    case scan::kEnd:
      // With 6 of 25 columns shown, the window becomes 25 - 6 + 1 = 20 to 25.
      state.firstColumn = kGridColumns - columns + 1, state.lastColumn = kGridColumns;
      state.firstRow = kGridRows - rows + 1, state.lastRow = kGridRows;
      state.cursorColumn = kGridColumns, state.cursorRow = kGridRows;
      RedrawWindow(editor);
      break;
    case scan::kPgUp: {  // a window height up; the cursor keeps its place in the window
      const int offset = state.cursorRow - state.firstRow;
      state.firstRow -= rows, state.lastRow -= rows;
      // Clamped before the cursor is placed, so the offset counts from the final first row. With
      // rows 5 to 12 shown and the cursor on 7, the offset is 2; 5 - 8 = -3 becomes row 1, and the
      // cursor lands on 3.
      if (state.firstRow < 1) state.firstRow = 1, state.lastRow = rows;
      state.cursorRow = state.firstRow + offset;
      RedrawWindow(editor);
      break;
    }
    case scan::kPgDn: {
      const int offset = state.cursorRow - state.firstRow;
      state.firstRow += rows, state.lastRow += rows;
      // Stops at the last row with the window still full height. Rows 17 to 24 would become 25 to
      // 32 and fall back to 17 to 24, leaving the cursor where it was.
      if (state.lastRow > kGridRows) state.lastRow = kGridRows, state.firstRow = kGridRows - rows + 1;
      state.cursorRow = state.firstRow + offset;
      RedrawWindow(editor);
      break;
    }
    case scan::kUp:
      // Redraws only if the window shifted; a step inside it leaves the picture valid.
      if (Step(state.cursorRow, state.firstRow, state.lastRow, -1, kGridRows)) RedrawWindow(editor);
      break;
    case scan::kDown:
      if (Step(state.cursorRow, state.firstRow, state.lastRow, 1, kGridRows)) RedrawWindow(editor);
      break;
    case scan::kLeft:
      if (Step(state.cursorColumn, state.firstColumn, state.lastColumn, -1, kGridColumns)) {
        RedrawWindow(editor);
      }
      break;
    case scan::kRight:
      if (Step(state.cursorColumn, state.firstColumn, state.lastColumn, 1, kGridColumns)) {
        RedrawWindow(editor);
      }
      break;
    default: break;
  }
}

}  // namespace pellan
