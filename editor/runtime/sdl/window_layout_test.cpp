#include "editor/runtime/sdl/window_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pellan {
namespace {

struct PlaceCase {
  int windowWidth, windowHeight;
};

// The picture takes all of one side of the window, keeps the 4:3 shape to the pixel and sits
// in the middle.
TEST(WindowLayoutTest, FillsTheWindowAtFourByThreeCentred) {
  const PlaceCase cases[] = {{640, 480}, {1280, 960}, {1366, 768}, {1920, 1080}, {700, 500},
                             {1000, 1000}, {801, 601}, {3840, 2160}, {641, 10000}};
  for (const PlaceCase& c : cases) {
    const ScreenPlacement p = PlaceScreen(c.windowWidth, c.windowHeight);
    const std::string where = std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight);
    EXPECT_TRUE(p.width == c.windowWidth || p.height == c.windowHeight) << where;
    EXPECT_LE(p.x + p.width, c.windowWidth) << where;
    EXPECT_LE(p.y + p.height, c.windowHeight) << where;
    EXPECT_LE(std::abs(p.width * 3 - p.height * 4), 4) << where;  // within a pixel of 4:3
    // Halving an odd remainder loses a pixel: 700 x 500 gives width 667, so 33 remain, x is 16 and
    // 1 is left over.
    EXPECT_LE(std::abs(c.windowWidth - p.width - 2 * p.x), 1) << where;
    EXPECT_LE(std::abs(c.windowHeight - p.height - 2 * p.y), 1) << where;
  }
  // Zero room computes 0 x 0, which the clamp raises to 1 x 1.
  const ScreenPlacement tiny = PlaceScreen(0, 0);
  EXPECT_GE(tiny.width, 1);
  EXPECT_GE(tiny.height, 1);
}

TEST(WindowLayoutTest, InitialWindowIsTheLargestFourByThreeThatFitsTheDesktop) {
  struct Case {
    int usableWidth, usableHeight, width, height;
  };
  const Case cases[] = {
      {1920, 1040, 1387, 1040},
      {1366, 688, 917, 688},
      {1024, 1400, 1024, 768},
      {600, 400, 533, 400},  // below the minimum: the window stays on the desktop
      {0, 0, kMinimumWindowWidth, kMinimumWindowHeight},  // no room known
  };
  for (const Case& c : cases) {
    const ScreenPlacement w = InitialWindow(c.usableWidth, c.usableHeight);
    EXPECT_EQ(w.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(w.height, c.height) << c.usableWidth << "x" << c.usableHeight;
  }
}

}  // namespace
}  // namespace pellan
