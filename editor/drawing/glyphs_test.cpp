/*
 * Runs the digit move-strings on a test screen and measures the pixels they leave, at zoom 2, 4
 * and 8. Each drawing clears the area, sets the pen scale and then runs the glyph, because the
 * scale decides how many pixels one glyph unit covers. The expected extents are worked out around
 * the reference point (100, 100).
 */
#include "editor/drawing/glyphs.h"

#include <gtest/gtest.h>

#include "editor/drawing/drawing_test_support.h"

namespace pellan {
namespace {

using testing::BoundsOfSetPixels;
using testing::ClearToDrawingArea;
using testing::TestEditor;

TEST(GlyphScale, FollowsTheZoomForDigitsAndTheScaleForTheDelayLetter) {
  struct Case {
    int zoom;
    int digitScale;
    int delayScale;
  };
  for (const Case& c : {Case{2, 5, 5}, Case{4, 9, 9}, Case{8, 13, 17}}) {
    EXPECT_EQ(DigitGlyphScale(c.zoom), c.digitScale) << "zoom " << c.zoom;
    // The delay letter takes the scale, zoom / 2: zoom 8 is scale 4, which gives 17.
    EXPECT_EQ(DelayGlyphScale(c.zoom / 2.0), c.delayScale) << "zoom " << c.zoom;
  }
}

TEST(DigitGlyphs, StayInsideTheirSevenByEightCellAtEveryZoom) {
  TestEditor t;
  for (int zoom : {2, 4, 8}) {
    // Integer division drops the remainder of 1: 5, 9 and 13 give 1, 2 and 3 pixels.
    const int unit = DigitGlyphScale(zoom) / 4;  // pixels per glyph unit
    for (int digit = 0; digit <= 9; ++digit) {
      ClearToDrawingArea(t.screen);
      SetGlyphScale(t.screen, DigitGlyphScale(zoom));
      DrawGlyph(t.screen, 100, 100, digitGlyphs[digit]);
      const auto b = BoundsOfSetPixels(t.screen);
      ASSERT_FALSE(b.Empty()) << digit;
      EXPECT_GE(b.left, 100 - 3 * unit) << "digit " << digit << " zoom " << zoom;
      EXPECT_LE(b.right, 100 + 3 * unit) << "digit " << digit << " zoom " << zoom;
      EXPECT_GE(b.top, 100 - 3 * unit) << "digit " << digit << " zoom " << zoom;
      EXPECT_LE(b.bottom, 100 + 4 * unit) << "digit " << digit << " zoom " << zoom;
    }
  }
}

TEST(DigitGlyphs, EightFillsTheWholeCell) {
  TestEditor t;
  struct Case {
    int zoom, width, height;
  };
  // Six units across and seven down, plus the starting pixel: at 3 pixels a unit 6 * 3 + 1 = 19
  // and 7 * 3 + 1 = 22.
  for (const Case& c : {Case{2, 7, 8}, Case{4, 13, 15}, Case{8, 19, 22}}) {
    ClearToDrawingArea(t.screen);
    SetGlyphScale(t.screen, DigitGlyphScale(c.zoom));
    DrawGlyph(t.screen, 100, 100, digitGlyphs[8]);
    const auto b = BoundsOfSetPixels(t.screen);
    EXPECT_EQ(b.Width(), c.width) << "zoom " << c.zoom;
    EXPECT_EQ(b.Height(), c.height) << "zoom " << c.zoom;
  }
}

TEST(DigitGlyphs, BlankMovesOfTheFourDrawNothing) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  SetGlyphScale(t.screen, DigitGlyphScale(2));
  DrawGlyph(t.screen, 100, 100, digitGlyphs[4]);
  // The stroke ends at (-1, -3); the pen jumps to (2, -3) before the next one.
  EXPECT_EQ(t.screen.Pixel(99, 97), 1);
  EXPECT_EQ(t.screen.Pixel(100, 97), 0);
  EXPECT_EQ(t.screen.Pixel(101, 97), 0);
  EXPECT_EQ(t.screen.Pixel(102, 97), 1);
}

TEST(DrawGlyph, PlacesThePenWithABackgroundPixel) {
  TestEditor t;
  ClearToDrawingArea(t.screen);
  // Lit beforehand, so that the background pixel DrawGlyph puts down first shows as an erased one.
  t.screen.PlotPixel(100, 100, 1);
  SetGlyphScale(t.screen, DigitGlyphScale(2));
  DrawGlyph(t.screen, 100, 100, digitGlyphs[4]);  // no stroke of the 4 passes its reference
  EXPECT_EQ(t.screen.Pixel(100, 100), 0);
}

}  // namespace
}  // namespace pellan
