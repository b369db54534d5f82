#include "editor/runtime/screen_text.h"

#include <gtest/gtest.h>

#include "editor/runtime/mik.h"

namespace pellan {
namespace {

class ScreenTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font_ = new Font(*Font::LoadDefault(error));
  }
  static void TearDownTestSuite() { delete font_; }
  static Font* font_;
};
Font* ScreenTextTest::font_ = nullptr;

TEST_F(ScreenTextTest, ReadsPrintedCyrillicAndBoxCharactersInGraphicsMode) {
  Screen screen(*font_);
  screen.Locate(4, 9);
  screen.PrintText(Mik("│ Схема: NONAME ┐"));
  EXPECT_EQ(MikToUtf8(ScreenText(screen, 4, 9, 17)), "│ Схема: NONAME ┐");
  EXPECT_EQ(ScreenText(screen, 4, 1, 8), std::string(8, ' '));
}

TEST_F(ScreenTextTest, ReadsPixelsWhenTheCellWasDrawnOver) {
  Screen screen(*font_);
  screen.Locate(1, 1);
  screen.PrintText("AB");
  // Copy "B" over "A" as pixels only: the cell now shows B although A was printed there.
  screen.PutBlock(0, 0, screen.GetBlock(8, 0, 15, 7));
  EXPECT_EQ(ScreenText(screen, 1, 1, 2), "BB");
  // Pixels that form no glyph read as a 0 byte; a cleared cell as a blank.
  screen.PlotPixel(9, 3, 1 - screen.Pixel(9, 3));
  screen.LineOrBox(0, 0, 7, 7, 0, LineStyle::kFilledBox);
  EXPECT_EQ(ScreenText(screen, 1, 1, 2), std::string(" \0", 2));
}

TEST_F(ScreenTextTest, LookAlikeLettersReadByTheirWordAfterAPictureCopy) {
  Screen screen(*font_);
  screen.Locate(2, 1);
  screen.PrintText(Mik("Схема: NONAME OK"));
  // Put the row back as a picture: what was printed is no longer known for these cells.
  const ScreenBlock row = screen.GetBlock(0, 8, 639, 15);
  screen.Locate(2, 1);
  screen.PrintText(std::string(80, 'x'));
  screen.PutBlock(0, 8, row);
  EXPECT_EQ(MikToUtf8(ScreenText(screen, 2, 1, 16)), "Схема: NONAME OK");
}

TEST_F(ScreenTextTest, ReadsTextCellsInTextModeAndStopsAtTheRowEnd) {
  Screen screen(*font_);
  screen.SetScreenMode(0);
  screen.Locate(25, 78);
  screen.PrintText(Mik("Дa!"));
  EXPECT_EQ(MikToUtf8(ScreenText(screen, 25, 78, 10)), "Дa!");
}

}  // namespace
}  // namespace pellan
