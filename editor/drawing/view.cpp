/*
 * Works out which grid cells are visible and at which pixels they lie. SetView starts from the
 * zoom and the cursor cell and fills in EditorState step by step: the scale, the window, its pixel
 * origin, the cursor's pixel position; then it redraws. The zoom keys change just the zoom factor
 * and leave the rest to SetView.
 */
#include "editor/drawing/view.h"

#include <algorithm>

#include "editor/drawing/redraw.h"
#include "editor/drawing/stroke_geometry.h"

namespace pellan {
namespace {

constexpr int kMaxZoom = 8;

// A window of `count` cells centred on `cursor` as far as 1..limit allows.
void CentreWindow(int cursor, int count, int limit, int& first, int& last) {
  first = cursor - count / 2;
  last = first + count - 1;
  if (first <= 0) {
    first = 1;
    last = first + count - 1;
  }
  // Needs count <= limit, which SetView ensures with std::min; a wider window would be pushed
  // below 1 here. Cursor 25, count 6, limit 25: 22..27 becomes 20..25.
  if (last > limit) {
    last = limit;
    first = last - count + 1;
  }
}

}  // namespace

int GridPointX(const Editor& editor, int column) {
  const EditorState& state = editor.state;
  return RoundPixel(50 * state.scale * (column - state.firstColumn) + state.originX);
}

int GridPointY(const Editor& editor, int row) {
  const EditorState& state = editor.state;
  return RoundPixel(20 * state.scale * (row - state.firstRow) + state.originY);
}

void SetView(Editor& editor) {
  EditorState& state = editor.state;
  state.scale = state.zoom / 2.0;
  const int columns = std::min(kGridColumns, 25 / state.zoom);
  const int rows = std::min(kGridRows, 16 / state.zoom);
  CentreWindow(state.cursorColumn, columns, kGridColumns, state.firstColumn, state.lastColumn);
  CentreWindow(state.cursorRow, rows, kGridRows, state.firstRow, state.lastRow);
  // Centre the window's grid points in the 640 x 176 pixels above the status box.
  state.originX = static_cast<int>((640 - state.scale * (state.lastColumn - state.firstColumn) * 50) / 2);
  state.originY = static_cast<int>((176 - state.scale * (state.lastRow - state.firstRow) * 20) / 2);
  // GridPointX and GridPointY read the scale, the first cell and the origin, so these must be set
  // by now.
  state.cursorX = GridPointX(editor, state.cursorColumn);
  state.cursorY = GridPointY(editor, state.cursorRow);
  Redraw(editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
}

void ZoomIn(Editor& editor) {
  if (editor.state.zoom * 2 > kMaxZoom) return;
  editor.state.zoom *= 2;
  SetView(editor);
}

void ZoomOut(Editor& editor) {
  if (editor.state.zoom / 2 < 1) return;
  editor.state.zoom /= 2;
  SetView(editor);
}

}  // namespace pellan
