/*
 * Exercises Redraw in its full, partial, export and title forms by reading back pixels and editor
 * state. SetView comes first in the tests, because it sets the scale, window and origins that
 * Redraw draws with and itself ends in a full redraw. Tests of the partial form change the grid
 * after that, so that only the second, explicit Redraw can show the change. The renderer tests
 * compare two whole pictures, one drawn from the grid and one by calling the renderer directly.
 */
#include "editor/drawing/redraw.h"

#include <gtest/gtest.h>

#include "editor/drawing/renderers.h"
#include "editor/drawing/drawing_test_support.h"
#include "editor/drawing/view.h"

namespace pellan {
namespace {

using testing::AllPixels;
using testing::CountSetPixels;
using testing::PutElement;
using testing::PutNode;
using testing::TestEditor;

// Leaves out the frame, so on an empty grid the result is the number of grid dots.
int DotsInDrawingArea(const Screen& screen) { return CountSetPixels(screen, 1, 1, 638, 174); }

bool FrameComplete(const Screen& screen) {
  for (int x = 0; x <= 639; ++x) {
    if (screen.Pixel(x, 0) == 0 || screen.Pixel(x, 175) == 0) return false;
  }
  for (int y = 0; y <= 175; ++y) {
    if (screen.Pixel(0, y) == 0 || screen.Pixel(639, y) == 0) return false;
  }
  return true;
}

TEST(Redraw, FullFormClearsFramesDotsTheWindowAndTakesTheSnapshot) {
  TestEditor t;
  EditorState& state = t.editor.state;
  DrawFrame(t.editor);
  t.screen.PlotPixel(300, 3, 1);  // left over from an earlier picture
  state.overlaysOnScreen = 1;
  SetView(t.editor);  // zoom 2: 12 x 8 grid points
  EXPECT_EQ(t.screen.Pixel(300, 3), 0);
  EXPECT_TRUE(FrameComplete(t.screen));
  // Columns next to the window add no dots: they would lie at x = -5 and 645, outside the area.
  EXPECT_EQ(DotsInDrawingArea(t.screen), 12 * 8);
  // The first grid point: (640 - 11 * 50) / 2 = 45 and (176 - 7 * 20) / 2 = 18.
  EXPECT_EQ(t.screen.Pixel(45, 18), 1);
  EXPECT_EQ(state.overlaysOnScreen, 0);
  ASSERT_EQ(t.editor.drawingSnapshot.width, 638);
  ASSERT_EQ(t.editor.drawingSnapshot.height, 174);
  EXPECT_EQ(t.editor.drawingSnapshot.bytes, t.screen.GetBlock(1, 1, 638, 174).bytes);
}

TEST(Redraw, DotsOnlyTheWindowsRowsAtZoomOne) {
  TestEditor t;
  t.editor.state.zoom = 1;
  SetView(t.editor);  // rows 1..16; the grid point of row 17 (y = 173) is still in the area
  EXPECT_EQ(DotsInDrawingArea(t.screen), 25 * 16);
  EXPECT_EQ(t.screen.Pixel(20, 173), 0);
}

TEST(Redraw, DrawsTheElementsOfTheRowsAroundTheWindowAtZoomOne) {
  TestEditor t;
  t.editor.state.zoom = 1;
  PutElement(t.editor.grid, 5, 17, Direction::kUp, 'A');    // below the window, into it
  PutElement(t.editor.grid, 6, 17, Direction::kDown, 'A');  // below the window, out of the area
  SetView(t.editor);
  const int x5 = GridPointX(t.editor, 5), x6 = GridPointX(t.editor, 6);
  // The line starts at y = 173 and runs one step of 10 pixels up to 163, 11 pixels in all; the
  // downward one is cut off after 174.
  EXPECT_EQ(CountSetPixels(t.screen, x5, 163, x5, 173), 11);
  EXPECT_EQ(CountSetPixels(t.screen, x6, 173, x6, 174), 2);
  // Begins at 176 because the frame lights row 175 in any case.
  EXPECT_EQ(CountSetPixels(t.screen, x6 - 2, 176, x6 + 2, 199), 0);  // clipped
}

TEST(Redraw, ExportDrawingHasAFrameButNoDots) {
  TestEditor t;
  t.editor.state.exportDrawing = 1;
  SetView(t.editor);
  EXPECT_TRUE(FrameComplete(t.screen));
  EXPECT_EQ(DotsInDrawingArea(t.screen), 0);
}

TEST(Redraw, TitleDrawingOnlyAddsTheElements) {
  TestEditor t;
  EditorState& state = t.editor.state;
  SetView(t.editor);
  // Wipes the frame and dots that SetView has drawn, while the scale and origins in the state stay
  // for the redraw below.
  t.screen.SetScreenMode(2);
  // With titleDrawing set, Redraw skips the clearing step that would set the viewport, so it is
  // set here.
  t.screen.SetViewport(1, 1, 638, 174);
  t.screen.PlotPixel(300, 3, 1);
  // The empty snapshot and the overlay flag serve as marks: a title redraw must return before it
  // replaces either.
  t.editor.drawingSnapshot = ScreenBlock{};
  state.titleDrawing = 1;
  state.overlaysOnScreen = 1;
  PutElement(t.editor.grid, 2, 2, Direction::kRight, 'A');
  Redraw(t.editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
  EXPECT_EQ(t.screen.Pixel(300, 3), 1);
  EXPECT_EQ(t.screen.Pixel(0, 0), 0);    // no frame
  EXPECT_EQ(t.screen.Pixel(45, 18), 0);  // no dots
  EXPECT_EQ(CountSetPixels(t.screen, 95, 38, 145, 38), 51);  // the line of cell (2, 2)
  EXPECT_EQ(t.editor.drawingSnapshot.width, 0);
  EXPECT_EQ(state.overlaysOnScreen, 1);
}

TEST(Redraw, PartialFormReachesTwoCellsAroundTheRectangle) {
  TestEditor t;
  EditorState& state = t.editor.state;
  state.zoom = 1;
  SetView(t.editor);
  // Placed after SetView, so only the partial redraw can draw them. Cell 1 with its margin reaches
  // from -1 to 3, and positions below 1 are skipped.
  PutNode(t.editor.grid, 3, 3, 1);  // two cells from the corner cell: drawn
  PutNode(t.editor.grid, 4, 3, 2);  // three columns away: not drawn
  PutNode(t.editor.grid, 3, 4, 3);  // three rows away: not drawn
  Redraw(t.editor, 1, 1, 1, 1, 0);
  auto dot = [&](int column, int row) {
    const int x = GridPointX(t.editor, column), y = GridPointY(t.editor, row);
    // A node's dot is 3 pixels wide at scale 0.5, a grid dot 1.
    return CountSetPixels(t.screen, x - 1, y, x + 1, y);
  };
  EXPECT_EQ(dot(3, 3), 3);
  EXPECT_EQ(dot(4, 3), 1);  // only its grid dot
  EXPECT_EQ(dot(3, 4), 1);
}

TEST(Redraw, PartialFormSavesTheBoxUnderTheCursor) {
  TestEditor t;
  EditorState& state = t.editor.state;
  state.cursorColumn = 4, state.cursorRow = 3;
  SetView(t.editor);
  // Added after the view was drawn, so the saved box matches the screen only if it is taken after
  // the cells are redrawn.
  PutElement(t.editor.grid, 4, 3, Direction::kRight, 'A');
  Redraw(t.editor, 4, 4, 3, 3, 0);
  const int x = state.cursorX, y = state.cursorY;
  EXPECT_EQ(t.editor.cursorBackground.bytes, t.screen.GetBlock(x - 4, y - 2, x + 4, y + 2).bytes);
  EXPECT_EQ(t.editor.cursorBackground.width, 9);
}

// Each field letter goes to its renderer, in its own direction.
struct FieldCase {
  Direction dir;
  char letter;
  void (*render)(DrawingTarget&, int, int, double, Direction, int);
  int marker;  // 1 input, 2 output, 0 neither
};

TEST(Redraw, DrawsEachFieldWithItsRenderer) {
  // The input letter upwards, the output letter leftwards and the letter X expect an empty
  // picture: no renderer and marker 0.
  const FieldCase cases[] = {
      {Direction::kUp, 'A', DrawLine, 0},         {Direction::kDown, 'J', DrawBypass, 0},
      {Direction::kLeft, 'D', DrawDelay, 0},      {Direction::kRight, 'M', DrawMultiplier, 0},
      {Direction::kUp, 'M', DrawMultiplier, 0},   {Direction::kRight, 'J', DrawBypass, 0},
      {Direction::kDown, 'D', DrawDelay, 0},      {Direction::kLeft, 'A', DrawLine, 0},
      {Direction::kLeft, 'I', nullptr, 1},        {Direction::kRight, 'O', nullptr, 2},
      {Direction::kUp, 'I', nullptr, 0},          {Direction::kLeft, 'O', nullptr, 0},
      {Direction::kDown, 'X', nullptr, 0},
  };
  for (const FieldCase& c : cases) {
    TestEditor t;
    EditorState& state = t.editor.state;
    // Leaves out grid dots and coefficient labels, so that the two pictures can differ in the
    // element alone.
    state.exportDrawing = 1;
    state.zoom = 4;
    // Centres the window on the cell: at zoom 4 it shows columns 7..12 and rows 8..11.
    state.cursorColumn = 10, state.cursorRow = 10;
    PutElement(t.editor.grid, 10, 10, c.dir, c.letter);
    SetView(t.editor);
    const auto drawn = AllPixels(t.screen);

    // The second picture is the same view of an empty grid, with the renderer then called at the
    // cell's grid point.
    t.editor.grid.Clear();
    SetView(t.editor);
    const int x = GridPointX(t.editor, 10), y = GridPointY(t.editor, 10);
    if (c.render != nullptr) c.render(t.screen, x, y, state.scale, c.dir, 1);
    if (c.marker == 1) DrawInput(t.screen, x, y, state.scale);
    if (c.marker == 2) DrawOutput(t.screen, x, y, state.scale);
    EXPECT_EQ(drawn, AllPixels(t.screen)) << DirectionLetter(c.dir) << c.letter;
  }
}

TEST(Redraw, LabelsNodesWithTheirNumber) {
  TestEditor t;
  PutNode(t.editor.grid, 2, 2, 12);
  SetView(t.editor);
  const int x = GridPointX(t.editor, 2), y = GridPointY(t.editor, 2);
  const auto drawn = AllPixels(t.screen);
  t.editor.grid.Clear();
  SetView(t.editor);
  // The view is at zoom 2, hence scale 1.0; the node number must reach the renderer as decimal
  // text.
  DrawNode(t.screen, x, y, 1.0, "12", 1);
  EXPECT_EQ(drawn, AllPixels(t.screen));
}

}  // namespace
}  // namespace pellan
