#include "editor/shell/help_screen.h"

#include <gtest/gtest.h>

#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

TEST(HelpLinesTest, TwentyThreeLinesOfSeventyEightCharacters) {
  for (const std::string& line : HelpLines()) {
    EXPECT_EQ(line.size(), 78u) << MikToUtf8(line);
    EXPECT_EQ(line.find('?'), std::string::npos)
        << "a character without a MIK byte: " << MikToUtf8(line);
  }
}

TEST(HelpLinesTest, TheSecondPageIsLaidOutAsTheFirst) {
  for (const std::string& line : NewKeysHelpLines()) {
    EXPECT_EQ(line.size(), 78u) << MikToUtf8(line);
    EXPECT_EQ(line.find('?'), std::string::npos)
        << "a character without a MIK byte: " << MikToUtf8(line);
  }
}

TEST(HelpLinesTest, TheSecondPageNamesEveryKeyTheOriginalDidNotHave) {
  std::string page;
  for (const std::string& line : NewKeysHelpLines()) page += MikToUtf8(line) + "\n";
  for (const char* key : {"Alt-A ", "Alt-R ", "Alt-L ", "Ctrl-F12 ", "Ctrl-Z ", "Ctrl-Y ",
                          "МИШКА", "щракване", "влачене", "колелце", "Ctrl-колелце"}) {
    EXPECT_NE(page.find(key), std::string::npos) << key;
  }
}

TEST(HelpLinesTest, ArrowsAndBoxCharactersAreTheScreensOwnCodes) {
  const auto& lines = HelpLines();
  EXPECT_EQ(lines[0].substr(43, 1), "\xC7");  // the double bar between the halves
  EXPECT_EQ(lines[1].substr(26, 1), "\xD3");  // the single bar
  EXPECT_EQ(lines[3].substr(2, 1), "\x18");
  EXPECT_EQ(lines[4].substr(2, 1), "\x19");
  EXPECT_EQ(lines[5].substr(2, 1), "\x1B");
  EXPECT_EQ(lines[6].substr(2, 1), "\x1A");
  EXPECT_EQ(lines[6].substr(51, 1), "\x1A");
  EXPECT_EQ(MikToUtf8(lines[21]),
            "                   F3 (Ctrl-F3) - четене (въвеждане) на файл                  ");
}

TEST(ShowHelpTest, ShowsEveryLineOnRowsTwoToTwentyFour) {
  ShellRig rig;  // no key comes: the session ends while the help waits
  EXPECT_THROW(ShowHelp(rig.editor), SessionEnd);
  for (int i = 0; i < kHelpLineCount; ++i) {
    EXPECT_EQ(ScreenText(rig.screen, i + 2, 2, 78), HelpLines()[i]) << "row " << i + 2;
  }
  // The frame round the help reaches y = 196; the drawing's frame at y = 175 is gone.
  EXPECT_EQ(rig.screen.Pixel(320, 196), 1);
  EXPECT_EQ(rig.screen.Pixel(320, 0), 1);
  EXPECT_EQ(rig.screen.Pixel(320, 175), 0);
}

// PgDn or F1 turns to the second page, PgUp back; what stands on the screen when the keys
// run out (the session ends while the help waits).
TEST(ShowHelpTest, PgDnOrF1TurnsToTheSecondPageAndPgUpBack) {
  struct Case {
    const char* keys;
    bool secondPage;
  };
  const Case cases[] = {
      {"", false},
      {"<PgDn>", true},
      {"<F1>", true},
      {"<PgDn><PgUp>", false},
      {"<F1><PgUp><PgDn>", true},
  };
  for (const Case& c : cases) {
    ShellRig rig(c.keys);
    EXPECT_THROW(ShowHelp(rig.editor), SessionEnd) << c.keys;
    const HelpPage& shown = c.secondPage ? NewKeysHelpLines() : HelpLines();
    for (int i = 0; i < kHelpLineCount; ++i) {
      ASSERT_EQ(ScreenText(rig.screen, i + 2, 2, 78), shown[i]) << c.keys << ", row " << i + 2;
    }
    EXPECT_EQ(rig.screen.Pixel(320, 196), 1) << c.keys;  // the frame round the help
  }
}

TEST(ShowHelpTest, AnyOtherKeyOnTheSecondPageBringsBackTheSchematic) {
  ShellRig rig("<PgDn><Esc>");
  ShowHelp(rig.editor);
  EXPECT_EQ(ScreenText(rig.screen, 2, 2, 78), std::string(78, ' '));
  EXPECT_EQ(rig.screen.Pixel(320, 175), 1);  // the drawing frame
  EXPECT_FALSE(rig.runtime.KeyAvailable());
}

TEST(ShowHelpTest, AnyKeyBringsBackTheSchematicCentredOnTheCursor) {
  ShellRig rig("<F2>");
  rig.editor.state.cursorColumn = 20;
  rig.editor.state.cursorRow = 20;
  ShowHelp(rig.editor);
  EXPECT_EQ(rig.editor.state.firstColumn, 14);
  EXPECT_EQ(rig.editor.state.lastColumn, 25);
  EXPECT_EQ(rig.editor.state.firstRow, 16);
  EXPECT_EQ(rig.editor.state.lastRow, 23);
  EXPECT_EQ(ScreenText(rig.screen, 2, 2, 78), std::string(78, ' '));
  EXPECT_EQ(rig.screen.Pixel(320, 175), 1);  // the drawing frame
  EXPECT_EQ(rig.screen.Pixel(320, 179), 1);  // the status box
}

}  // namespace
}  // namespace pellan
