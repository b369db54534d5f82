/*
 * Checks the row 24 texts against exact strings and runs the key reader on scripted keys. Each
 * test sets editor state in a ShellRig, calls one function and compares the returned text, the
 * screen or the state left behind. Expected status lines are written in UTF-8, so the MIK result
 * is converted before the comparison.
 */
#include "editor/shell/command_key.h"

#include <gtest/gtest.h>

#include "editor/shell/shell_test_support.h"
#include "editor/shell/text_store.h"

namespace pellan {
namespace {

struct TagCase {
  int isModified, blockDefined, markMode, copyPending, movePending;
  const char* tag;
};

class ModeTagTest : public testing::TestWithParam<TagCase> {};

TEST_P(ModeTagTest, TheLastFlagThatAppliesWins) {
  const TagCase& c = GetParam();
  ShellRig rig;
  rig.editor.document.isModified = c.isModified;
  rig.editor.block.blockDefined = c.blockDefined;
  rig.editor.state.markMode = c.markMode;
  rig.editor.block.copyPending = c.copyPending;
  rig.editor.block.movePending = c.movePending;
  EXPECT_EQ(ModeTag(rig.editor), c.tag);
}

// The last two rows stack several flags: a pending copy beats the block and the edit state, and a
// pending move beats everything else.
INSTANTIATE_TEST_SUITE_P(Flags, ModeTagTest,
                         testing::Values(TagCase{0, 0, 0, 0, 0, " [READ]"},
                                         TagCase{1, 0, 0, 0, 0, " [EDIT]"},
                                         TagCase{1, 1, 0, 0, 0, "[BLOCK]"},
                                         TagCase{0, 0, 1, 0, 0, " [MARK]"},
                                         TagCase{1, 1, 0, 1, 0, " [COPY]"},
                                         TagCase{0, 1, 1, 1, 1, " [MOVE]"}));

// Formats the free share with the same picture as the status line, so the expected strings need no
// fixed percentage.
std::string Percent(const Editor& editor) {
  return FormatUsing("##.##", {FreeTextStorePercent(editor)});
}

TEST(StatusLineTest, WithoutANameReadsNoname) {
  ShellRig rig;
  rig.editor.state.cursorRow = 3;
  rig.editor.state.cursorColumn = 12;
  rig.editor.document.isModified = 1;
  const std::string line = MikToUtf8(StatusLine(rig.editor));
  EXPECT_EQ(line, "F1-HELP  Точка ( 3,12) Мащаб 2  [EDIT] Схема: NONAME              Памет " +
                      Percent(rig.editor) + "%");
  // Measured on the MIK string, where a Cyrillic letter is one byte; the UTF-8 form is longer.
  EXPECT_EQ(StatusLine(rig.editor).size(), 78u);
}

TEST(StatusLineTest, ANameIsCutToNineteenCharactersAndTheCornerReads24And25) {
  ShellRig rig;
  rig.editor.state.cursorRow = 24;
  rig.editor.state.cursorColumn = 25;
  rig.editor.state.zoom = 8;
  // These 23 letters overfill the name field, which keeps A to S and drops the last four.
  rig.editor.document.currentName = "ABCDEFGHIJKLMNOPQRSTUVW";
  EXPECT_EQ(MikToUtf8(StatusLine(rig.editor)),
            "F1-HELP  Точка (24,25) Мащаб 8  [READ] Схема: ABCDEFGHIJKLMNOPQRS Памет " +
                Percent(rig.editor) + "%");
}

TEST(CellInfoLineTest, TheCursorCellBetweenBrackets) {
  ShellRig rig;
  rig.editor.state.cursorRow = 2;
  rig.editor.state.cursorColumn = 5;
  // Gives the cell some visible text, so that the comparison covers more than blanks.
  rig.Cell(2, 5).replace(0, 4, "0042");
  EXPECT_EQ(CellInfoLine(rig.editor), "[" + rig.Cell(2, 5) + "]");
}

TEST(GetCommandKeyTest, ShowsTheStatusLineAndReadsTheKey) {
  // The one-second wait keeps the reader in its blink loop before the key arrives, which the clock
  // check below relies on.
  ShellRig rig("<wait:1><Alt-E>");
  rig.editor.state.neighbourCleared = 1;
  GetCommandKey(rig.editor);
  // The key is a zero byte followed by 0x12, so the length is passed explicitly; the second byte
  // gives key code 18.
  EXPECT_EQ(rig.editor.state.keyText, std::string("\0\x12", 2));
  EXPECT_EQ(rig.editor.state.keyCode, 18);
  EXPECT_EQ(rig.editor.state.neighbourCleared, 0);
  EXPECT_EQ(rig.editor.state.overlaysOnScreen, 1);
  EXPECT_EQ(ScreenText(rig.screen, 24, 2, 78), StatusLine(rig.editor));
  // The cross blinked and ended in colour 0, wiping the grid dot of the cursor cell.
  EXPECT_GE(rig.backend.Clock().Now(), 1.0);
  EXPECT_EQ(rig.screen.Pixel(rig.editor.state.cursorX, rig.editor.state.cursorY), 0);
}

TEST(GetCommandKeyTest, TheCellInfoViewShowsTheCellInstead) {
  ShellRig rig("a");
  rig.editor.state.cellInfoView = 1;
  GetCommandKey(rig.editor);
  EXPECT_EQ(ScreenText(rig.screen, 24, 2, 78), CellInfoLine(rig.editor));
  // A one-character key yields its own character code, unlike the two-byte key above.
  EXPECT_EQ(rig.editor.state.keyCode, 'a');
}

}  // namespace
}  // namespace pellan
