/*
 * Checks that DrawFrame wipes a fully lit screen, leaves just the status box lit and sets a
 * viewport that clips later strokes.
 */
#include <gtest/gtest.h>

#include "editor/drawing/redraw.h"
#include "editor/drawing/drawing_test_support.h"

namespace pellan {
namespace {

using testing::BoundsOfSetPixels;
using testing::TestEditor;

TEST(DrawFrame, ClearsTheScreenBoxesTheStatusLineAndClipsToTheDrawingArea) {
  TestEditor t;
  t.screen.LineOrBox(0, 0, 639, 199, 1, LineStyle::kFilledBox);
  DrawFrame(t.editor);
  const auto status = BoundsOfSetPixels(t.screen);
  EXPECT_EQ(status.left, 0);
  EXPECT_EQ(status.top, 179);
  EXPECT_EQ(status.right, 639);
  EXPECT_EQ(status.bottom, 196);
  // Two edges 640 pixels wide plus two sides of 16 rows, 180..195; the corners count with the
  // edges.
  EXPECT_EQ(status.count, 2 * 640 + 2 * 16);
  t.screen.LineOrBox(0, 100, 639, 100, 1);
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 0, 100, 639, 100).left, 1);
  EXPECT_EQ(BoundsOfSetPixels(t.screen, 0, 100, 639, 100).right, 638);
}

}  // namespace
}  // namespace pellan
