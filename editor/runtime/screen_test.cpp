/*
 * Draws on a fresh Screen and reads the pixels back to pin down the rules of lines, boxes, arcs,
 * viewports and blocks. Nothing carries over between tests, but within one the counts add up over
 * several calls until a fill with 0 or a mode switch clears them, so the order of calls matters.
 * Coordinates start at 0 in the top-left corner, and both corners of a rectangle belong to it.
 */
#include "editor/runtime/screen.h"

#include <gtest/gtest.h>

#include <numbers>

#include "editor/runtime/runtime_error.h"

namespace pellan {
namespace {

// Sums pixel values, which is a count only while the colours drawn are 0 and 1. It reads the whole
// screen whatever the viewport is, so it also notices pixels that escaped clipping.
int CountLit(const Screen& screen) {
  int count = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) count += screen.Pixel(x, y);
  }
  return count;
}

// Drawing needs no glyphs: an empty font is enough.
class ScreenTest : public ::testing::Test {
 protected:
  // Must stay declared before screen_: members are built in declaration order, and the constructor
  // of screen_ takes this font.
  Font font_;
  Screen screen_{font_};
};

TEST_F(ScreenTest, LinesIncludeBothEndsAndMoveThePen) {
  screen_.LineOrBox(10, 20, 13, 20, 1);
  EXPECT_EQ(CountLit(screen_), 4);
  EXPECT_EQ(screen_.Pixel(10, 20), 1);
  EXPECT_EQ(screen_.Pixel(13, 20), 1);
  EXPECT_EQ(screen_.PenX(), 13);
  screen_.LineOrBox(0, 0, 5, 3, 1);
  EXPECT_EQ(screen_.Pixel(0, 0), 1);
  EXPECT_EQ(screen_.Pixel(5, 3), 1);
  EXPECT_EQ(screen_.PenY(), 3);
}

TEST_F(ScreenTest, BoxOutlineAndFilledBox) {
  screen_.LineOrBox(12, 14, 10, 10, 1, LineStyle::kBox);  // corners in any order
  // Two full rows of 3, plus two sides of 3 because the corners are already counted in the rows.
  EXPECT_EQ(CountLit(screen_), 3 * 2 + 3 * 2);                // 3 x 5 outline
  EXPECT_EQ(screen_.Pixel(11, 12), 0);
  screen_.LineOrBox(100, 100, 109, 104, 1, LineStyle::kFilledBox);
  EXPECT_EQ(CountLit(screen_), 12 + 50);
  screen_.LineOrBox(100, 100, 109, 104, 0, LineStyle::kFilledBox);
  EXPECT_EQ(CountLit(screen_), 12);
}

TEST_F(ScreenTest, DrawingIsClippedToTheViewport) {
  screen_.SetViewport(10, 10, 19, 19);
  screen_.LineOrBox(0, 15, 639, 15, 1);
  screen_.PlotPixel(5, 5, 1);
  screen_.LineOrBox(0, 0, 639, 199, 1, LineStyle::kFilledBox);
  EXPECT_EQ(CountLit(screen_), 100);
  EXPECT_EQ(screen_.Pixel(9, 15), 0);
  EXPECT_EQ(screen_.Pixel(20, 15), 0);
  EXPECT_EQ(screen_.PenX(), 639);  // the pen follows the operation, not the clip
}

TEST_F(ScreenTest, ViewportFillAndBorder) {
  screen_.SetViewport(10, 10, 14, 12, 1, std::nullopt);
  EXPECT_EQ(CountLit(screen_), 15);
  // Clears the 15 filled pixels, so that the next count sees the border alone.
  screen_.SetScreenMode(2);
  screen_.SetViewport(10, 10, 14, 12, std::nullopt, 1);
  EXPECT_EQ(CountLit(screen_), 2 * 7 + 2 * 3);  // one pixel outside the 5 x 3 rectangle
  EXPECT_EQ(screen_.Pixel(9, 9), 1);
  EXPECT_EQ(screen_.Pixel(15, 13), 1);
  EXPECT_EQ(screen_.Pixel(10, 10), 0);
  // The border is outside the new viewport: drawing there is now clipped away.
  screen_.LineOrBox(9, 10, 9, 12, 0);
  EXPECT_EQ(screen_.Pixel(9, 11), 1);
}

TEST_F(ScreenTest, ModeSwitchClearsAndResetsTheViewport) {
  screen_.SetViewport(10, 10, 20, 20, 1, std::nullopt);
  screen_.Locate(5, 5);
  screen_.SetScreenMode(2);
  EXPECT_EQ(CountLit(screen_), 0);
  EXPECT_EQ(screen_.CurrentRow(), 1);
  EXPECT_EQ(screen_.CurrentColumn(), 1);
  screen_.PlotPixel(0, 0, 1);
  screen_.PlotPixel(639, 199, 1);
  EXPECT_EQ(CountLit(screen_), 2);
  // The block would be refused if the viewport of 10 to 20 were still in force.
  EXPECT_NO_THROW(screen_.GetBlock(0, 0, 639, 199));
}

TEST_F(ScreenTest, BlockRoundTripAndByteLayout) {
  screen_.PlotPixel(100, 50, 1);   // leftmost pixel of row 0
  screen_.PlotPixel(108, 50, 1);   // first pixel of the second byte
  screen_.PlotPixel(109, 52, 1);   // last pixel of row 2
  const ScreenBlock block = screen_.GetBlock(109, 52, 100, 50);  // corners in any order
  EXPECT_EQ(block.width, 10);
  EXPECT_EQ(block.height, 3);
  // Each row takes two bytes for its 10 pixels, leftmost pixel in the highest bit. x = 109 is
  // offset 9 from the left edge, so it is the second bit of the second byte, 0x40.
  const std::vector<std::uint8_t> expected = {0x80, 0x80, 0x00, 0x00, 0x00, 0x40};
  EXPECT_EQ(block.bytes, expected);

  screen_.PutBlock(300, 150, block);
  EXPECT_EQ(screen_.GetBlock(300, 150, 309, 152).bytes, expected);
  // PutBlock replaces: background pixels of the block clear what was there.
  screen_.LineOrBox(400, 10, 409, 12, 1, LineStyle::kFilledBox);
  screen_.PutBlock(400, 10, block);
  EXPECT_EQ(screen_.GetBlock(400, 10, 409, 12).bytes, expected);
  // Clipped at the screen edge without fault.
  screen_.PutBlock(635, 198, block);
  EXPECT_EQ(screen_.Pixel(635, 198), 1);
}

TEST_F(ScreenTest, GetBlockOnePixelOutsideTheViewportIsARuntimeError) {
  screen_.SetViewport(10, 10, 100, 100);
  EXPECT_NO_THROW(screen_.GetBlock(10, 10, 100, 100));
  EXPECT_THROW(screen_.GetBlock(9, 10, 100, 100), RuntimeError);
  EXPECT_THROW(screen_.GetBlock(10, 10, 100, 101), RuntimeError);
  try {
    screen_.GetBlock(10, 10, 101, 100);
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Number(), kErrorIllegalCall);
  }
}

TEST_F(ScreenTest, ArcFollowsTheAspectRuleAndRunsCounterClockwise) {
  constexpr double kPi = std::numbers::pi;
  // Upper half (0 to pi): horizontal radius 22, vertical 22 * 5/11 = 10.
  screen_.DrawArc(100, 100, 22, 1, 0, kPi, 5.0 / 11.0);
  // The ends of the arc lie at 100 + 22 and 100 - 22; its top is at 100 - 10, as y grows
  // downwards.
  EXPECT_EQ(screen_.Pixel(122, 100), 1);
  EXPECT_EQ(screen_.Pixel(78, 100), 1);
  EXPECT_EQ(screen_.Pixel(100, 90), 1);
  EXPECT_EQ(screen_.Pixel(100, 110), 0);
  // From pi to 0 goes round through the lower half.
  screen_.DrawArc(300, 100, 22, 1, kPi, 0, 5.0 / 11.0);
  EXPECT_EQ(screen_.Pixel(300, 110), 1);
  EXPECT_EQ(screen_.Pixel(300, 90), 0);
  // Aspect above 1: the vertical radius is r.
  screen_.DrawArc(500, 100, 20, 1, kPi / 2, kPi / 2 + 0.01, 2.0);
  EXPECT_EQ(screen_.Pixel(500, 80), 1);
}

TEST_F(ScreenTest, FullTurnDrawsTheWholeEllipse) {
  // Start and end point the same way, yet this has to give the whole curve, not one point. Aspect
  // 1 makes both radii 10.
  screen_.DrawArc(100, 100, 10, 1, 0, 2 * std::numbers::pi, 1.0);
  EXPECT_EQ(screen_.Pixel(110, 100), 1);
  EXPECT_EQ(screen_.Pixel(100, 90), 1);
  EXPECT_EQ(screen_.Pixel(90, 100), 1);
  EXPECT_EQ(screen_.Pixel(100, 110), 1);
  EXPECT_EQ(screen_.PenX(), 100);  // the pen goes to the centre
}

TEST_F(ScreenTest, CoordinatesBeyondSixteenBitsAreOverflows) {
  EXPECT_THROW(screen_.LineOrBox(0, 0, 40000, 0, 1), RuntimeError);
  EXPECT_THROW(screen_.DrawArc(0, 0, 1e9, 1, 0, 1, 0.5), RuntimeError);
  screen_.PlotPixel(0, 0, 0);
  EXPECT_THROW(screen_.DrawMoveString("S255BR30000"), RuntimeError);
  // Ends far outside the screen are accepted while they fit in sixteen bits, and the visible part
  // is still drawn.
  EXPECT_NO_THROW(screen_.LineOrBox(-32767, 100, 32767, 100, 1));
  EXPECT_EQ(screen_.Pixel(639, 100), 1);
}

TEST_F(ScreenTest, VersionRisesOnEveryChange) {
  auto version = screen_.Version();
  // Compares with the version at the last check and then moves that mark, so each call covers just
  // the operations since.
  auto rose = [&] {
    const bool changed = screen_.Version() > version;
    version = screen_.Version();
    return changed;
  };
  screen_.PlotPixel(1, 1, 1);
  EXPECT_TRUE(rose());
  screen_.PrintText("x");
  EXPECT_TRUE(rose());
  screen_.DrawMoveString("U2");
  EXPECT_TRUE(rose());
  screen_.SetTextCell(1, 1, TextCell{});
  EXPECT_TRUE(rose());
  // Puts back the very pixels it read: the version counts the write, not a visible difference.
  screen_.PutBlock(0, 0, screen_.GetBlock(0, 0, 3, 3));
  EXPECT_TRUE(rose());
}

}  // namespace
}  // namespace pellan
