#include <gtest/gtest.h>

#include "editor/drawing/renderers.h"
#include "editor/drawing/drawing_test_support.h"

namespace pellan {
namespace {

using testing::BoundsOfSetPixels;
using testing::ClearToDrawingArea;
using testing::TestEditor;

TEST(Markers, InputComesFromTheLeftAndOutputLeavesToTheRight) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  DrawInput(t.screen, 200, 100, 1.0);
  auto b = BoundsOfSetPixels(t.screen);
  EXPECT_EQ(b.left, 170);
  EXPECT_EQ(b.right, 200);
  EXPECT_EQ(b.top, 98);
  EXPECT_EQ(b.bottom, 102);
  // Two arrowheads: barbs start 30 and 25 out.
  for (int barbX : {170, 175}) EXPECT_EQ(t.screen.Pixel(barbX, 98), 1) << barbX;

  ClearToDrawingArea(t.screen);
  DrawOutput(t.screen, 200, 100, 1.0);
  b = BoundsOfSetPixels(t.screen);
  EXPECT_EQ(b.left, 200);
  EXPECT_EQ(b.right, 230);
  EXPECT_EQ(b.top, 98);
  EXPECT_EQ(b.bottom, 102);
  for (int barbX : {220, 225}) EXPECT_EQ(t.screen.Pixel(barbX, 102), 1) << barbX;
}

TEST(Markers, OutputAtTheRightEdgeIsClippedToTheDrawingArea) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  // Zoom 8 with column 25 the last one shown: the grid point is at x = 520, the marker
  // reaches x = 640.
  DrawOutput(t.screen, 520, 100, 4.0);
  EXPECT_EQ(BoundsOfSetPixels(t.screen).right, 638);
  EXPECT_GT(BoundsOfSetPixels(t.screen, 638, 0, 638, 199).count, 0);
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 639, 0, 639, 199).count, 0);
}

}  // namespace
}  // namespace pellan
