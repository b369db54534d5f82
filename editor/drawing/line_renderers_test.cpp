/*
 * Draws plain and bypass lines in all four directions and compares the pixels with positions
 * worked out from the grid point. A cell step is 50 units wide and 20 high, and one unit is one
 * pixel at scale 1.0 (zoom 2). The area is cleared before each drawing, so that strokes of the
 * previous case cannot satisfy a check.
 */
#include <gtest/gtest.h>

#include "editor/drawing/renderers.h"
#include "editor/drawing/drawing_test_support.h"

namespace pellan {
namespace {

using testing::BoundsOfSetPixels;
using testing::ClearToDrawingArea;
using testing::CountSetPixels;
using testing::TestEditor;

struct LineCase {
  Direction dir;
  int left, top, right, bottom;  // extent of the whole line from (100, 100) at zoom 2
  int barbX, barbY;              // where the upper or left barb of the arrowhead starts
};

TEST(DrawLine, ReachesTheNeighbourGridPointWithTheArrowInTheMiddle) {
  TestEditor t;
  // Barbs start 22 units along a horizontal line and 9 along a vertical one, 2 to each side:
  // leftwards that is x = 100 - 22 = 78, upwards y = 100 - 9 = 91.
  const LineCase cases[] = {
      {Direction::kRight, 100, 98, 150, 102, 122, 98},
      {Direction::kLeft, 50, 98, 100, 102, 78, 98},
      {Direction::kDown, 98, 100, 102, 120, 98, 109},
      {Direction::kUp, 98, 80, 102, 100, 98, 91},
  };
  for (const LineCase& c : cases) {
    ClearToDrawingArea(t.screen);
    DrawLine(t.screen, 100, 100, 1.0, c.dir, 1);
    const auto b = BoundsOfSetPixels(t.screen);
    EXPECT_EQ(b.left, c.left) << DirectionLetter(c.dir);
    EXPECT_EQ(b.top, c.top) << DirectionLetter(c.dir);
    EXPECT_EQ(b.right, c.right) << DirectionLetter(c.dir);
    EXPECT_EQ(b.bottom, c.bottom) << DirectionLetter(c.dir);
    EXPECT_EQ(t.screen.Pixel(c.barbX, c.barbY), 1) << DirectionLetter(c.dir);
  }
}

TEST(DrawLine, ArrowTipOfAHorizontalLineIsTwentyEightPixelsOut) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  DrawLine(t.screen, 100, 100, 1.0, Direction::kRight, 1);
  // The same picture stroke by stroke: shaft to the neighbour, barbs from 22 to the tip at 28.
  Screen expected(t.font);
  ClearToDrawingArea(expected);
  expected.LineOrBox(100, 100, 150, 100, 1);
  expected.LineOrBox(122, 98, 128, 100, 1);
  expected.LineOrBox(122, 102, 128, 100, 1);
  // The window reaches beyond the strokes on every side, so stray pixels beside them fail too.
  for (int y = 90; y <= 110; ++y) {
    for (int x = 90; x <= 160; ++x) {
      ASSERT_EQ(t.screen.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(DrawLine, RoundsHalfPixelsToEvenAtZoomOne) {
  TestEditor t;
  // y - 4.5 = 95.5 becomes 96 and y + 4.5 = 104.5 becomes 104: the barbs start there.
  ClearToDrawingArea(t.screen);
  DrawLine(t.screen, 100, 100, 0.5, Direction::kUp, 1);
  // Column 99 holds just the left barb, since the shaft runs in column 100.
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 99, 0, 99, 199).bottom, 96);
  ClearToDrawingArea(t.screen);
  // Rounding halves up would put this barb at 105, so the downward case tells the two rules apart.
  DrawLine(t.screen, 100, 100, 0.5, Direction::kDown, 1);
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 99, 0, 99, 199).top, 104);
}

TEST(DrawLine, SpansOneCellStepAtEveryZoom) {
  TestEditor t;
  for (double s : {0.5, 1.0, 2.0, 4.0}) {
    ClearToDrawingArea(t.screen);
    DrawLine(t.screen, 100, 100, s, Direction::kRight, 1);
    EXPECT_EQ(BoundsOfSetPixels(t.screen).right, 100 + static_cast<int>(50 * s)) << s;
    ClearToDrawingArea(t.screen);
    // Starts at y = 30 because the longest line, 20 * 4 = 80 pixels, then ends at 110; from 100 it
    // would pass the bottom of the area at 174.
    DrawLine(t.screen, 100, 30, s, Direction::kDown, 1);
    EXPECT_EQ(BoundsOfSetPixels(t.screen).bottom, 30 + static_cast<int>(20 * s)) << s;
  }
}

// The hop of a bypass bulges to the right-hand side of the signal.
struct HopCase {
  Direction dir;
  int hopX1, hopY1, hopX2, hopY2;      // the side the hop bulges to
  int emptyX1, emptyY1, emptyX2, emptyY2;  // the other side
  int endX, endY;                      // the grid point two cells away
};

TEST(DrawBypass, HopsOverTheMiddleGridPointOnTheSignalsRight) {
  TestEditor t;
  // Screen y grows downwards, so the right of a rightward signal lies below it and the right of a
  // downward one at smaller x. The hop reaches 8 pixels along x and 8 * 5 / 11, about 3.6, along y
  // from the middle point.
  const HopCase cases[] = {
      {Direction::kRight, 343, 101, 357, 104, 343, 96, 357, 99, 400, 100},
      {Direction::kLeft, 243, 96, 257, 99, 243, 101, 257, 104, 200, 100},
      {Direction::kDown, 292, 117, 299, 123, 301, 117, 308, 123, 300, 140},
      {Direction::kUp, 301, 77, 308, 83, 292, 77, 299, 83, 300, 60},
  };
  for (const HopCase& c : cases) {
    ClearToDrawingArea(t.screen);
    DrawBypass(t.screen, 300, 100, 1.0, c.dir, 1);
    const char letter = DirectionLetter(c.dir);
    // Both regions leave out the axis itself, so the straight parts of the line do not count on
    // either side.
    EXPECT_GT(CountSetPixels(t.screen, c.hopX1, c.hopY1, c.hopX2, c.hopY2), 4) << letter;
    EXPECT_EQ(CountSetPixels(t.screen, c.emptyX1, c.emptyY1, c.emptyX2, c.emptyY2), 0) << letter;
    EXPECT_EQ(t.screen.Pixel(c.endX, c.endY), 1) << letter;
    // The middle grid point itself is jumped over.
    const int midX = (300 + c.endX) / 2, midY = (100 + c.endY) / 2;
    EXPECT_EQ(t.screen.Pixel(midX, midY), 0) << letter;
  }
}

TEST(DrawBypass, CarriesAnArrowheadInEachOfItsTwoCells) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  DrawBypass(t.screen, 300, 100, 1.0, Direction::kRight, 1);
  // The second arrowhead is the first moved by one cell: 22 and 22 + 50 = 72 units out.
  for (int barbX : {322, 372}) {
    EXPECT_EQ(t.screen.Pixel(barbX, 98), 1) << barbX;
    EXPECT_EQ(t.screen.Pixel(barbX, 102), 1) << barbX;
  }
  ClearToDrawingArea(t.screen);
  DrawBypass(t.screen, 300, 100, 1.0, Direction::kDown, 1);
  for (int barbY : {109, 129}) {
    EXPECT_EQ(t.screen.Pixel(298, barbY), 1) << barbY;
    EXPECT_EQ(t.screen.Pixel(302, barbY), 1) << barbY;
  }
}

}  // namespace
}  // namespace pellan
