#include "editor/drawing/redraw.h"

#include "editor/drawing/cell_renderer.h"
#include "editor/drawing/cursor_box.h"
#include "editor/drawing/screen_layout.h"
#include "editor/drawing/view.h"

namespace pellan {
namespace {

// Elements start in their own cell and reach up to two cells away (a bypass line), so a
// rectangle is drawn with a margin of two cells on every side.
constexpr int kMargin = 2;

void ClearDrawingArea(Screen& screen) {
  screen.SetViewport(0, 0, kFrameRight, kFrameBottom);
  screen.LineOrBox(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom, 0,
                   LineStyle::kFilledBox);
  screen.LineOrBox(0, 0, kFrameRight, kFrameBottom, 1, LineStyle::kBox);
  screen.SetViewport(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom);
}

void DrawCell(Editor& editor, int column, int row) {
  const EditorState& state = editor.state;
  Screen& screen = editor.screen;
  const GridCell& cell = editor.grid.At(row, column);
  const int x = GridPointX(editor, column);
  const int y = GridPointY(editor, row);
  // Dots of columns outside the window fall outside the drawing area, so only rows are tested.
  if (state.titleDrawing == 0 && state.exportDrawing == 0 && row >= state.firstRow &&
      row <= state.lastRow) {
    screen.PlotPixel(x, y, 1);
  }
  DrawCellContents(screen, cell, x, y, state.scale, state.drawColour);
  // Labels are the user's choice for the editing view only; the printer file and the title
  // keep the plain drawing, and below zoom 4 there is no room for them.
  if (state.coefficientLabels != 0 && state.zoom >= 4 && state.exportDrawing == 0 &&
      state.titleDrawing == 0) {
    DrawCoefficientLabels(screen, cell, x, y, state.scale);
  }
}

}  // namespace

void Redraw(Editor& editor, int leftColumn, int rightColumn, int topRow, int bottomRow, int clear) {
  EditorState& state = editor.state;
  Screen& screen = editor.screen;
  if (clear == 1 && state.titleDrawing == 0) ClearDrawingArea(screen);

  for (int row = topRow - kMargin; row <= bottomRow + kMargin; ++row) {
    if (row < 1 || row > kGridRows) continue;
    for (int column = leftColumn - kMargin; column <= rightColumn + kMargin; ++column) {
      if (column < 1 || column > kGridColumns) continue;
      DrawCell(editor, column, row);
    }
  }

  if (state.titleDrawing != 0) return;
  if (clear == 1) {
    state.overlaysOnScreen = 0;
    editor.drawingSnapshot = screen.GetBlock(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom);
  } else {
    // The cells just drawn may lie under the cursor cross; its saved box must show them.
    SaveCursorBox(editor);
  }
}

void RedrawWindow(Editor& editor) {
  const EditorState& s = editor.state;
  Redraw(editor, s.firstColumn, s.lastColumn, s.firstRow, s.lastRow, 1);
}

}  // namespace pellan
