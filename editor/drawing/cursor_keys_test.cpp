/*
 * Checks how MoveCursor changes the cursor and the visible window. A table runs each key on a
 * fresh editor: SetView places the window, the cursor is then moved by hand, and the state after
 * the key is compared. A separate test checks that the drawing origin stays put when the window
 * shifts.
 */
#include <gtest/gtest.h>

#include "editor/drawing/drawing_test_support.h"
#include "editor/drawing/view.h"
#include "editor/runtime/keys.h"

namespace pellan {
namespace {

using testing::TestEditor;

struct KeyCase {
  const char* name;
  int zoom, viewColumn, viewRow;  // SetView with the cursor here
  int cursorColumn, cursorRow;    // then the cursor moved here inside the window
  int key;
  // The window expected after the key, 1-based with both ends included.
  int firstColumn, lastColumn, firstRow, lastRow;
  int endColumn, endRow;
  bool redrawn;
};

TEST(MoveCursor, MovesTheCursorAndTheWindowAsEachKeySays) {
  // In "PgUp keeps the offset" the window starts at rows 5..12 with the cursor on 7, an offset of
  // 2. A page of 8 rows up would begin at -3, so it stops at 1..8 and the cursor lands on 3.
  const KeyCase cases[] = {
      {"PgDn at the bottom", 2, 25, 24, 25, 20, scan::kPgDn, 14, 25, 17, 24, 25, 20, true},
      {"PgUp keeps the offset", 2, 1, 9, 1, 7, scan::kPgUp, 1, 12, 1, 8, 1, 3, true},
      {"PgDn a page", 2, 1, 1, 3, 2, scan::kPgDn, 1, 12, 9, 16, 3, 10, true},
      {"PgUp at the top", 4, 5, 1, 5, 3, scan::kPgUp, 2, 7, 1, 4, 5, 3, true},
      {"Up from row 1", 2, 1, 1, 1, 1, scan::kUp, 1, 12, 1, 8, 1, 1, false},
      {"Right at column 25", 2, 25, 1, 25, 1, scan::kRight, 14, 25, 1, 8, 25, 1, false},
      {"Left at column 1", 8, 1, 1, 1, 1, scan::kLeft, 1, 3, 1, 2, 1, 1, false},
      {"Down at row 24", 8, 1, 24, 1, 24, scan::kDown, 1, 3, 23, 24, 1, 24, false},
      {"Right inside", 2, 5, 5, 5, 5, scan::kRight, 1, 12, 1, 8, 6, 5, false},
      {"Right over the edge", 2, 5, 5, 12, 5, scan::kRight, 2, 13, 1, 8, 13, 5, true},
      {"Left over the edge", 8, 10, 10, 9, 10, scan::kLeft, 8, 10, 9, 10, 8, 10, true},
      {"Up over the edge", 4, 10, 10, 10, 8, scan::kUp, 7, 12, 7, 10, 10, 7, true},
      {"Down over the edge", 1, 10, 1, 10, 16, scan::kDown, 1, 25, 2, 17, 10, 17, true},
      {"Home", 4, 20, 20, 20, 20, scan::kHome, 1, 6, 1, 4, 1, 1, true},
      {"End", 4, 1, 1, 1, 1, scan::kEnd, 20, 25, 21, 24, 25, 24, true},
  };
  for (const KeyCase& c : cases) {
    TestEditor t;
    EditorState& state = t.editor.state;
    state.zoom = c.zoom;
    state.cursorColumn = c.viewColumn, state.cursorRow = c.viewRow;
    SetView(t.editor);
    // Set without another SetView, so the window stays where the first position put it.
    state.cursorColumn = c.cursorColumn, state.cursorRow = c.cursorRow;
    // A redraw resets this flag to 0, so starting from 1 shows whether the key caused one.
    state.overlaysOnScreen = 1;
    MoveCursor(t.editor, c.key);
    EXPECT_EQ(state.firstColumn, c.firstColumn) << c.name;
    EXPECT_EQ(state.lastColumn, c.lastColumn) << c.name;
    EXPECT_EQ(state.firstRow, c.firstRow) << c.name;
    EXPECT_EQ(state.lastRow, c.lastRow) << c.name;
    EXPECT_EQ(state.cursorColumn, c.endColumn) << c.name;
    EXPECT_EQ(state.cursorRow, c.endRow) << c.name;
    EXPECT_EQ(state.overlaysOnScreen == 0, c.redrawn) << c.name;
  }
}

TEST(MoveCursor, KeepsTheOriginWhenTheWindowMoves) {
  TestEditor t;
  EditorState& state = t.editor.state;
  SetView(t.editor);
  // The last visible column of 1..12, so one step right must shift the window to 2..13.
  state.cursorColumn = 12;
  MoveCursor(t.editor, scan::kRight);
  EXPECT_EQ(state.firstColumn, 2);
  EXPECT_EQ(state.originX, 45);
  EXPECT_EQ(state.originY, 18);
  EXPECT_EQ(GridPointX(t.editor, 13), 45 + 11 * 50);
}

}  // namespace
}  // namespace pellan
