/*
 * Plays key scripts into PickList on a headless screen and checks the returned entry, the beeps
 * and what is left drawn. Each script gets a new rig, so beep counts and pixels belong to the
 * latest run alone, and screen checks must come before the next one. Line reads the text of a list
 * line and BarOn samples pixels for the highlight bar; both rely on a ListPlace that says where
 * the box should have landed.
 */
#include "editor/ui/pick_list.h"

#include <gtest/gtest.h>

#include "editor/runtime/mik.h"
#include "editor/runtime/screen_text.h"
#include "editor/ui/draw_box.h"
#include "editor/runtime/headless/headless_test_support.h"

namespace pellan {
namespace {

// Entry n is named after its own number, so the text of a line shows which entry was drawn there.
std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("FILTER" + std::to_string(i) + ".PSC");
  return names;
}

// Takes a string rather than a char because a box-drawing character is several bytes long in
// UTF-8.
std::string Repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

// Where a list lands: its first line is on row + 1 from `column`, each line length - 1 long.
struct ListPlace {
  int column;
  int row;
  int length;
};

class PickListTest : public testing::Test {
 protected:
  int Run(std::string_view script, const std::vector<std::string>& entries, std::string_view title = "",
          int column = 10, int row = 3) {
    // The rig stays in the fixture after PickList returns, so that the test can still read its
    // screen and beeps.
    rig_ = std::make_unique<HeadlessRig>(script);
    return PickList(rig_->runtime, title, entries, kPickListLines, column, row, kBoxSingle,
                    kBoxEffectNone, 15);
  }

  // A list line without its first and last cell (both blanks), where the bar's sides are drawn.
  // The bar's top and bottom edges run through the lines above and below it, so tests read
  // those lines only away from the bar.
  std::string Line(const ListPlace& place, int line) const {
    return ScreenText(rig_->screen, place.row + line, place.column + 1, place.length - 3);
  }

  // Both outline rectangles of a line leave their two-pixel sides in the first and the last
  // cell of the line.
  bool BarOn(const ListPlace& place, int line) const {
    const int y = (place.row + line - 1) * 8 + 4;
    const int left = (place.column - 1) * 8 + 1;
    const int right = (place.length + place.column - 2) * 8 - 1;
    return rig_->screen.Pixel(left, y) == 1 && rig_->screen.Pixel(left + 1, y) == 1 &&
           rig_->screen.Pixel(right, y) == 1 && rig_->screen.Pixel(right - 1, y) == 1;
  }

  // Checks the other lines too, so a bar that was drawn in the new place but not erased from the
  // old one fails.
  void ExpectBarOnlyOn(const ListPlace& place, int lines, int line) const {
    for (int i = 1; i <= lines; ++i) EXPECT_EQ(BarOn(place, i), i == line) << "line " << i;
  }

  std::unique_ptr<HeadlessRig> rig_;
};

// The length is the number width, two for ". ", the longest name and 3 more: 2 + 2 + 12 + 3 = 19
// for twelve entries, 1 + 2 + 11 + 3 = 17 for five.
constexpr ListPlace kTwelve{10, 3, 19};
constexpr ListPlace kFive{10, 3, 17};
constexpr ListPlace kThirty{10, 3, 19};

TEST_F(PickListTest, LinesFollowTheTemplate) {
  EXPECT_EQ(Run("<Esc>", Names(12)), 0);
  EXPECT_EQ(ScreenText(rig_->screen, 6, 10, 18), "  3. FILTER3.PSC  ");
  EXPECT_EQ(ScreenText(rig_->screen, 15, 10, 18), " 12. FILTER12.PSC ");
  // The bar on line 1 reaches into the top border; its corners and the bottom border are clear.
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 3, 9, 1)), "┌");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 3, 28, 1)), "┐");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 16, 9, 20)), "└" + Repeat("─", 18) + "┘");
  ExpectBarOnlyOn(kTwelve, 12, 1);
}

// 12 is a valid entry, but 123 is not: the 3 is refused with one beep and the choice stays at 12.
TEST_F(PickListTest, TwelveEntriesTypedOneTwoThree) {
  EXPECT_EQ(Run("12<Esc>", Names(12)), 0);
  ExpectBarOnlyOn(kTwelve, 12, 12);
  EXPECT_EQ(rig_->backend.Beeps(), 0);

  EXPECT_EQ(Run("123<Enter>", Names(12)), 12);
  EXPECT_EQ(rig_->backend.Beeps(), 1);
  ExpectBarOnlyOn(kTwelve, 12, 12);
  EXPECT_EQ(Line(kTwelve, 1), " 1. FILTER1.PSC ");
}

// Deleting the last digit of 12 leaves 1. In the second script the 0 joins the remaining 1 to make
// 10.
TEST_F(PickListTest, BackspaceDropsTheLastDigit) {
  EXPECT_EQ(Run("12<Backspace><Enter>", Names(12)), 1);
  EXPECT_EQ(Run("11<Backspace>0<Enter>", Names(12)), 10);
}

struct OneKeyCase {
  const char* script;
  int choice;
  int beeps;
};

class PickListOneKeyTest : public PickListTest, public testing::WithParamInterface<OneKeyCase> {};

TEST_P(PickListOneKeyTest, FewerThanTenEntriesDecideWithOneKey) {
  EXPECT_EQ(Run(GetParam().script, Names(5)), GetParam().choice);
  EXPECT_EQ(rig_->backend.Beeps(), GetParam().beeps);
  // Esc leaves the bar on entry 1, even when End had moved it to the last entry.
  ExpectBarOnlyOn(kFive, 5, GetParam().choice == 0 ? 1 : GetParam().choice);
}

// A number out of range beeps and chooses entry 1; a letter chooses entry 1 silently, wherever the
// bar was. Only Return takes the entry under the bar.
INSTANTIATE_TEST_SUITE_P(FiveEntries, PickListOneKeyTest,
                         testing::Values(OneKeyCase{"3", 3, 0}, OneKeyCase{"7", 1, 1},
                                         OneKeyCase{"a", 1, 0}, OneKeyCase{"<Enter>", 1, 0},
                                         OneKeyCase{"<Down><Down><Enter>", 3, 0},
                                         OneKeyCase{"<Down><Down>x", 1, 0}, OneKeyCase{"<Esc>", 0, 0},
                                         OneKeyCase{"<End><Esc>", 0, 0}));

// The last page of 18 lines starts at entry 30 - 18 + 1 = 13.
TEST_F(PickListTest, ThirtyEntriesEndShowsTheLastPage) {
  EXPECT_EQ(Run("<End><Enter>", Names(30)), 30);
  EXPECT_EQ(Line(kThirty, 1), "13. FILTER13.PSC");
  EXPECT_EQ(Line(kThirty, 18), "30. FILTER30.PSC");
  ExpectBarOnlyOn(kThirty, 18, 18);
}

TEST_F(PickListTest, ThirtyEntriesPageUpKeepsTheBarLine) {
  EXPECT_EQ(Run("<End><PgUp><Enter>", Names(30)), 18);
  EXPECT_EQ(Line(kThirty, 1), " 1. FILTER1.PSC ");
  EXPECT_EQ(Line(kThirty, 18), "18. FILTER18.PSC");
  ExpectBarOnlyOn(kThirty, 18, 18);
}

TEST_F(PickListTest, UpOnTheFirstLineOfTheFirstPageStays) {
  EXPECT_EQ(Run("<End><PgUp><Home><Up><Up><Enter>", Names(30)), 1);
  EXPECT_EQ(Line(kThirty, 1), " 1. FILTER1.PSC ");
  ExpectBarOnlyOn(kThirty, 18, 1);
}

TEST_F(PickListTest, DownEighteenTimesScrollsByOneThenTypedNumberMovesTheBar) {
  std::string script;
  for (int i = 0; i < 18; ++i) script += "<Down>";
  EXPECT_EQ(Run(script + "<Enter>", Names(30)), 19);
  EXPECT_EQ(Line(kThirty, 1), " 2. FILTER2.PSC ");
  EXPECT_EQ(Line(kThirty, 18), "19. FILTER19.PSC");
  ExpectBarOnlyOn(kThirty, 18, 18);

  EXPECT_EQ(Run(script + "5<Enter>", Names(30)), 5);
  EXPECT_EQ(Line(kThirty, 4), " 5. FILTER5.PSC ");
  EXPECT_EQ(Line(kThirty, 18), "19. FILTER19.PSC");
  ExpectBarOnlyOn(kThirty, 18, 4);
}

TEST_F(PickListTest, TypedNumberOffThePageScrollsToIt) {
  EXPECT_EQ(Run("25<Enter>", Names(30)), 25);
  EXPECT_EQ(Line(kThirty, 1), "13. FILTER13.PSC");
  ExpectBarOnlyOn(kThirty, 18, 13);
  EXPECT_EQ(Run("<End>2<Enter>", Names(30)), 2);
  EXPECT_EQ(Line(kThirty, 1), " 2. FILTER2.PSC ");
  ExpectBarOnlyOn(kThirty, 18, 1);
}

TEST_F(PickListTest, PageDownStopsAtTheLastEntry) {
  EXPECT_EQ(Run("<PgDn><PgDn><PgDn><Enter>", Names(30)), 13);
  EXPECT_EQ(Line(kThirty, 18), "30. FILTER30.PSC");
}

TEST_F(PickListTest, EscReturnsZeroWhateverWasTyped) {
  EXPECT_EQ(Run("1<Down>1<Esc>", Names(12)), 0);
  // Esc is first taken as a typed character: with nothing typed it moves the bar to entry 1.
  EXPECT_EQ(Run("<End><Up><Esc>", Names(30)), 0);
  EXPECT_EQ(Line(kThirty, 1), " 1. FILTER1.PSC ");
  ExpectBarOnlyOn(kThirty, 18, 1);
}

TEST_F(PickListTest, TypingAfterCursorKeysRestoresTheEntryUnderTheOldBar) {
  EXPECT_EQ(Run("<Down>5<Esc>", Names(12)), 0);
  EXPECT_EQ(Line(kTwelve, 1), " 1. FILTER1.PSC ");
  EXPECT_EQ(Line(kTwelve, 2), " 2. FILTER2.PSC ");
  EXPECT_EQ(Line(kTwelve, 3), " 3. FILTER3.PSC ");
  ExpectBarOnlyOn(kTwelve, 12, 5);
}

// The 18 inner cells hold 6 blanks, 5 letters and 7 blanks: the odd cell goes to the right.
TEST_F(PickListTest, TitleIsCentredAndPushesTheListTwoRowsDown) {
  EXPECT_EQ(Run("<Esc>", Names(12), Mik("Схема")), 0);
  // Anchor row 3 becomes 5: title on row 4, the line under it on row 5.
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 4, 9, 20)), "│      Схема       │");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 5, 9, 1)), "├");
  EXPECT_EQ(Line({10, 5, 19}, 1), " 1. FILTER1.PSC ");
}

// Two rows further down would put the list off its limit, so the box moves up: title on row 20,
// rule on 21, the only list line on 22 and the border on 23. Down then scrolls that single line to
// entry 2.
TEST_F(PickListTest, AnchorRowTwentyOneWithTitleGivesOneLine) {
  EXPECT_EQ(Run("<Down><Enter>", Names(12), Mik("Схема"), 10, 21), 2);
  const ListPlace place{10, 21, 19};
  EXPECT_EQ(Line(place, 1), " 2. FILTER2.PSC ");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 23, 9, 1)), "└");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 20, 9, 20)), "│      Схема       │");
  EXPECT_EQ(ScreenText(rig_->screen, 24, 1, 80), std::string(80, ' '));
}

// List lines fill rows 16 to 22, seven in all, with the bottom border on row 23.
TEST_F(PickListTest, LowAnchorShortensTheList) {
  EXPECT_EQ(Run("<End><Enter>", Names(30), "", 10, 15), 30);
  const ListPlace place{10, 15, 19};
  EXPECT_EQ(Line(place, 7), "30. FILTER30.PSC");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 23, 9, 1)), "└");
}

// The box is 20 columns wide with its borders. Centred it spans columns 31 to 50; pushed left from
// 75 it spans 60 to 79, leaving column 80 free.
TEST_F(PickListTest, ColumnZeroCentresAndWideAnchorsMoveLeft) {
  EXPECT_EQ(Run("<Esc>", Names(12), "", 0, 3), 0);
  EXPECT_EQ(Line({32, 3, 19}, 1), " 1. FILTER1.PSC ");
  EXPECT_EQ(Run("<Esc>", Names(12), "", 75, 3), 0);
  EXPECT_EQ(Line({61, 3, 19}, 1), " 1. FILTER1.PSC ");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 3, 79, 1)), "┐");
}

// The list line is on row 4 and the border on row 5, so the maximum of 0 was raised to 1.
TEST_F(PickListTest, ZeroMaximumLinesStillShowsOneLine) {
  rig_ = std::make_unique<HeadlessRig>("<Down><Enter>");
  EXPECT_EQ(PickList(rig_->runtime, "", Names(12), 0, 10, 3, kBoxSingle, kBoxEffectNone, 15), 2);
  EXPECT_EQ(Line(kTwelve, 1), " 2. FILTER2.PSC ");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 5, 9, 1)), "└");
}

// With no entry to return, neither Return nor a digit can end the list; only Esc does.
TEST_F(PickListTest, EmptyListBeepsOnReturnAndWaitsForEsc) {
  // Return: beep; the refused 7: beep, and as a single key it chooses entry 1: beep again.
  EXPECT_EQ(Run("<Enter>7<Esc>", {}), 0);
  EXPECT_EQ(rig_->backend.Beeps(), 3);
}

// The start column 40 gives way to 2 so that as much of the name as possible fits.
TEST_F(PickListTest, OverlongNamesAreCutToTheScreen) {
  std::vector<std::string> names = {std::string(120, 'a'), "b"};
  EXPECT_EQ(Run("1", names, "", 40, 3), 1);
  // Width 80 - 1 - 7 = 72: the box spans columns 1 to 79.
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 3, 1, 1)), "┌");
  EXPECT_EQ(MikToUtf8(ScreenText(rig_->screen, 3, 79, 1)), "┐");
  EXPECT_EQ(Line({2, 3, 78}, 1), "1. " + std::string(72, 'a'));
}

}  // namespace
}  // namespace pellan
