/*
 * Checks the label switch by comparing the pixels of the drawing area before and after it is
 * flipped. The tests draw the same two multipliers, one with a named and one with a numeric
 * coefficient, and take a plain picture to compare with. Where Alt-L is pressed, it goes through
 * the extended key table, so the key's binding is tested together with its effect.
 */
#include "editor/shell/label_toggle.h"

#include <gtest/gtest.h>

#include "editor/drawing/screen_layout.h"
#include "editor/runtime/keys.h"
#include "editor/shell/main_loop.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

// Takes only the drawing's rectangle, so changes elsewhere on the screen, such as in the status
// row, do not count as differences.
ScreenBlock DrawingArea(const Screen& screen) {
  return screen.GetBlock(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom);
}

// A multiplier "a1" to the right of node 1 and a numeric one down from it, the cursor on it.
void DrawMultipliers(ShellRig& rig, int zoom) {
  rig.Cell(3, 3).replace(0, 4, "0001");
  SetField(rig.Cell(3, 3), Direction::kRight, TestField('M', "a1"));
  SetField(rig.Cell(3, 3), Direction::kDown, TestField('M', "+2.000000000000"));
  rig.editor.state.zoom = zoom;
  rig.SetCursor(3, 3);
}

void PressAltL(ShellRig& rig) {
  // Sets both halves of the key by hand, as no key is read here; the dispatcher chooses by
  // keyCode.
  rig.editor.state.keyText = ExtendedKey(scan::kAltL);
  rig.editor.state.keyCode = scan::kAltL;
  DispatchExtendedKey(rig.editor);
}

TEST(LabelToggleTest, AltLShowsLabelsAtZoomFourAndEightOnly) {
  for (const int zoom : {1, 2, 4, 8}) {
    ShellRig rig;
    DrawMultipliers(rig, zoom);
    const ScreenBlock plain = DrawingArea(rig.screen);
    PressAltL(rig);
    // The flag flips at zoom 1 and 2 as well, although the picture stays the same there.
    EXPECT_EQ(rig.editor.state.coefficientLabels, 1);
    const ScreenBlock labelled = DrawingArea(rig.screen);
    if (zoom >= 4) {
      EXPECT_NE(labelled.bytes, plain.bytes) << "zoom " << zoom;
    } else {
      EXPECT_EQ(labelled.bytes, plain.bytes) << "zoom " << zoom;
    }
    PressAltL(rig);
    EXPECT_EQ(rig.editor.state.coefficientLabels, 0);
    // The second press must give back the plain picture byte for byte, so labels left behind by
    // the redraw would show up here.
    EXPECT_EQ(DrawingArea(rig.screen).bytes, plain.bytes) << "off again, zoom " << zoom;
  }
}

// The label is the 8 x 8 text of the coefficient beside the triangle, nothing else changes.
TEST(LabelToggleTest, LabelsAreTheCoefficientTextsBesideTheTriangles) {
  ShellRig rig;
  DrawMultipliers(rig, 4);
  Screen& screen = rig.screen;
  const int x = GridPointX(rig.editor, 3), y = GridPointY(rig.editor, 3);
  const ScreenBlock plain = DrawingArea(screen);
  PressAltL(rig);

  // Expected: the plain picture with both labels drawn onto it by the screen's own text.
  Screen expected(screen.GetFont());
  // The picture goes back at the same screen coordinates it was taken from, before the viewport is
  // narrowed for the labels.
  expected.PutBlock(kDrawingLeft, kDrawingTop, plain);
  expected.SetViewport(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom);
  const double s = rig.editor.state.scale;
  expected.DrawLabel(x + static_cast<int>(25 * s), y + static_cast<int>(7 * s), "a1", false);
  // The coefficient stored as +2.000000000000 is expected as a plain "2". Offsets grow with the
  // scale and are cut to whole pixels before they are added to the grid point.
  expected.DrawLabel(x + static_cast<int>(12 * s), y + static_cast<int>(10 * s), "2", true);
  EXPECT_EQ(DrawingArea(screen).bytes, DrawingArea(expected).bytes);
}

TEST(LabelToggleTest, ZoomingInShowsTheLabelsThatAreOn) {
  ShellRig rig;
  DrawMultipliers(rig, 2);
  PressAltL(rig);
  const ScreenBlock atTwo = DrawingArea(rig.screen);
  rig.editor.state.keyCode = '+';
  rig.editor.state.keyText = "+";
  DispatchOrdinaryKey(rig.editor);
  ASSERT_EQ(rig.editor.state.zoom, 4);
  const ScreenBlock labelled = DrawingArea(rig.screen);
  PressAltL(rig);
  // The pictures at zoom 2 and 4 differ by their scale anyway. Only switching the labels off at
  // zoom 4 and seeing a change proves that zooming in had drawn them.
  EXPECT_NE(DrawingArea(rig.screen).bytes, labelled.bytes);
  EXPECT_NE(atTwo.bytes, labelled.bytes);
}

// The printer file's drawing and the title keep the plain picture.
TEST(LabelToggleTest, ExportAndTitleDrawingsHaveNoLabels) {
  for (const bool title : {false, true}) {
    ShellRig rig;
    DrawMultipliers(rig, 8);
    EditorState& state = rig.editor.state;
    (title ? state.titleDrawing : state.exportDrawing) = 1;
    // The plain picture is drawn with the title or export flag already set, so the labels flag is
    // the only thing that differs between the two drawings. Zoom 8 is used because labels would
    // appear there otherwise.
    Redraw(rig.editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
    const ScreenBlock plain = DrawingArea(rig.screen);
    state.coefficientLabels = 1;
    Redraw(rig.editor, state.firstColumn, state.lastColumn, state.firstRow, state.lastRow, 1);
    EXPECT_EQ(DrawingArea(rig.screen).bytes, plain.bytes) << (title ? "title" : "export");
  }
}

}  // namespace
}  // namespace pellan
