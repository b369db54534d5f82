#include "editor/shell/coefficient_review.h"

#include <gtest/gtest.h>

#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

void Multiplier(ShellRig& rig, int row, int column, Direction d, const char* coefficient) {
  SetField(rig.Cell(row, column), d, TestField('M', coefficient));
}

std::string Coefficient(ShellRig& rig, int row, int column, Direction d) {
  return FieldParameter(rig.Cell(row, column), d);
}

TEST(EditCoefficientsTest, VisitsColumnsOuterRowsInnerAndFieldsLeftToRight) {
  // Order of the visits: (3,2) L, then (3,2) D, then (1,5) R. Blanks keep the old value.
  ShellRig rig("ya<Enter><Enter>1/4<Enter>");
  Multiplier(rig, 3, 2, Direction::kDown, "k");
  Multiplier(rig, 3, 2, Direction::kLeft, "b");
  Multiplier(rig, 1, 5, Direction::kRight, "+2.000000000000");
  EditCoefficients(rig.editor);
  EXPECT_EQ(Coefficient(rig, 3, 2, Direction::kLeft), "a              ");
  EXPECT_EQ(Coefficient(rig, 3, 2, Direction::kDown), "k              ");
  EXPECT_EQ(Coefficient(rig, 1, 5, Direction::kRight), "+.2500000000000");
  EXPECT_EQ(rig.editor.document.isModified, 1);
  // The cursor stays on the last multiplier visited.
  EXPECT_EQ(rig.editor.state.cursorColumn, 5);
  EXPECT_EQ(rig.editor.state.cursorRow, 1);
}

TEST(EditCoefficientsTest, ThePromptNamesTheFieldAndTheOldText) {
  ShellRig rig("y");  // the session ends while the first coefficient is asked for
  Multiplier(rig, 4, 7, Direction::kUp, "gain");
  EXPECT_THROW(EditCoefficients(rig.editor), SessionEnd);
  const std::string expected =
      Mik("Изменение на ") + "\x18" + Mik(" коефициент от gain на ") + std::string(15, '_');
  ASSERT_EQ(expected.size(), 52u);
  // The cursor blinks on the first "_" (column 52), which may show either phase.
  EXPECT_EQ(ScreenText(rig.screen, 24, 15, 37), expected.substr(0, 37));
  EXPECT_EQ(ScreenText(rig.screen, 24, 53, 14), std::string(14, '_'));
  EXPECT_EQ(rig.editor.state.cursorColumn, 7);
  EXPECT_EQ(rig.editor.state.cursorRow, 4);
}

TEST(EditCoefficientsTest, EscEndsTheReviewAndABlockLimitsIt) {
  ShellRig rig("y5<Esc>");
  Multiplier(rig, 2, 2, Direction::kRight, "a");
  Multiplier(rig, 2, 9, Direction::kRight, "b");
  Multiplier(rig, 2, 10, Direction::kRight, "c");
  rig.editor.block = BlockMarks{1, 8, 1, 12, 5, 0, 0};
  EditCoefficients(rig.editor);
  EXPECT_EQ(Coefficient(rig, 2, 2, Direction::kRight), "a              ");
  EXPECT_EQ(Coefficient(rig, 2, 9, Direction::kRight), "b              ");
  EXPECT_EQ(Coefficient(rig, 2, 10, Direction::kRight), "c              ");
  EXPECT_EQ(rig.editor.state.cursorColumn, 9);
  EXPECT_EQ(rig.editor.document.isModified, 0);
}

TEST(EditCoefficientsTest, TheCrossLeavesNoMarkOnTheLastMultiplier) {
  ShellRig rig("y<Enter>");
  rig.Cell(4, 7).replace(0, 4, "0003");
  Multiplier(rig, 4, 7, Direction::kUp, "gain");
  EditCoefficients(rig.editor);
  RestoreCursorBackground(rig.editor);  // as the main loop does after every command
  const ScreenBlock shown = rig.screen.GetBlock(1, 1, 638, 174);
  const EditorState& s = rig.editor.state;
  Redraw(rig.editor, s.firstColumn, s.lastColumn, s.firstRow, s.lastRow, 1);
  EXPECT_EQ(shown.bytes, rig.screen.GetBlock(1, 1, 638, 174).bytes);
}

TEST(EditCoefficientsTest, AnswerNoAndEmptyCoefficientsAreSkipped) {
  ShellRig rig("n");
  Multiplier(rig, 2, 2, Direction::kRight, "a");
  EditCoefficients(rig.editor);
  EXPECT_EQ(rig.editor.state.cursorColumn, 1);
  ShellRig other("y");  // the only multiplier has no text: nothing is asked, nothing read
  Multiplier(other, 2, 2, Direction::kRight, "");
  EditCoefficients(other.editor);
  EXPECT_EQ(other.editor.state.cursorColumn, 1);
}

}  // namespace
}  // namespace pellan
