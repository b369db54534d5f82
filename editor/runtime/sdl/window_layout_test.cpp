#include "editor/runtime/sdl/window_layout.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

TEST(WindowLayoutTest, VerticalScaleKeepsTheFourByThreeShape) {
  EXPECT_EQ(VerticalScale(1), 2);
  EXPECT_EQ(VerticalScale(2), 5);
  EXPECT_EQ(VerticalScale(3), 7);
  EXPECT_EQ(VerticalScale(4), 10);
}

struct PlaceCase {
  int windowWidth, windowHeight;
  ScreenPlacement expected;
};

TEST(WindowLayoutTest, LargestWholeScaleCentredWithBars) {
  const PlaceCase cases[] = {
      {640, 400, {0, 0, 640, 400}},
      {1280, 1000, {0, 0, 1280, 1000}},
      {1280, 960, {320, 280, 640, 400}},  // 1000 rows do not fit: scale 1
      {1920, 1080, {320, 40, 1280, 1000}},
      {1920, 1400, {0, 0, 1920, 1400}},
      {700, 500, {30, 50, 640, 400}},
      {400, 300, {0, 0, 400, 300}},  // below scale 1: the 4:3 shape fitted
      {600, 200, {167, 0, 266, 199}},
  };
  for (const PlaceCase& c : cases) {
    const ScreenPlacement p = PlaceScreen(c.windowWidth, c.windowHeight);
    EXPECT_EQ(p.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(p.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(p.width, c.expected.width) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(p.height, c.expected.height) << c.windowWidth << "x" << c.windowHeight;
  }
  const ScreenPlacement tiny = PlaceScreen(0, 0);
  EXPECT_GE(tiny.width, 1);
  EXPECT_GE(tiny.height, 1);
}

TEST(WindowLayoutTest, InitialWindowIsTheLargestScaleThatFitsTheDesktop) {
  const ScreenPlacement big = InitialWindow(1920, 1050);
  EXPECT_EQ(big.width, 1280);
  EXPECT_EQ(big.height, 1000);
  const ScreenPlacement small = InitialWindow(1024, 740);
  EXPECT_EQ(small.width, 640);
  EXPECT_EQ(small.height, 400);
  const ScreenPlacement tooSmall = InitialWindow(320, 200);
  EXPECT_EQ(tooSmall.width, 640);
  EXPECT_EQ(tooSmall.height, 400);
}

}  // namespace
}  // namespace pellan
