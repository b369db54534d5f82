/*
 * Plays block marking the way the main loop does: StartBlockMarking, then cursor moves that each
 * call ShowBlockFrame, with TakeBlockCorner once at either corner. The corners, the marking flags
 * and the picture snapshot live in the editor between these calls, so the order of the steps
 * matters. Results are read from the corners and flags, and from single pixels where a side of the
 * frame must or must not lie.
 */
#include "editor/shell/block_marking.h"

#include <gtest/gtest.h>

#include "editor/drawing/renderers.h"
#include "editor/shell/blocks.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

// At zoom 2 with the window at column 1, row 1 the grid point of (column, row) is here.
int X(int column) { return 45 + 50 * (column - 1); }
int Y(int row) { return 18 + 20 * (row - 1); }

// One key of the main loop as far as the block is concerned: the cursor moves, the frame
// follows.
void MoveTo(ShellRig& rig, int column, int row) {
  rig.editor.state.cursorColumn = column;
  rig.editor.state.cursorRow = row;
  // While no block is defined, ShowBlockFrame puts the snapshot back only when this flag is 1;
  // otherwise each earlier band would stay in the picture.
  rig.editor.state.overlaysOnScreen = 1;
  ShowBlockFrame(rig.editor);
}

void Mark(ShellRig& rig, int firstColumn, int firstRow, int lastColumn, int lastRow) {
  StartBlockMarking(rig.editor);
  MoveTo(rig, firstColumn, firstRow);
  TakeBlockCorner(rig.editor);
  MoveTo(rig, lastColumn, lastRow);
  TakeBlockCorner(rig.editor);
  ShowBlockFrame(rig.editor);
}

TEST(BlockMarkingTest, TheFirstCornerStaysAtTheSmallestColumnReached) {
  ShellRig rig;
  StartBlockMarking(rig.editor);
  MoveTo(rig, 10, 3);
  TakeBlockCorner(rig.editor);
  // The corner taken at 10 is not kept: with the cursor at 8 the sort makes the block 8 to 10, and
  // the move to 12 replaces only the last column, giving 8 to 12.
  MoveTo(rig, 8, 3);
  MoveTo(rig, 12, 3);
  EXPECT_EQ(rig.editor.block.blockFirstColumn, 8);
  EXPECT_EQ(rig.editor.block.blockLastColumn, 12);
  TakeBlockCorner(rig.editor);
  const BlockMarks& block = rig.editor.block;
  EXPECT_EQ(block.blockDefined, 1);
  EXPECT_EQ(rig.editor.state.markMode, 0);
  EXPECT_EQ(block.blockFirstColumn, 8);
  EXPECT_EQ(block.blockLastColumn, 12);
}

// ShowBlockFrame is not called here, so the sorting is TakeBlockCorner's own: (7, 6) and then (3,
// 2) become columns 3 to 7 and rows 2 to 6.
TEST(BlockMarkingTest, TheSecondReturnSortsTheCorners) {
  ShellRig rig;
  StartBlockMarking(rig.editor);
  rig.editor.state.cursorColumn = 7;
  rig.editor.state.cursorRow = 6;
  TakeBlockCorner(rig.editor);
  rig.editor.state.cursorColumn = 3;
  rig.editor.state.cursorRow = 2;
  TakeBlockCorner(rig.editor);
  const BlockMarks& block = rig.editor.block;
  EXPECT_EQ(block.blockFirstColumn, 3);
  EXPECT_EQ(block.blockFirstRow, 2);
  EXPECT_EQ(block.blockLastColumn, 7);
  EXPECT_EQ(block.blockLastRow, 6);
  EXPECT_EQ(rig.editor.state.secondCornerSet, 1);
}

TEST(BlockMarkingTest, AOneCellBlockIsFramedAroundItsGridPoint) {
  ShellRig rig;
  Mark(rig, 4, 3, 4, 3);
  EXPECT_EQ(rig.editor.block.blockDefined, 1);
  EXPECT_EQ(rig.editor.block.blockFirstColumn, rig.editor.block.blockLastColumn);
  // 5 pixels left and right, 2 above and below at scale 1.
  for (auto [x, y] : {std::pair{X(4) - 5, Y(3) - 2}, {X(4) + 5, Y(3) + 2}, {X(4), Y(3) - 2}}) {
    EXPECT_EQ(rig.screen.Pixel(x, y), 1) << x << "," << y;
  }
  // The sides are at x = 190 and 200, so 189 and 201 are the first pixels outside the frame.
  EXPECT_EQ(rig.screen.Pixel(X(4) - 6, Y(3)), 0);
  EXPECT_EQ(rig.screen.Pixel(X(4) + 6, Y(3)), 0);
}

TEST(BlockMarkingTest, TheRubberBandFollowsTheCursorOnTheSnapshot) {
  ShellRig rig;
  StartBlockMarking(rig.editor);
  MoveTo(rig, 2, 2);
  TakeBlockCorner(rig.editor);
  MoveTo(rig, 6, 5);
  // The right side of this band is at x = 300, from y = 36 to 100. The smaller band drawn next
  // ends at x = 200, so it cannot cover a leftover here.
  EXPECT_EQ(rig.screen.Pixel(X(6) + 5, Y(4)), 1);
  MoveTo(rig, 4, 3);
  EXPECT_EQ(rig.screen.Pixel(X(6) + 5, Y(4)), 0) << "the old band is gone";
  EXPECT_EQ(rig.screen.Pixel(X(4) + 5, Y(3)), 1);
}

TEST(BlockMarkingTest, NoFrameBeforeTheFirstCorner) {
  ShellRig rig;
  StartBlockMarking(rig.editor);
  const ScreenBlock before = rig.screen.GetBlock(1, 1, 638, 174);
  MoveTo(rig, 5, 5);
  EXPECT_EQ(rig.screen.GetBlock(1, 1, 638, 174).bytes, before.bytes);
}

TEST(BlockMarkingTest, TheCursorWipeIsNotKeptInTheSnapshot) {
  ShellRig rig;
  rig.editor.state.cursorColumn = 3;
  rig.editor.state.cursorRow = 3;
  rig.Cell(3, 3).replace(kFieldR - 1, kFieldWidth, TestField('A'));
  SetView(rig.editor);
  // Must come while the picture is whole: StartBlockMarking puts this saved box back before it
  // takes the snapshot, and a box saved after the wipe would carry the hole along.
  SaveCursorBackground(rig.editor);
  ASSERT_EQ(rig.screen.Pixel(X(3) + 2, Y(3)), 1);
  // The blinking cross ends in colour 0 when the key comes.
  DrawCursor(rig.screen, rig.editor.state.cursorX, rig.editor.state.cursorY, 1.0, 0);
  ASSERT_EQ(rig.screen.Pixel(X(3) + 2, Y(3)), 0);
  StartBlockMarking(rig.editor);
  TakeBlockCorner(rig.editor);
  // The move paints the snapshot again, so the pixel shows what the snapshot held.
  MoveTo(rig, 5, 5);
  EXPECT_EQ(rig.screen.Pixel(X(3) + 2, Y(3)), 1);
}

TEST(BlockMarkingTest, F5AgainRemovesTheOldFrame) {
  // The two ways a frame can be on the screen: a band still following the cursor, and a finished
  // block. Either one makes StartBlockMarking redraw the window.
  for (bool defined : {false, true}) {
    ShellRig rig;
    if (defined) {
      Mark(rig, 2, 2, 4, 4);
    } else {
      StartBlockMarking(rig.editor);
      MoveTo(rig, 2, 2);
      TakeBlockCorner(rig.editor);
      MoveTo(rig, 4, 4);
    }
    ASSERT_EQ(rig.screen.Pixel(X(4) + 5, Y(3)), 1);
    StartBlockMarking(rig.editor);
    EXPECT_EQ(rig.screen.Pixel(X(4) + 5, Y(3)), 0) << defined;
    MoveTo(rig, 7, 7);
    EXPECT_EQ(rig.screen.Pixel(X(4) + 5, Y(3)), 0) << defined;
    EXPECT_EQ(rig.editor.block.blockDefined, 0);
    EXPECT_EQ(rig.editor.state.markMode, 1);
    EXPECT_EQ(rig.editor.state.firstCornerSet, 0);
    EXPECT_EQ(rig.editor.block.blockFirstColumn, kUnsetCorner);
  }
}

TEST(BlockMarkingTest, CopyAndMoveArmOnlyWithABlock) {
  ShellRig rig;
  StartBlockCopy(rig.editor);
  StartBlockMove(rig.editor);
  EXPECT_EQ(rig.editor.block.copyPending, 0);
  EXPECT_EQ(rig.editor.block.movePending, 0);
  Mark(rig, 2, 2, 3, 3);
  StartBlockCopy(rig.editor);
  EXPECT_EQ(rig.editor.block.copyPending, 1);
  StartBlockMove(rig.editor);
  // Copy stays armed beside move; PlaceBlock treats the two together as a move.
  EXPECT_EQ(rig.editor.block.movePending, 1);
}

TEST(BlockMarkingTest, ReleasingTheBlockDisarmsCopyAndMove) {
  for (auto release : {&ReleaseBlock, &StartBlockMarking}) {
    ShellRig rig;
    Mark(rig, 2, 2, 3, 3);
    StartBlockCopy(rig.editor);
    StartBlockMove(rig.editor);
    release(rig.editor);
    const BlockMarks& block = rig.editor.block;
    EXPECT_EQ(block.blockDefined, 0);
    EXPECT_EQ(block.copyPending, 0);
    EXPECT_EQ(block.movePending, 0);
    EXPECT_EQ(block.blockLastColumn, kUnsetCorner);
    EXPECT_EQ(block.blockLastRow, kUnsetCorner);
  }
}

TEST(BlockMarkingTest, ReleaseRedrawsWithoutTheFrame) {
  ShellRig rig;
  Mark(rig, 2, 2, 4, 4);
  ReleaseBlock(rig.editor);
  ShowBlockFrame(rig.editor);
  EXPECT_EQ(rig.screen.Pixel(X(4) + 5, Y(3)), 0);
  EXPECT_EQ(rig.editor.state.markMode, 0);
  EXPECT_EQ(rig.editor.state.secondCornerSet, 0);
}

TEST(BlockMarkingTest, TheFrameIsClippedToTheDrawingArea) {
  ShellRig rig;
  Mark(rig, 1, 1, 25, 24);  // reaches far beyond the window at zoom 2
  // The block would reach x = 1250 and y = 480, so only parts of the left and top sides fall
  // inside the drawing area.
  EXPECT_EQ(rig.screen.Pixel(X(1) - 5, Y(1) + 10), 1);
  EXPECT_EQ(rig.screen.Pixel(0, 100), 1) << "the drawing frame is untouched";
  // Without clipping, the left side at x = 40 would cross this row on its way down.
  for (int x = 0; x < 640; ++x) EXPECT_EQ(rig.screen.Pixel(x, 177), 0) << x;
}

}  // namespace
}  // namespace pellan
