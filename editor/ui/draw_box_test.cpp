/*
 * Draws boxes on a headless screen and reads the cells back as text, colours or pixels. The
 * expected places follow from one rule: the left border stands at column - 1 and the box is
 * templateLength + 1 cells wide, so column 10 with length 12 covers columns 9 to 21. Plain boxes,
 * titles, styles and clipping are checked in the rig's initial mode, while the tests of a visible
 * margin or shadow first switch to text mode 0. VideoInfo is read after that switch, because the
 * effects depend on the mode.
 */
#include "editor/ui/draw_box.h"

#include <gtest/gtest.h>

#include "editor/runtime/mik.h"
#include "editor/runtime/screen_text.h"
#include "editor/runtime/headless/headless_test_support.h"
#include "editor/ui/video_info.h"

namespace pellan {
namespace {

// Converts the cells to UTF-8 so that they compare with the literals. `length` counts cells, not
// bytes: a border character takes several bytes in the expected string.
std::string Row(const Screen& screen, int row, int column, int length) {
  return MikToUtf8(ScreenText(screen, row, column, length));
}

TEST(DrawBoxTest, SingleBoxWithoutTitleFillsRowsFiveToNine) {
  HeadlessRig rig;
  DrawBox(rig.screen, VideoInfo(rig.screen), "", 10, 5, 3, 12, kBoxSingle, kBoxEffectNone, 15);
  EXPECT_EQ(Row(rig.screen, 5, 9, 13), "┌───────────┐");
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(Row(rig.screen, row, 9, 13), "│           │") << row;
  EXPECT_EQ(Row(rig.screen, 9, 9, 13), "└───────────┘");
  EXPECT_EQ(Row(rig.screen, 4, 9, 13), std::string(13, ' '));
  EXPECT_EQ(Row(rig.screen, 10, 8, 15), std::string(15, ' '));
  EXPECT_EQ(rig.screen.CurrentRow(), 10);
  EXPECT_EQ(rig.screen.CurrentColumn(), 1);
}

TEST(DrawBoxTest, TitleGoesTwoRowsAboveTheAnchor) {
  HeadlessRig rig;
  // The title is 11 characters, the inner width for length 12, since DrawBox writes it unchanged.
  // With the anchor at row 5 the top border moves up to row 3, while the bottom stays at row 9 as
  // without a title.
  DrawBox(rig.screen, VideoInfo(rig.screen), Mik("   Схема   "), 10, 5, 3, 12, kBoxSingle,
          kBoxEffectNone, 15);
  EXPECT_EQ(Row(rig.screen, 3, 9, 13), "┌───────────┐");
  EXPECT_EQ(Row(rig.screen, 4, 9, 13), "│   Схема   │");
  EXPECT_EQ(Row(rig.screen, 5, 9, 13), "├───────────┤");
  EXPECT_EQ(Row(rig.screen, 6, 9, 13), "│           │");
  EXPECT_EQ(Row(rig.screen, 9, 9, 13), "└───────────┘");
}

// The five rows expected of a titled box, from top to bottom, each four cells wide.
struct StyleCase {
  int style;
  const char* top;
  const char* title;
  const char* under;
  const char* side;
  const char* bottom;
};

class DrawBoxStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(DrawBoxStyleTest, DrawsEveryRowOfTheStyle) {
  const StyleCase& c = GetParam();
  HeadlessRig rig;
  // Length 3 gives columns 2 to 5 and room for the two letters of the title; anchor 4 and height 1
  // give rows 2 to 6, one for each string of the case.
  DrawBox(rig.screen, VideoInfo(rig.screen), "ab", 3, 4, 1, 3, c.style, kBoxEffectNone, 15);
  EXPECT_EQ(Row(rig.screen, 2, 2, 4), c.top);
  EXPECT_EQ(Row(rig.screen, 3, 2, 4), c.title);
  EXPECT_EQ(Row(rig.screen, 4, 2, 4), c.under);
  EXPECT_EQ(Row(rig.screen, 5, 2, 4), c.side);
  EXPECT_EQ(Row(rig.screen, 6, 2, 4), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    AllStyles, DrawBoxStyleTest,
    testing::Values(StyleCase{1, "┌──┐", "│ab│", "├──┤", "│  │", "└──┘"},
                    StyleCase{2, "╔══╗", "║ab║", "╠══╣", "║  ║", "╚══╝"},
                    StyleCase{3, "░░░░", "░ab░", "░░░░", "░  ░", "░░░░"},
                    StyleCase{4, "█▀▀█", "█ab█", "█▄▄█", "█  █", "█▄▄█"},
                    // No border characters: only the title and the blank inside are written.
                    StyleCase{0, "    ", " ab ", "    ", "    ", "    "}));

TEST(DrawBoxTest, HeightZeroPutsTheBottomUnderTheTop) {
  HeadlessRig rig;
  const VideoState video = VideoInfo(rig.screen);
  DrawBox(rig.screen, video, "", 10, 5, 0, 4, kBoxDouble, kBoxEffectNone, 15);
  EXPECT_EQ(Row(rig.screen, 5, 9, 5), "╔═══╗");
  EXPECT_EQ(Row(rig.screen, 6, 9, 5), "╚═══╝");
  // With a title and anchor 12 the box takes rows 10 to 13, clear of the first one in rows 5 and
  // 6.
  DrawBox(rig.screen, video, "xyz", 10, 12, 0, 4, kBoxDouble, kBoxEffectNone, 15);
  EXPECT_EQ(Row(rig.screen, 11, 9, 5), "║xyz║");
  EXPECT_EQ(Row(rig.screen, 12, 9, 5), "╠═══╣");
  EXPECT_EQ(Row(rig.screen, 13, 9, 5), "╚═══╝");
}

TEST(DrawBoxTest, EffectsChangeNothingInGraphicsMode) {
  HeadlessRig plain, margin, shadow;
  for (HeadlessRig* rig : {&plain, &margin, &shadow}) {
    // A filled area under the boxes makes a blanked margin or a recoloured shadow show up as
    // changed pixels; on an empty screen a blanked margin could go unnoticed.
    rig->screen.LineOrBox(0, 0, 300, 150, 1, LineStyle::kFilledBox);
  }
  DrawBox(plain.screen, VideoInfo(plain.screen), "", 10, 5, 3, 12, kBoxSingle, kBoxEffectNone, 15);
  DrawBox(margin.screen, VideoInfo(margin.screen), "", 10, 5, 3, 12, kBoxSingle, kBoxEffectMargin, 15);
  DrawBox(shadow.screen, VideoInfo(shadow.screen), "", 10, 5, 3, 12, kBoxSingle, kBoxEffectShadow, 15);
  int differences = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      differences += plain.screen.Pixel(x, y) != margin.screen.Pixel(x, y);
      differences += plain.screen.Pixel(x, y) != shadow.screen.Pixel(x, y);
    }
  }
  EXPECT_EQ(differences, 0);
}

TEST(DrawBoxTest, MarginBlanksOneCellAroundTheBoxInTextMode) {
  HeadlessRig rig;
  rig.screen.SetScreenMode(0);
  // The x's make blanked cells visible. The box covers columns 9 to 21 and rows 5 to 9, so the
  // margin is columns 8 and 22 and rows 4 and 10, and the x's in columns 7 and 23 must survive.
  for (int row = 1; row <= 12; ++row) {
    rig.screen.Locate(row, 1);
    rig.screen.PrintText(std::string(30, 'x'));
  }
  DrawBox(rig.screen, VideoInfo(rig.screen), "", 10, 5, 3, 12, kBoxSingle, kBoxEffectMargin, 15);
  EXPECT_EQ(Row(rig.screen, 4, 7, 17), "x" + std::string(15, ' ') + "x");
  EXPECT_EQ(Row(rig.screen, 6, 7, 17), "x │           │ x");
  EXPECT_EQ(Row(rig.screen, 10, 7, 17), "x" + std::string(15, ' ') + "x");
  EXPECT_EQ(Row(rig.screen, 3, 8, 15), std::string(15, 'x'));
  EXPECT_EQ(Row(rig.screen, 11, 8, 15), std::string(15, 'x'));
  EXPECT_EQ(rig.screen.TextAt(6, 9).foreground, 15);
}

TEST(DrawBoxTest, ShadowRecoloursTheCellsRightOfAndBelowTheBox) {
  HeadlessRig rig;
  rig.screen.SetScreenMode(0);
  // The fill is 7 on 1, the box 11 and the expected shadow 3 on 0, so the foreground alone tells
  // which of them a cell belongs to.
  rig.screen.SetColour(7, 1);
  for (int row = 1; row <= 12; ++row) {
    rig.screen.Locate(row, 1);
    rig.screen.PrintText(std::string(30, 'x'));
  }
  DrawBox(rig.screen, VideoInfo(rig.screen), "", 10, 5, 3, 12, kBoxSingle, kBoxEffectShadow, 11);
  // The shadow column is column 22, the shadow row is row 10; characters stay.
  for (int row = 6; row <= 10; ++row) {
    EXPECT_EQ(rig.screen.TextAt(row, 22).character, 'x') << row;
    EXPECT_EQ(rig.screen.TextAt(row, 22).foreground, 3) << row;
    EXPECT_EQ(rig.screen.TextAt(row, 22).background, 0) << row;
  }
  EXPECT_EQ(rig.screen.TextAt(10, 10).foreground, 3);
  // The shadow is shifted one cell right and one down: it starts at column 10 below the box and at
  // row 6 beside it.
  EXPECT_EQ(rig.screen.TextAt(10, 9).foreground, 7);   // left of the shadow
  EXPECT_EQ(rig.screen.TextAt(5, 22).foreground, 7);   // the row of the top border
  EXPECT_EQ(rig.screen.TextAt(11, 15).foreground, 7);  // below the shadow
  EXPECT_EQ(rig.screen.TextAt(6, 9).foreground, 11);   // the box itself
}

TEST(DrawBoxTest, PartsOutsideTheScreenAreLeftOut) {
  HeadlessRig rig;
  // The left border falls at column -1 and the right one at column 4, so only three cells of the
  // top line and the corner remain. The sides would run to row 27 and the bottom to row 28.
  DrawBox(rig.screen, VideoInfo(rig.screen), "", 0, 24, 3, 5, kBoxSingle, kBoxEffectNone, 15);
  EXPECT_EQ(Row(rig.screen, 24, 1, 5), "───┐ ");
  EXPECT_EQ(Row(rig.screen, 25, 1, 5), "   │ ");
  // This box would span columns 77 to 83. If the three cells past column 80 wrapped, they would
  // land in columns 1 to 3 of row 3, which is what the last check reads.
  DrawBox(rig.screen, VideoInfo(rig.screen), "", 78, 2, 1, 6, kBoxSingle, kBoxEffectNone, 15);
  EXPECT_EQ(Row(rig.screen, 2, 77, 4), "┌───");
  EXPECT_EQ(Row(rig.screen, 3, 1, 3), "   ");  // nothing wrapped into the next row
}

}  // namespace
}  // namespace pellan
