/*
 * Draws the cursor cross at four scales, measures its extent and pixel count, then erases it by
 * drawing it again in colour 0.
 */
#include <gtest/gtest.h>

#include "editor/drawing/renderers.h"
#include "editor/drawing/drawing_test_support.h"

namespace pellan {
namespace {

using testing::BoundsOfSetPixels;
using testing::ClearToDrawingArea;
using testing::TestEditor;

TEST(DrawCursor, IsACrossInsideTheSavedBoxAtEveryZoom) {
  TestEditor t;
  struct Case {
    double s;
    int halfWidth, halfHeight;
  };
  for (const Case& c : {Case{0.5, 2, 1}, Case{1.0, 4, 2}, Case{2.0, 8, 4}, Case{4.0, 16, 8}}) {
    ClearToDrawingArea(t.screen);
    DrawCursor(t.screen, 101, 51, c.s, 1);
    const auto b = BoundsOfSetPixels(t.screen);
    EXPECT_EQ(b.left, 101 - c.halfWidth) << c.s;
    EXPECT_EQ(b.right, 101 + c.halfWidth) << c.s;
    EXPECT_EQ(b.top, 51 - c.halfHeight) << c.s;
    EXPECT_EQ(b.bottom, 51 + c.halfHeight) << c.s;
    // The arms share their centre pixel: at scale 0.5 they are 5 and 3 pixels long, 7 in all.
    EXPECT_EQ(b.count, 2 * c.halfWidth + 2 * c.halfHeight + 1) << c.s;
    DrawCursor(t.screen, 101, 51, c.s, 0);
    EXPECT_TRUE(BoundsOfSetPixels(t.screen).Empty()) << c.s;
  }
}

}  // namespace
}  // namespace pellan
