/*
 * Keeps the window of visible cells and converts between grid cells and screen pixels. SetView
 * derives scale, window, origins and cursor position from the zoom and the cursor cell, in that
 * order, and then redraws; the zoom functions change the zoom and go through it. GridPointX,
 * GridPointY and CellAtPoint read those values, so they depend on an earlier SetView.
 */
#include "editor/drawing/view.h"

#include <algorithm>
#include <cmath>

#include "editor/drawing/redraw.h"
#include "editor/drawing/screen_layout.h"
#include "editor/drawing/stroke_geometry.h"

namespace pellan {
namespace {

constexpr int kMaxZoom = 8;

// A window of `count` cells centred on `cursor` as far as 1..limit allows.
void CentreWindow(int cursor, int count, int limit, int& first, int& last) {
  // With 6 cells and the cursor at 10 the window is 7..12; with the cursor at 1 it would start at
  // -2 and is moved to 1..6.
  first = cursor - count / 2;
  last = first + count - 1;
  if (first <= 0) {
    first = 1;
    last = first + count - 1;
  }
  // This cannot push first below 1, because SetView caps count at limit.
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

bool CellAtPoint(const Editor& editor, int x, int y, int& column, int& row) {
  if (x < kDrawingLeft || x > kDrawingRight || y < kDrawingTop || y > kDrawingBottom) return false;
  const EditorState& state = editor.state;
  // At zoom 2 with origin 45, x = 130 is 1.7 steps out and gives the window's third column. Points
  // beyond the outer grid points clamp to the window.
  const auto nearest = [](int pixel, int origin, double step, int first, int last) {
    const int cell = first + static_cast<int>(std::lround((pixel - origin) / step));
    return std::clamp(cell, first, last);
  };
  column = nearest(x, state.originX, 50 * state.scale, state.firstColumn, state.lastColumn);
  row = nearest(y, state.originY, 20 * state.scale, state.firstRow, state.lastRow);
  return true;
}

void ScrollView(Editor& editor, int columns, int rows) {
  EditorState& state = editor.state;
  const auto shift = [](int by, int limit, int& first, int& last, int& cursor) {
    by = std::clamp(by, 1 - first, limit - last);
    first += by;
    last += by;
    cursor = std::clamp(cursor, first, last);
    return by != 0;
  };
  const bool movedColumns =
      shift(columns, kGridColumns, state.firstColumn, state.lastColumn, state.cursorColumn);
  // Shifted before the test below, where the || would skip the rows once the columns had moved.
  const bool movedRows = shift(rows, kGridRows, state.firstRow, state.lastRow, state.cursorRow);
  if (movedColumns || movedRows) {
    // The window keeps its size, so the scale and origins still hold.
    Redraw(editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
  }
}

void SetView(Editor& editor) {
  EditorState& state = editor.state;
  state.scale = state.zoom / 2.0;
  // Integer division gives 25, 12, 6 and 3 columns at zoom 1, 2, 4 and 8.
  const int columns = std::min(kGridColumns, 25 / state.zoom);
  const int rows = std::min(kGridRows, 16 / state.zoom);
  CentreWindow(state.cursorColumn, columns, kGridColumns, state.firstColumn, state.lastColumn);
  CentreWindow(state.cursorRow, rows, kGridRows, state.firstRow, state.lastRow);
  // Centre the window's grid points in the 640 x 176 pixels above the status box.
  state.originX = static_cast<int>((640 - state.scale * (state.lastColumn - state.firstColumn) * 50) / 2);
  state.originY = static_cast<int>((176 - state.scale * (state.lastRow - state.firstRow) * 20) / 2);
  state.cursorX = GridPointX(editor, state.cursorColumn);
  state.cursorY = GridPointY(editor, state.cursorRow);
  Redraw(editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
}

void ZoomIn(Editor& editor) {
  // At the limit the view stays as it is, without a redraw.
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
