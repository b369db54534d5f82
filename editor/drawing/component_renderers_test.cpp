#include <gtest/gtest.h>

#include "editor/drawing/renderers.h"
#include "editor/drawing/drawing_test_support.h"

namespace pellan {
namespace {

using testing::BoundsOfSetPixels;
using testing::ClearToDrawingArea;
using testing::CountSetPixels;
using testing::TestEditor;

struct TCase {
  double s;
  int footX, footY;  // the T's reference point for a delay to the right of (200, 100)
  int unit;          // pixels per glyph unit
};

TEST(DrawDelay, WritesAnUprightTThatGrowsWithTheScale) {
  TestEditor t;
  // Stem 5 units, crossbar 4 units either side of its top: 5 and 8 pixels at scale 1,
  // 20 and 32 at scale 4.
  for (const TCase& c : {TCase{1.0, 225, 103, 1}, TCase{2.0, 250, 106, 2}, TCase{4.0, 300, 112, 4}}) {
    ClearToDrawingArea(t.screen);
    DrawDelay(t.screen, 200, 100, c.s, Direction::kRight, 1);
    const int top = c.footY - 5 * c.unit;
    // Inside the box (which is 5s above and below the axis): the stem and nothing else.
    const auto stem = BoundsOfSetPixels(t.screen, c.footX, top - 2, c.footX, 100 + static_cast<int>(5 * c.s) - 1);
    EXPECT_EQ(stem.top, top) << c.s;
    EXPECT_EQ(stem.bottom, c.footY) << c.s;
    EXPECT_EQ(stem.count, c.footY - top + 1) << c.s;
    const auto bar = BoundsOfSetPixels(t.screen, c.footX - 6 * c.unit, top, c.footX + 6 * c.unit, top);
    EXPECT_EQ(bar.left, c.footX - 4 * c.unit) << c.s;
    EXPECT_EQ(bar.right, c.footX + 4 * c.unit) << c.s;
  }
}

TEST(DrawDelay, KeepsTheTUprightInVerticalBoxes) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  DrawDelay(t.screen, 200, 100, 1.0, Direction::kUp, 1);  // box from y 95 up to 85
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 200, 86, 200, 94).bottom, 93);  // foot at y - 7
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 192, 88, 208, 88).Width(), 9);  // crossbar at y - 12
  ClearToDrawingArea(t.screen);
  DrawDelay(t.screen, 200, 100, 1.0, Direction::kDown, 1);  // box from y 105 down to 115
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 200, 106, 200, 114).bottom, 113);  // foot at y + 13
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 192, 108, 208, 108).Width(), 9);
}

TEST(DrawDelay, IsAnEmptyBoxAtZoomOne) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  DrawDelay(t.screen, 201, 101, 0.5, Direction::kRight, 1);
  // Box from x 208.5 -> 208 to 218.5 -> 218, y 98.5 -> 98 to 103.5 -> 104.
  const auto b = BoundsOfSetPixels(t.screen);
  EXPECT_EQ(b.left, 201);
  EXPECT_EQ(b.right, 226);
  EXPECT_EQ(b.top, 98);
  EXPECT_EQ(b.bottom, 104);
  EXPECT_EQ(CountSetPixels(t.screen, 209, 99, 217, 103), 0);
}

TEST(DrawDelay, LeavesVerticalBoxesClosedAtZoomOne) {
  TestEditor t;
  // On the grid points of zoom 1 (odd y) the T's reference point falls on the box edge where
  // the lead joins it; with no T to draw nothing may be erased there.
  for (Direction dir : {Direction::kUp, Direction::kDown}) {
    ClearToDrawingArea(t.screen);
    DrawDelay(t.screen, 220, 33, 0.5, dir, 1);
    const int edgeY = dir == Direction::kUp ? 30 : 40;  // 29.5 -> 30 and 39.5 -> 40
    EXPECT_EQ(CountSetPixels(t.screen, 215, edgeY, 225, edgeY), 11) << DirectionLetter(dir);
  }
}

TEST(DrawMultiplier, IsATrianglePointingWithTheSignal) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  DrawMultiplier(t.screen, 200, 100, 1.0, Direction::kRight, 1);
  const auto b = BoundsOfSetPixels(t.screen);
  EXPECT_EQ(b.left, 200);
  EXPECT_EQ(b.right, 250);
  EXPECT_EQ(b.top, 95);
  EXPECT_EQ(b.bottom, 105);
  EXPECT_EQ(CountSetPixels(t.screen, 215, 95, 215, 105), 11);  // the base
  EXPECT_EQ(CountSetPixels(t.screen, 216, 100, 230, 100), 0);  // no shaft inside
  EXPECT_EQ(t.screen.Pixel(235, 100), 1);                      // the apex

  ClearToDrawingArea(t.screen);
  DrawMultiplier(t.screen, 200, 100, 1.0, Direction::kUp, 1);
  const auto up = BoundsOfSetPixels(t.screen);
  EXPECT_EQ(up.left, 190);
  EXPECT_EQ(up.right, 210);
  EXPECT_EQ(up.top, 80);
  EXPECT_EQ(up.bottom, 100);
  EXPECT_EQ(CountSetPixels(t.screen, 190, 95, 210, 95), 21);  // the base, 5 above the point
  EXPECT_EQ(t.screen.Pixel(200, 85), 1);                      // the apex
  EXPECT_EQ(CountSetPixels(t.screen, 200, 86, 200, 94), 0);
}

}  // namespace
}  // namespace pellan
