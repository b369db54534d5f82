#include "editor/shell/block_marking.h"

#include <utility>

#include "editor/drawing/cursor_box.h"
#include "editor/drawing/redraw.h"
#include "editor/drawing/screen_layout.h"
#include "editor/drawing/stroke_geometry.h"
#include "editor/shell/blocks.h"

namespace pellan {
namespace {

void UseDrawingArea(Screen& screen) {
  screen.SetViewport(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom);
}

// Columns and rows are swapped independently, so any two opposite corners end as top left and
// bottom right: (7, 6) and (3, 2) give 3..7 and 2..6.
void SortCorners(BlockMarks& block) {
  if (block.blockLastColumn < block.blockFirstColumn) {
    std::swap(block.blockFirstColumn, block.blockLastColumn);
  }
  if (block.blockLastRow < block.blockFirstRow) std::swap(block.blockFirstRow, block.blockLastRow);
}

}  // namespace

// Resets data only; an outline already drawn stays on the screen until the caller redraws.
void ClearBlockMarks(Editor& editor) {
  BlockMarks& block = editor.block;
  block.blockFirstColumn = block.blockFirstRow = kUnsetCorner;
  block.blockLastColumn = block.blockLastRow = kUnsetCorner;
  block.blockDefined = 0;
  block.copyPending = block.movePending = 0;
  EditorState& state = editor.state;
  state.markMode = state.firstCornerSet = state.secondCornerSet = 0;
}

void DrawBlockOutline(Editor& editor) {
  const EditorState& s = editor.state;
  const BlockMarks& b = editor.block;
  const double step = 50 * s.scale, rowStep = 20 * s.scale;
  // The margin keeps a one-cell block visible: with both corners equal, the box is still 10 pixels
  // wide and 4 high at scale 1.
  const double left = step * (b.blockFirstColumn - s.firstColumn) + s.originX - 5 * s.scale;
  const double top = rowStep * (b.blockFirstRow - s.firstRow) + s.originY - 2 * s.scale;
  const double right = step * (b.blockLastColumn - s.firstColumn) + s.originX + 5 * s.scale;
  const double bottom = rowStep * (b.blockLastRow - s.firstRow) + s.originY + 2 * s.scale;
  UseDrawingArea(editor.screen);
  editor.screen.LineOrBox(RoundPixel(left), RoundPixel(top), RoundPixel(right), RoundPixel(bottom),
                          1, LineStyle::kBox);
}

void StartBlockMarking(Editor& editor) {
  EditorState& state = editor.state;
  Screen& screen = editor.screen;
  // Must be read before ClearBlockMarks, which zeroes all three flags.
  const bool frameOnScreen =
      editor.block.blockDefined == 1 || (state.markMode == 1 && state.firstCornerSet == 1);
  UseDrawingArea(screen);
  // The cross was last drawn in colour 0, which wiped the picture under it; the rubber band
  // must not carry that hole around, so the saved box goes back first.
  if (state.overlaysOnScreen == 1) {
    screen.PutBlock(CursorBoxLeft(state), CursorBoxTop(state), editor.cursorBackground);
  }
  editor.drawingSnapshot = screen.GetBlock(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom);
  ClearBlockMarks(editor);
  state.markMode = 1;
  // An old block outline or rubber band would otherwise stay in the picture (and in the
  // snapshot); the full redraw removes it and takes a clean snapshot.
  if (frameOnScreen) RedrawWindow(editor);
}

void ReleaseBlock(Editor& editor) {
  ClearBlockMarks(editor);
  RedrawWindow(editor);
}

void StartBlockCopy(Editor& editor) {
  if (editor.block.blockDefined == 1) editor.block.copyPending = 1;
}

void StartBlockMove(Editor& editor) {
  // A pending copy is not cancelled here; with both flags set PlaceBlock moves, since it chooses
  // by movePending.
  if (editor.block.blockDefined == 1) editor.block.movePending = 1;
}

void TakeBlockCorner(Editor& editor) {
  EditorState& state = editor.state;
  BlockMarks& block = editor.block;
  if (state.markMode != 1) return;
  if (state.firstCornerSet == 0) {
    block.blockFirstColumn = state.cursorColumn;
    block.blockFirstRow = state.cursorRow;
    state.firstCornerSet = 1;
    return;
  }
  block.blockLastColumn = state.cursorColumn;
  block.blockLastRow = state.cursorRow;
  SortCorners(block);
  state.secondCornerSet = 1;
  block.blockDefined = 1;
  // firstCornerSet stays 1, because ShowBlockFrame needs it to go on drawing the finished block.
  state.markMode = 0;
}

void ShowBlockFrame(Editor& editor) {
  EditorState& state = editor.state;
  BlockMarks& block = editor.block;
  if ((state.markMode != 1 && block.blockDefined != 1) || state.firstCornerSet != 1) return;
  Screen& screen = editor.screen;
  UseDrawingArea(screen);
  // Only a moving band needs the old picture back; a finished block keeps its corners and is drawn
  // over itself.
  if (block.blockDefined == 0 && state.overlaysOnScreen == 1) {
    screen.PutBlock(kDrawingLeft, kDrawingTop, editor.drawingSnapshot);
  }
  if (state.secondCornerSet == 0) {
    // Replaces the last corner left by the previous sort. From column 10, a cursor at 8 gives
    // 8..10, and then at 12 gives 8..12.
    block.blockLastColumn = state.cursorColumn;
    block.blockLastRow = state.cursorRow;
  }
  // While the band follows the cursor, the first corner stays at the smallest column and row
  // reached.
  SortCorners(block);
  DrawBlockOutline(editor);
}

}  // namespace pellan
