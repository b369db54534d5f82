/*
 * Checks the overlay through the public calls of Screen: printing, wrapping, scrolling, cursor
 * moves and colours, reading back text cells and pixels. A new Screen starts in a mode where
 * printing also draws pixels; the last test switches to mode 0, where it does not.
 */
#include <gtest/gtest.h>

#include "editor/runtime/mik.h"
#include "editor/runtime/runtime_error.h"
#include "editor/runtime/screen.h"
#include "editor/runtime/screen_text.h"

namespace pellan {
namespace {

// The font is loaded once for the suite and shared, while each test gets a new Screen.
class TextOverlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font_ = new Font(*Font::LoadDefault(error));
  }
  static void TearDownTestSuite() { delete font_; }
  static Font* font_;
  Screen screen_{*font_};
};
Font* TextOverlayTest::font_ = nullptr;

TEST_F(TextOverlayTest, CharacterReplacesAllSixtyFourPixelsOfItsCell) {
  // Row 3, column 5 is x 32..39, y 16..23. Fill a larger area, then print a blank there.
  screen_.LineOrBox(30, 14, 41, 25, 1, LineStyle::kFilledBox);
  screen_.SetViewport(0, 0, 10, 10);  // text ignores the viewport
  screen_.Locate(3, 5);
  screen_.PrintText(" ");
  for (int y = 16; y <= 23; ++y) {
    for (int x = 32; x <= 39; ++x) EXPECT_EQ(screen_.Pixel(x, y), 0) << x << "," << y;
  }
  // The box covers x 30..41 and y 14..25, so these neighbours of the cell show whether the blank
  // reached too far.
  EXPECT_EQ(screen_.Pixel(31, 16), 1);
  EXPECT_EQ(screen_.Pixel(40, 23), 1);
  EXPECT_EQ(screen_.Pixel(32, 24), 1);
  // A letter sets exactly its glyph's pixels.
  screen_.Locate(3, 5);
  screen_.PrintText(Mik("Ж"));
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      // 0x86 is the MIK code of the letter printed above.
      EXPECT_EQ(screen_.Pixel(32 + b, 16 + r), (font_->Row(0x86, r) >> (7 - b)) & 1);
    }
  }
  EXPECT_EQ(screen_.CurrentColumn(), 6);
}

TEST_F(TextOverlayTest, WrapsAtColumnEightyAndScrollsBelowRowTwentyFive) {
  screen_.Locate(24, 79);
  screen_.PrintText("ab");
  EXPECT_EQ(screen_.CurrentRow(), 24);  // the wrap waits for the next character
  EXPECT_EQ(screen_.CurrentColumn(), 80);
  screen_.PrintText("c");
  EXPECT_EQ(screen_.CurrentRow(), 25);
  EXPECT_EQ(screen_.CurrentColumn(), 2);
  EXPECT_EQ(ScreenText(screen_, 24, 79, 2), "ab");
  EXPECT_EQ(ScreenText(screen_, 25, 1, 1), "c");

  // This pixel lies in the top text row, which the scroll drops.
  screen_.PlotPixel(0, 0, 1);
  screen_.PrintText("d", true);  // a line end on row 25 scrolls everything up a row
  EXPECT_EQ(screen_.CurrentRow(), 25);
  EXPECT_EQ(screen_.CurrentColumn(), 1);
  EXPECT_EQ(ScreenText(screen_, 23, 79, 2), "ab");
  EXPECT_EQ(ScreenText(screen_, 24, 1, 2), "cd");
  EXPECT_EQ(ScreenText(screen_, 25, 1, 80), std::string(80, ' '));
  EXPECT_EQ(screen_.Pixel(0, 0), 0);
}

TEST_F(TextOverlayTest, AFullRowWithLineEndAdvancesOneRow) {
  screen_.Locate(5, 1);
  // After 80 letters the wrap is still pending, so the line end supplies the one advance.
  screen_.PrintText(std::string(80, 'x'), true);
  EXPECT_EQ(screen_.CurrentRow(), 6);
  EXPECT_EQ(screen_.CurrentColumn(), 1);
}

TEST_F(TextOverlayTest, LocateKeepsTheOmittedPartAndRejectsPositionsOffTheScreen) {
  screen_.Locate(10, 20);
  screen_.LocateColumn(5);
  EXPECT_EQ(screen_.CurrentRow(), 10);
  screen_.LocateRow(3);
  EXPECT_EQ(screen_.CurrentColumn(), 5);
  // Each pair is one step outside: row 0, row 26, column 0 and column 81.
  for (auto [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    EXPECT_THROW(screen_.Locate(row, column), RuntimeError) << row << "," << column;
  }
  EXPECT_THROW(screen_.TextAt(26, 1), RuntimeError);
}

TEST_F(TextOverlayTest, PrintFormattedGoesThroughTheTemplate) {
  screen_.Locate(24, 2);
  // The underscore makes the comma literal, and ## pads 3 to two places.
  screen_.PrintFormatted("(##_,##) ", {3.0, 12.0});
  EXPECT_EQ(ScreenText(screen_, 24, 2, 8), "( 3,12) ");
}

TEST_F(TextOverlayTest, TextModeCellsTakeTheCurrentColours) {
  screen_.SetScreenMode(0);
  screen_.SetColour(14, 1);
  screen_.Locate(2, 3);
  screen_.PrintText("Hi");
  EXPECT_EQ(screen_.TextAt(2, 4).character, 'i');
  EXPECT_EQ(screen_.TextAt(2, 4).foreground, 14);
  EXPECT_EQ(screen_.TextAt(2, 4).background, 1);
  // x 16, y 8 is the top left corner of the cell at row 2, column 3, where 'H' was printed.
  EXPECT_EQ(screen_.Pixel(16, 8), 0);  // no pixels in text mode
  screen_.SetTextCell(25, 80, TextCell{'z', 2, 3});
  EXPECT_EQ(screen_.TextAt(25, 80).character, 'z');
  screen_.SetTextCursor(7, 8, true);
  EXPECT_TRUE(screen_.TextCursorVisible());
  EXPECT_EQ(screen_.CurrentRow(), 7);
  // Setting the mode again clears the text even when the mode is already 0.
  screen_.SetScreenMode(0);
  EXPECT_EQ(screen_.TextAt(2, 4).character, ' ');
}

}  // namespace
}  // namespace pellan
