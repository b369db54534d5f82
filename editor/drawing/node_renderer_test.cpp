/*
 * Checks the pixels DrawNode leaves for the dot, the number and the erased label area. The
 * alignment test measures the region above the dot alone, so that the dot does not widen the
 * bounds. Zoom 1 and labels without a drawable number are the cases where digits are left out.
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

// The label lies above the node's dot; this is its region for a node at (x, y).
testing::PixelBounds LabelBounds(const Screen& screen, int x, int y, double s) {
  // The dot reaches s rows above y, so the region stops one row higher: at y = 120 and s = 4 it
  // ends at 115.
  return BoundsOfSetPixels(screen, 0, 0, x, y - static_cast<int>(s) - 1);
}

struct LabelCase {
  int zoom;
  int lastDigitRight;  // x + 3 units of the last digit
  int pairWidth;       // width of "88": digits 7s apart
};

TEST(DrawNode, WritesTheNumberRightAlignedWithDigitsSevenUnitsApart) {
  TestEditor t;
  const int x = 300, y = 120;
  // The last digit's reference point is 15s left of the node: at zoom 8, 300 - 60 + 3 * 3 = 249. A
  // pair adds the 7s step to one digit's width, 28 + 19 = 47.
  for (const LabelCase& c : {LabelCase{2, 288, 14}, LabelCase{4, 276, 27}, LabelCase{8, 249, 47}}) {
    const double s = c.zoom / 2.0;
    ClearToDrawingArea(t.screen);
    DrawNode(t.screen, x, y, s, "8", 1);
    const auto one = LabelBounds(t.screen, x, y, s);
    ClearToDrawingArea(t.screen);
    DrawNode(t.screen, x, y, s, "88", 1);
    const auto two = LabelBounds(t.screen, x, y, s);
    EXPECT_EQ(one.right, c.lastDigitRight) << "zoom " << c.zoom;
    EXPECT_EQ(two.right, c.lastDigitRight) << "zoom " << c.zoom;
    EXPECT_EQ(two.Width(), c.pairWidth) << "zoom " << c.zoom;
    EXPECT_EQ(two.left, one.left - static_cast<int>(7 * s)) << "zoom " << c.zoom;
  }
}

TEST(DrawNode, DrawsTheDotAndLabelsNodeZero) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  DrawNode(t.screen, 300, 120, 1.0, "0", 1);
  // The dot is 5 x 3 pixels at scale 1.
  EXPECT_EQ(CountSetPixels(t.screen, 298, 119, 302, 121), 15);
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 0, 0, 639, 118).Empty(), false);
}

TEST(DrawNode, ShowsNoNumberAtZoomOne) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  DrawNode(t.screen, 300, 120, 0.5, "12", 1);
  const auto b = BoundsOfSetPixels(t.screen);
  EXPECT_EQ(b.left, 299);
  EXPECT_EQ(b.right, 301);
  EXPECT_EQ(b.top, 120);  // 119.5 and 120.5 round to 120
  EXPECT_EQ(b.bottom, 120);
}

TEST(DrawNode, ErasesTheLabelAreaForANegativeOrEmptyLabel) {
  TestEditor t;
  // The first parses but lies below zero, the second does not parse; both lead to the erased box.
  for (const char* label : {"-3", ""}) {
    ClearToDrawingArea(t.screen);
    t.screen.LineOrBox(250, 100, 300, 120, 1, LineStyle::kFilledBox);
    DrawNode(t.screen, 300, 120, 1.0, label, 1);
    EXPECT_EQ(CountSetPixels(t.screen, 261, 106, 289, 114), 0) << label;
    EXPECT_EQ(t.screen.Pixel(260, 106), 1) << label;  // the area ends 11 left of the node
    EXPECT_EQ(t.screen.Pixel(300, 120), 1) << label;
  }
}

}  // namespace
}  // namespace pellan
