#include <gtest/gtest.h>

#include <string>

#include "editor/runtime/font.h"
#include "editor/runtime/screen.h"

namespace pellan {
namespace {

// Every pixel of the screen is the font's bit of the letter that covers it, or 0.
TEST(ScreenLabelTest, LettersOfTheFontStandOnTheAnchorOrTurnedBesideIt) {
  std::string error;
  const auto font = Font::LoadDefault(error);
  ASSERT_TRUE(font) << error;
  const std::string text = "a1*";
  for (const bool vertical : {false, true}) {
    Screen screen(*font);
    const int x = 200, y = 100;
    screen.DrawLabel(x, y, text, vertical);
    int ink = 0;
    for (int py = 0; py < Screen::kHeight; ++py) {
      for (int px = 0; px < Screen::kWidth; ++px) {
        // Position along the text and row of the letter (0 = its top).
        const int along = vertical ? py - (y - 12) : px - (x - 12);
        const int row = vertical ? x + 7 - px : py - y;
        int expected = 0;
        if (along >= 0 && along < 24 && row >= 0 && row < 8) {
          expected = (font->Row(text[along / 8], row) >> (7 - along % 8)) & 1;
        }
        ASSERT_EQ(screen.Pixel(px, py), expected) << vertical << " at " << px << "," << py;
        ink += expected;
      }
    }
    EXPECT_GT(ink, 20);
  }
}

TEST(ScreenLabelTest, ClippedToTheViewport) {
  std::string error;
  const auto font = Font::LoadDefault(error);
  ASSERT_TRUE(font) << error;
  Screen screen(*font);
  screen.SetViewport(0, 0, 199, 199);
  screen.DrawLabel(200, 100, "WW", false);  // the left letter inside, the right one outside
  int inside = 0;
  for (int py = 0; py < Screen::kHeight; ++py) {
    for (int px = 0; px < Screen::kWidth; ++px) {
      if (screen.Pixel(px, py) == 0) continue;
      EXPECT_LT(px, 200);
      ++inside;
    }
  }
  EXPECT_GT(inside, 0);
}

}  // namespace
}  // namespace pellan
