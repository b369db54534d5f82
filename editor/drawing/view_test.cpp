/*
 * Checks the window arithmetic against tables of worked numbers and then under 3000 pseudo-random
 * key presses. The tests write the zoom and the cursor cell straight into the editor state, and
 * SetView has to follow before a window field or grid point is read, since it derives them.
 * CellAtPoint is tested as the reverse of GridPointX and GridPointY. The screen version and
 * overlaysOnScreen serve as witnesses of whether something was drawn.
 */
#include "editor/drawing/view.h"

#include <gtest/gtest.h>

#include <random>

#include "editor/drawing/drawing_test_support.h"
#include "editor/runtime/keys.h"

namespace pellan {
namespace {

using testing::TestEditor;

// One worked window on the grid of 25 x 24 cells. It shows 25 / zoom columns and 16 / zoom rows
// and starts half its size before the cursor, pushed back inside at a grid edge. Zoom 2 with the
// cursor at (13,12) gives 12 columns from 13 - 6 = 7 to 18 and 8 rows from 12 - 4 = 8 to 15; with
// the cursor in column 25 the last possible start is 25 - 12 + 1 = 14.
struct WindowCase {
  int zoom, cursorColumn, cursorRow;
  int firstColumn, lastColumn, firstRow, lastRow;
  int originX, originY;
};

TEST(SetView, CentresTheWindowOnTheCursorWithinTheGrid) {
  const WindowCase cases[] = {
      {1, 1, 1, 1, 25, 1, 16, 20, 13},     {1, 25, 24, 1, 25, 9, 24, 20, 13},
      {1, 13, 12, 1, 25, 4, 19, 20, 13},   {2, 1, 1, 1, 12, 1, 8, 45, 18},
      {2, 25, 24, 14, 25, 17, 24, 45, 18}, {2, 13, 12, 7, 18, 8, 15, 45, 18},
      {4, 1, 1, 1, 6, 1, 4, 70, 28},       {4, 25, 24, 20, 25, 21, 24, 70, 28},
      {4, 13, 12, 10, 15, 10, 13, 70, 28}, {8, 1, 1, 1, 3, 1, 2, 120, 48},
      {8, 25, 24, 23, 25, 23, 24, 120, 48}, {8, 10, 10, 9, 11, 9, 10, 120, 48},
  };
  TestEditor t;
  EditorState& state = t.editor.state;
  // One editor serves all the cases, so each SetView has to replace the whole window that the case
  // before left behind.
  for (const WindowCase& c : cases) {
    state.zoom = c.zoom;
    state.cursorColumn = c.cursorColumn;
    state.cursorRow = c.cursorRow;
    SetView(t.editor);
    const std::string where = "zoom " + std::to_string(c.zoom) + " cursor " +
                              std::to_string(c.cursorColumn) + "," + std::to_string(c.cursorRow);
    EXPECT_DOUBLE_EQ(state.scale, c.zoom / 2.0) << where;
    EXPECT_EQ(state.firstColumn, c.firstColumn) << where;
    EXPECT_EQ(state.lastColumn, c.lastColumn) << where;
    EXPECT_EQ(state.firstRow, c.firstRow) << where;
    EXPECT_EQ(state.lastRow, c.lastRow) << where;
    EXPECT_EQ(state.originX, c.originX) << where;
    EXPECT_EQ(state.originY, c.originY) << where;
    EXPECT_EQ(state.cursorX, GridPointX(t.editor, c.cursorColumn)) << where;
    EXPECT_EQ(state.cursorY, GridPointY(t.editor, c.cursorRow)) << where;
  }
}

TEST(SetView, EndsWithAFullRedraw) {
  TestEditor t;
  // Set beforehand, so that the 0 expected below can only come from SetView.
  t.editor.state.overlaysOnScreen = 1;
  SetView(t.editor);
  EXPECT_EQ(t.editor.state.overlaysOnScreen, 0);
  EXPECT_EQ(t.editor.drawingSnapshot.width, 638);
}

TEST(GridPoint, StepsFiftyAndTwentyScaleUnitsFromTheOrigin) {
  TestEditor t;
  EditorState& state = t.editor.state;
  state.zoom = 4;
  state.cursorColumn = 13, state.cursorRow = 12;
  SetView(t.editor);  // columns 10..15, rows 10..13 from (70, 28)
  EXPECT_EQ(GridPointX(t.editor, 10), 70);
  // Zoom 4 is scale 2: a column takes 50 * 2 = 100 pixels and a row 20 * 2 = 40, so column 12 lies
  // at 70 + 2 * 100 and row 13 at 28 + 3 * 40.
  EXPECT_EQ(GridPointX(t.editor, 12), 270);
  EXPECT_EQ(GridPointY(t.editor, 10), 28);
  EXPECT_EQ(GridPointY(t.editor, 13), 148);
}

// At every zoom each cell's grid point, and any pixel nearer to it than to its neighbours,
// means that cell; the frame and the status box mean none.
TEST(CellAtPoint, TheNearestGridPointAtEveryZoom) {
  TestEditor t;
  EditorState& state = t.editor.state;
  for (int zoom : {1, 2, 4, 8}) {
    state.zoom = zoom;
    state.cursorColumn = 13, state.cursorRow = 12;
    SetView(t.editor);
    const int step = 50 * zoom / 2, rowStep = 20 * zoom / 2;
    for (int column = state.firstColumn; column <= state.lastColumn; ++column) {
      for (int row = state.firstRow; row <= state.lastRow; ++row) {
        const int x = GridPointX(t.editor, column), y = GridPointY(t.editor, row);
        // Two fifths of a step stays short of the halfway line to the next grid point: at zoom 1
        // that is 10 of 25 pixels across and 4 of 10 down.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {step * 2 / 5, rowStep * 2 / 5},
                                     {-step * 2 / 5, -rowStep * 2 / 5}}) {
          int foundColumn = 0, foundRow = 0;
          ASSERT_TRUE(CellAtPoint(t.editor, x + dx, y + dy, foundColumn, foundRow));
          EXPECT_EQ(foundColumn, column) << "zoom " << zoom << " at " << x + dx << "," << y + dy;
          EXPECT_EQ(foundRow, row) << "zoom " << zoom << " at " << x + dx << "," << y + dy;
        }
      }
    }
    int column = 0, row = 0;
    // 639 and 175 are the first pixels outside on the right and below; 638 and 174 must still hit
    // a cell.
    for (const auto& [x, y] : {std::pair{0, 50}, {639, 50}, {300, 0}, {300, 175}, {300, 190}}) {
      EXPECT_FALSE(CellAtPoint(t.editor, x, y, column, row)) << x << "," << y;
    }
    // Beyond the last grid point of the window: the window's last cell.
    ASSERT_TRUE(CellAtPoint(t.editor, 638, 174, column, row));
    EXPECT_EQ(column, state.lastColumn);
    EXPECT_EQ(row, state.lastRow);
  }
}

// One scroll from the window SetView makes. Cursor (25,24) starts it at (14,17); by (-1,-1) it
// moves to (13,16) and now ends at (24,23), so the cursor is pulled in to (24,23). Cursor (13,12)
// starts it at row 8; 20 rows down are cut to the last start, 24 - 8 + 1 = 17.
struct ScrollCase {
  int cursorColumn, cursorRow;  // at zoom 2: a window of 12 x 8 cells
  int columns, rows;
  int firstColumn, firstRow, endCursorColumn, endCursorRow;
};

// The window moves as far as the grid allows; the cursor keeps its cell unless that leaves the
// window. Nothing moved, nothing is drawn.
TEST(ScrollView, MovesTheWindowWithinTheGrid) {
  const ScrollCase cases[] = {
      {1, 1, 0, 1, 1, 2, 1, 2},        {1, 1, 0, -1, 1, 1, 1, 1},
      {1, 1, 1, 0, 2, 1, 2, 1},        {5, 5, 0, 3, 1, 4, 5, 5},
      {25, 24, 0, 1, 14, 17, 25, 24},  {25, 24, -1, -1, 13, 16, 24, 23},
      {13, 12, 0, 20, 7, 17, 13, 17},  {13, 12, -20, 0, 1, 8, 12, 12},
  };
  for (const ScrollCase& c : cases) {
    TestEditor t;
    EditorState& state = t.editor.state;
    state.cursorColumn = c.cursorColumn, state.cursorRow = c.cursorRow;
    SetView(t.editor);
    // Read after SetView, whose own drawing would otherwise count as a change made by the scroll.
    const int firstColumn = state.firstColumn, firstRow = state.firstRow;
    const auto version = t.screen.Version();
    ScrollView(t.editor, c.columns, c.rows);
    const std::string where = std::to_string(c.cursorColumn) + "," + std::to_string(c.cursorRow) +
                              " by " + std::to_string(c.columns) + "," + std::to_string(c.rows);
    EXPECT_EQ(state.firstColumn, c.firstColumn) << where;
    EXPECT_EQ(state.firstRow, c.firstRow) << where;
    EXPECT_EQ(state.lastColumn - state.firstColumn, 11) << where;
    EXPECT_EQ(state.lastRow - state.firstRow, 7) << where;
    EXPECT_EQ(state.cursorColumn, c.endCursorColumn) << where;
    EXPECT_EQ(state.cursorRow, c.endCursorRow) << where;
    const bool moved = state.firstColumn != firstColumn || state.firstRow != firstRow;
    EXPECT_EQ(t.screen.Version() != version, moved) << where;
  }
}

TEST(ZoomKeys, DoubleAndHalveTheZoomKeepingTheCursorCell) {
  TestEditor t;
  EditorState& state = t.editor.state;
  state.cursorColumn = 20, state.cursorRow = 5;
  SetView(t.editor);
  ZoomIn(t.editor);
  EXPECT_EQ(state.zoom, 4);
  // Zoom 4 shows 6 x 4 cells, so the window starts at 20 - 3 = 17 and 5 - 2 = 3.
  EXPECT_EQ(state.firstColumn, 17);
  EXPECT_EQ(state.firstRow, 3);
  ZoomOut(t.editor);
  ZoomOut(t.editor);
  EXPECT_EQ(state.zoom, 1);
  EXPECT_EQ(state.cursorColumn, 20);
  EXPECT_EQ(state.cursorRow, 5);
  // At zoom 1 all 25 columns fit, and row 5 is too near the top to be centred, which leaves rows 1
  // to 16.
  EXPECT_EQ(state.firstColumn, 1);
  EXPECT_EQ(state.lastRow, 16);
}

TEST(ZoomKeys, DoNothingBeyondZoomOneAndEight) {
  TestEditor t;
  EditorState& state = t.editor.state;
  for (int zoom : {1, 8}) {
    state.zoom = zoom;
    SetView(t.editor);
    // Set after SetView, which clears it; a full Redraw on the refused key would clear it again.
    state.overlaysOnScreen = 1;
    const auto version = t.screen.Version();
    if (zoom == 1) {
      ZoomOut(t.editor);
    } else {
      ZoomIn(t.editor);
    }
    EXPECT_EQ(state.zoom, zoom);
    EXPECT_EQ(t.screen.Version(), version) << "redrawn at zoom " << zoom;
    EXPECT_EQ(state.overlaysOnScreen, 1);
  }
}

TEST(ViewKeys, KeepTheCursorInsideTheWindowAfterEveryKey) {
  TestEditor t;
  EditorState& state = t.editor.state;
  SetView(t.editor);
  // The fixed seed gives the same keys on each run, so the step number in a failure message can be
  // reached again.
  std::mt19937 random(7);
  const int arrows[] = {scan::kUp, scan::kDown, scan::kLeft, scan::kRight};
  const int others[] = {scan::kHome, scan::kEnd, scan::kPgUp, scan::kPgDn, '+', '-'};
  for (int i = 0; i < 3000; ++i) {
    // Mostly arrows, so that the window has to follow the cursor.
    const unsigned pick = random() % 20;
    const int key = pick < 16 ? arrows[pick % 4] : others[pick % 6];
    if (key == '+') {
      ZoomIn(t.editor);
    } else if (key == '-') {
      ZoomOut(t.editor);
    } else {
      MoveCursor(t.editor, key);
    }
    // ASSERT ends the test at the first broken step, since the steps after it would start from a
    // bad window.
    ASSERT_LE(1, state.firstColumn) << i;
    ASSERT_LE(state.firstColumn, state.cursorColumn) << i;
    ASSERT_LE(state.cursorColumn, state.lastColumn) << i;
    ASSERT_LE(state.lastColumn, kGridColumns) << i;
    ASSERT_LE(1, state.firstRow) << i;
    ASSERT_LE(state.firstRow, state.cursorRow) << i;
    ASSERT_LE(state.cursorRow, state.lastRow) << i;
    ASSERT_LE(state.lastRow, kGridRows) << i;
    // Integer division gives 25, 12, 6 or 3 columns and 16, 8, 4 or 2 rows. The window must keep
    // this size at the grid edges too, where it is shifted and not cut short.
    ASSERT_EQ(state.lastColumn - state.firstColumn + 1, std::min(25, 25 / state.zoom)) << i;
    ASSERT_EQ(state.lastRow - state.firstRow + 1, 16 / state.zoom) << i;
  }
}

}  // namespace
}  // namespace pellan
