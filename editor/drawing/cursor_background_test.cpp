#include <gtest/gtest.h>

#include "editor/drawing/redraw.h"
#include "editor/drawing/renderers.h"
#include "editor/drawing/drawing_test_support.h"
#include "editor/drawing/view.h"
#include "editor/runtime/keys.h"

namespace pellan {
namespace {

using testing::AllPixels;
using testing::PutElement;
using testing::PutNode;
using testing::TestEditor;

// The blinking of GetCommandKey: the cross on, then off (which wipes what lay under it).
void Blink(Editor& editor) {
  const EditorState& state = editor.state;
  DrawCursor(editor.screen, state.cursorX, state.cursorY, state.scale, 1);
  DrawCursor(editor.screen, state.cursorX, state.cursorY, state.scale, 0);
}

class CursorBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A node with lines through the cursor cell (3, 2), so the cross covers drawing.
    PutNode(t.editor.grid, 3, 2, 1);
    PutElement(t.editor.grid, 3, 2, Direction::kRight, 'A');
    PutElement(t.editor.grid, 3, 2, Direction::kDown, 'A');
    PutElement(t.editor.grid, 2, 2, Direction::kRight, 'A');
    t.editor.state.cursorColumn = 3, t.editor.state.cursorRow = 2;
    SetView(t.editor);
    RestoreCursorBackground(t.editor);  // as after the key that put the cursor here
  }
  TestEditor t;
};

TEST_F(CursorBackgroundTest, SavesTheBoxUnderTheCrossAtEveryZoom) {
  EditorState& state = t.editor.state;
  for (int zoom : {1, 2, 4, 8}) {
    state.zoom = zoom;
    SetView(t.editor);
    SaveCursorBackground(t.editor);
    EXPECT_EQ(state.overlaysOnScreen, 1);
    EXPECT_EQ(state.cursorX, GridPointX(t.editor, 3));
    EXPECT_EQ(state.cursorY, GridPointY(t.editor, 2));
    EXPECT_EQ(t.editor.cursorBackground.width, 4 * zoom + 1) << zoom;
    EXPECT_EQ(t.editor.cursorBackground.height, 2 * zoom + 1) << zoom;
  }
}

TEST_F(CursorBackgroundTest, PutsBackWhatTheBlinkingCrossWiped) {
  const auto before = AllPixels(t.screen);
  SaveCursorBackground(t.editor);
  Blink(t.editor);
  EXPECT_NE(AllPixels(t.screen), before);
  RestoreCursorBackground(t.editor);
  EXPECT_EQ(AllPixels(t.screen), before);
}

TEST_F(CursorBackgroundTest, RestoresThePreviousCellAfterACursorStep) {
  const auto before = AllPixels(t.screen);
  SaveCursorBackground(t.editor);
  Blink(t.editor);
  MoveCursor(t.editor, scan::kRight);  // inside the window: no redraw
  ASSERT_EQ(t.editor.state.overlaysOnScreen, 1);
  RestoreCursorBackground(t.editor);
  EXPECT_EQ(AllPixels(t.screen), before);
  EXPECT_EQ(t.editor.state.previousCursorColumn, 4);
  EXPECT_EQ(t.editor.state.previousCursorRow, 2);
}

TEST_F(CursorBackgroundTest, LeavesAFreshScreenAlone) {
  SaveCursorBackground(t.editor);
  Blink(t.editor);
  MoveCursor(t.editor, scan::kPgDn);  // a full redraw
  const auto version = t.screen.Version();
  RestoreCursorBackground(t.editor);
  EXPECT_EQ(t.screen.Version(), version);
  EXPECT_EQ(t.editor.state.previousCursorRow, t.editor.state.cursorRow);
}

TEST_F(CursorBackgroundTest, LeavesTheScreenAloneWhenThePreviousCellIsOutOfView) {
  SaveCursorBackground(t.editor);
  t.editor.state.previousCursorColumn = 20;  // beyond the window's columns 1..12
  const auto version = t.screen.Version();
  RestoreCursorBackground(t.editor);
  EXPECT_EQ(t.screen.Version(), version);
  EXPECT_EQ(t.editor.state.previousCursorColumn, 3);
}

TEST_F(CursorBackgroundTest, APartialRedrawSavesTheNewPictureUnderTheCross) {
  SaveCursorBackground(t.editor);
  Blink(t.editor);
  // A key adds an element at the cursor cell and draws just that cell.
  PutElement(t.editor.grid, 3, 2, Direction::kUp, 'D');
  Redraw(t.editor, 3, 3, 2, 2, 0);
  RestoreCursorBackground(t.editor);
  const auto after = AllPixels(t.screen);
  SetView(t.editor);  // the same picture drawn from scratch
  EXPECT_EQ(AllPixels(t.screen), after);
}

}  // namespace
}  // namespace pellan
