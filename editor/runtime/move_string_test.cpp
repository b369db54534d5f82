/*
 * Runs move strings on a real Screen and checks where the pen ends and which pixels are lit. Each
 * test gets a fresh screen, sets the pen with StartAt and then draws; counting all lit pixels also
 * catches strokes that should not be there.
 */
#include <gtest/gtest.h>

#include "editor/runtime/runtime_error.h"
#include "editor/runtime/screen.h"

namespace pellan {
namespace {

class MoveStringTest : public ::testing::Test {
 protected:
  // Plotting in colour 0 places the pen without lighting a pixel, so the Lit counts hold only the
  // strokes.
  void StartAt(int x, int y) { screen_.PlotPixel(x, y, 0); }
  // Adds up pixel values, which is a count as long as a lit pixel reads 1.
  int Lit() const {
    int count = 0;
    for (int y = 0; y < Screen::kHeight; ++y) {
      for (int x = 0; x < Screen::kWidth; ++x) count += screen_.Pixel(x, y);
    }
    return count;
  }
  Font font_;
  // Built from font_, which must therefore be declared before it.
  Screen screen_{font_};
};

TEST_F(MoveStringTest, FiveUnitStrokesAtScaleFourRiseFivePixels) {
  StartAt(100, 100);
  screen_.DrawMoveString("UUUUU");
  EXPECT_EQ(screen_.PenX(), 100);
  EXPECT_EQ(screen_.PenY(), 95);
  for (int y = 95; y <= 100; ++y) EXPECT_EQ(screen_.Pixel(100, y), 1) << y;
  EXPECT_EQ(screen_.Pixel(100, 94), 0);
  EXPECT_EQ(Lit(), 6);  // a stroke five pixels long, both ends lit
}

TEST_F(MoveStringTest, BlankRelativeMoveIsScaledAndTruncated) {
  struct Case {
    int scale, pixels;
  };
  // At scale 5, -3 * 5 / 4 = -3.75 becomes -3, where rounding down would give -4; likewise -6.75
  // becomes -6 and -9.75 becomes -9.
  for (const Case c : {Case{5, -3}, Case{9, -6}, Case{13, -9}, Case{4, -3}}) {
    StartAt(200, 50);
    screen_.DrawMoveString("S" + std::to_string(c.scale));
    screen_.DrawMoveString("BM-3,0");
    EXPECT_EQ(screen_.PenX(), 200 + c.pixels) << "scale " << c.scale;
    EXPECT_EQ(screen_.PenY(), 50);
    EXPECT_EQ(Lit(), 0);
  }
}

TEST_F(MoveStringTest, DirectionsCountsAndSeparators) {
  StartAt(50, 50);
  screen_.DrawMoveString("R3 D2,E; F2 G H L10 U");
  // 50+3 = 53, y 52, E -> (54,51), F2 -> (56,53), G -> (55,54), H -> (54,53), L10 -> 44, U -> 52
  EXPECT_EQ(screen_.PenX(), 44);
  EXPECT_EQ(screen_.PenY(), 52);
  // One pixel on the D2 stroke, then the far ends of F2 and L10.
  EXPECT_EQ(screen_.Pixel(53, 51), 1);
  EXPECT_EQ(screen_.Pixel(56, 53), 1);
  EXPECT_EQ(screen_.Pixel(44, 53), 1);
}

TEST_F(MoveStringTest, ScaleAppliesPerCommandWithTruncation) {
  StartAt(100, 100);
  screen_.DrawMoveString("S5R1R1R1");  // FIX(5/4) = 1 per command, not FIX(15/4)
  EXPECT_EQ(screen_.PenX(), 103);
  screen_.DrawMoveString("R3");  // FIX(15/4) = 3
  EXPECT_EQ(screen_.PenX(), 106);
  screen_.DrawMoveString("S2R1");  // FIX(2/4) = 0
  EXPECT_EQ(screen_.PenX(), 106);
  EXPECT_EQ(screen_.MoveStringScale(), 2);
}

TEST_F(MoveStringTest, NoReturnDrawsAndKeepsThePen) {
  StartAt(100, 100);
  screen_.DrawMoveString("NR5NU3");
  EXPECT_EQ(screen_.PenX(), 100);
  EXPECT_EQ(screen_.PenY(), 100);
  EXPECT_EQ(screen_.Pixel(105, 100), 1);
  EXPECT_EQ(screen_.Pixel(100, 97), 1);
  // Five pixels to the right, three upward and the shared start.
  EXPECT_EQ(Lit(), 9);
}

TEST_F(MoveStringTest, AbsoluteMoveIsNotScaledAndDraws) {
  StartAt(10, 10);
  screen_.DrawMoveString("S8M20,10BM30,30");
  EXPECT_EQ(screen_.Pixel(20, 10), 1);
  // (25,20) is the midpoint from (20,10) to (30,30), so it would be lit if B had drawn.
  EXPECT_EQ(screen_.Pixel(25, 20), 0);
  EXPECT_EQ(screen_.PenX(), 30);
  EXPECT_EQ(screen_.PenY(), 30);
  screen_.DrawMoveString("M+1,-2");  // relative, scaled by 8/4
  // 30 + 1 * 8 / 4 = 32, and below 30 - 2 * 8 / 4 = 26; S8 still holds from the earlier string.
  EXPECT_EQ(screen_.PenX(), 32);
  EXPECT_EQ(screen_.PenY(), 26);
}

TEST_F(MoveStringTest, ColourCommandSelectsTheStrokeColour) {
  StartAt(10, 10);
  // The first R5 lights x 10 to 15; the pen goes back unseen and the second R5 draws the same
  // pixels in colour 0.
  screen_.DrawMoveString("R5C0BL5R5");
  EXPECT_EQ(Lit(), 0);
}

TEST_F(MoveStringTest, StrokesAreClippedToTheViewport) {
  screen_.SetViewport(0, 0, 99, 99);
  StartAt(90, 50);
  screen_.DrawMoveString("R20");
  // Only x 90 to 99 lie in the viewport, but the pen itself is not clipped and goes on to 110.
  EXPECT_EQ(Lit(), 10);
  EXPECT_EQ(screen_.PenX(), 110);
}

TEST_F(MoveStringTest, BadScalesAndCommandsAreRuntimeErrors) {
  // Covers both scales just outside the range, missing numbers, a missing comma, an unknown letter
  // and a number above 32767.
  for (const char* bad : {"S0", "S256", "S", "Q", "M10", "Mx,1", "R99999"}) {
    EXPECT_THROW(screen_.DrawMoveString(bad), RuntimeError) << bad;
  }
  EXPECT_NO_THROW(screen_.DrawMoveString("S1S255"));
  EXPECT_EQ(screen_.MoveStringScale(), 255);
}

}  // namespace
}  // namespace pellan
