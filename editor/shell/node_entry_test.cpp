/*
 * Exercises node entry through a rig whose key presses are scripted in advance. The tests prepare
 * cells and place the cursor, let EnterNode use up its keys, then check the cell's first four
 * characters and the document flags. The digit rule is also checked directly, without a rig.
 */
#include "editor/shell/node_entry.h"

#include <gtest/gtest.h>

#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

// Takes row before column, as Cell does, while SetCursor takes column first. The field must be
// four characters long, or the rest of the cell shifts.
void Number(ShellRig& rig, int row, int column, const char* field) {
  rig.Cell(row, column).replace(0, 4, field);
}

TEST(EnterNodeTest, ProposesTheSmallestFreeNumberAndTakesTheTypedOne) {
  ShellRig rig("12<Enter>");
  Number(rig, 1, 1, "0001");
  Number(rig, 2, 1, "0002");
  Number(rig, 3, 1, "0004");
  EXPECT_EQ(ProposeNodeNumber(rig.editor), 3);
  rig.SetCursor(5, 5);
  EnterNode(rig.editor);
  EXPECT_EQ(rig.Cell(5, 5).substr(0, 4), "0012");
  EXPECT_EQ(rig.editor.document.isModified, 1);
  EXPECT_EQ(rig.editor.document.isEmpty, 0);
  EXPECT_EQ(ScreenText(rig.screen, 24, 36, 11), Mik("Възел:   12"));
}

TEST(EnterNodeTest, ReturnAloneTakesTheProposalAndEscChangesNothing) {
  // Both EnterNode calls draw on this one script: the first uses Return, the second 7 and Esc.
  ShellRig rig("<Enter>7<Esc>");
  rig.SetCursor(2, 2);
  EnterNode(rig.editor);
  EXPECT_EQ(rig.Cell(2, 2).substr(0, 4), "0001");
  rig.SetCursor(3, 2);
  rig.editor.document.isModified = 0;
  EnterNode(rig.editor);
  EXPECT_EQ(rig.Cell(2, 3), EmptyCell());
  EXPECT_EQ(rig.editor.document.isModified, 0);
}

TEST(EnterNodeTest, ANumberedCellLosesItsNumberWithoutAQuestion) {
  // With no keys scripted, a question would find no answer.
  ShellRig rig;
  rig.SetCursor(2, 2);
  Number(rig, 2, 2, "0009");
  rig.editor.document.isEmpty = 1;
  EnterNode(rig.editor);
  EXPECT_EQ(rig.Cell(2, 2), EmptyCell());
  EXPECT_EQ(rig.editor.document.isModified, 1);
  EXPECT_EQ(rig.editor.document.isEmpty, 1);
  EXPECT_EQ(rig.editor.state.overlaysOnScreen, 0);
}

// Digits that would make more than 600 or a fifth digit are refused; 0 is a node number.
TEST(EnterNodeTest, TypedNumbersStayWithinZeroToSixHundred) {
  // In "601" the 1 is refused, so 60 is stored as "0060"; erasing the 7 brings back the proposal,
  // 1.
  const struct {
    const char* keys;
    const char* field;
  } cases[] = {
      {"601<Enter>", "0060"},     {"6000<Enter>", "0600"}, {"00040<Enter>", "0004"},
      {"0<Enter>", "0000"},       {"00<Enter>", "0000"},   {"7<Backspace><Enter>", "0001"},
  };
  for (const auto& c : cases) {
    ShellRig rig(c.keys);
    rig.SetCursor(2, 2);
    EnterNode(rig.editor);
    EXPECT_EQ(rig.Cell(2, 2).substr(0, 4), c.field) << c.keys;
    EXPECT_EQ(rig.editor.document.isModified, 1) << c.keys;
  }
}

TEST(AcceptsNodeDigitTest, FourDigitsAtMostAndSixHundredAtMost) {
  EXPECT_TRUE(AcceptsNodeDigit("60", '0'));
  EXPECT_FALSE(AcceptsNodeDigit("60", '1'));
  // Leading zeros count as digits: "0600" just fits.
  EXPECT_TRUE(AcceptsNodeDigit("060", '0'));
  EXPECT_FALSE(AcceptsNodeDigit("0060", '0'));
  EXPECT_TRUE(AcceptsNodeDigit("", '9'));
}

}  // namespace
}  // namespace pellan
