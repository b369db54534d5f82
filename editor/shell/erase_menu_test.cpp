/*
 * Drives EraseMenu with scripted keys and checks the grid, the document flags, the block marks and
 * the message row afterwards. In each script the first key picks the menu item and a second
 * answers the question; both digits and letters pick items, and the answer counts in either case.
 * Fill gives most tests the same three cells, so that a block can take in some and leave out
 * others.
 */
#include "editor/shell/erase_menu.h"

#include <gtest/gtest.h>

#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

// Column 2 has a node and a multiplier in rows 2 and 5; column 6 the same in row 2.
void Fill(ShellRig& rig) {
  for (auto [row, column] : {std::pair{2, 2}, {5, 2}, {2, 6}}) {
    rig.Cell(row, column).replace(0, 4, "0001");
    // replace counts from 0, hence the - 1 on the field position.
    rig.Cell(row, column).replace(kFieldR - 1, kFieldWidth, TestField('M', "+2.000000000000"));
    rig.Cell(row, column).replace(kFieldD - 1, kFieldWidth, TestField('A'));
  }
  // The cells are written directly into the grid, so the flag is set by hand; otherwise a later
  // check for 1 would prove nothing.
  rig.editor.document.isEmpty = 0;
}

// Column comes before row here, the reverse of rig.Cell(row, column).
void MarkBlock(ShellRig& rig, int firstColumn, int firstRow, int lastColumn, int lastRow) {
  rig.editor.block = BlockMarks{1, firstColumn, firstRow, lastColumn, lastRow, 0, 0};
}

// Erasing what was read from a file is a change to save, like any edit.
TEST(EraseMenuTest, TheWholeSchematicWithoutABlock) {
  ShellRig rig("sy");
  Fill(rig);
  EraseMenu(rig.editor);
  EXPECT_EQ(rig.Cell(2, 2), EmptyCell());
  EXPECT_EQ(rig.Cell(2, 6), EmptyCell());
  EXPECT_EQ(rig.editor.document.isModified, 1);
  EXPECT_EQ(rig.editor.document.isEmpty, 1);
  // The question is 27 characters long: 41 - 13.5 = 27.5, rounded to the even 28, is its first
  // column.
  EXPECT_EQ(ScreenText(rig.screen, 24, 28, 27), Mik("Изтриване на схемата (Y/N) "));
}

// Only an erase that changes the grid is a change: on an empty grid, in a block without
// nodes, where no multiplier is, nothing is to be saved.
TEST(EraseMenuTest, AnEraseThatFindsNothingIsNoChange) {
  for (const char* script : {"1y", "2y", "3y"}) {
    ShellRig rig(script);
    EraseMenu(rig.editor);
    EXPECT_EQ(rig.editor.document.isModified, 0) << script;
  }
  for (const char* script : {"1y", "2y", "3y"}) {
    ShellRig rig(script);
    Fill(rig);
    // Columns and rows 10 to 12 miss all the filled cells, so the grid has content but the block
    // has none.
    MarkBlock(rig, 10, 10, 12, 12);
    EraseMenu(rig.editor);
    EXPECT_EQ(rig.editor.document.isModified, 0) << script;
  }
}

TEST(EraseMenuTest, TheBlockOnlyAndTheBlockIsReleased) {
  ShellRig rig("1Y");
  Fill(rig);
  // Holds only row 2, column 2: row 5 lies below the block and column 6 to its right.
  MarkBlock(rig, 1, 1, 3, 3);
  EraseMenu(rig.editor);
  EXPECT_EQ(rig.Cell(2, 2), EmptyCell());
  EXPECT_NE(rig.Cell(5, 2), EmptyCell());
  EXPECT_NE(rig.Cell(2, 6), EmptyCell());
  EXPECT_EQ(rig.editor.block.blockDefined, 0);
  EXPECT_EQ(rig.editor.block.blockFirstColumn, 32767);
  EXPECT_EQ(rig.editor.block.blockLastRow, 32767);
  EXPECT_EQ(rig.editor.document.isModified, 1);
  // Two cells outside the block survive, so the document is not empty.
  EXPECT_EQ(rig.editor.document.isEmpty, 0);
}

TEST(EraseMenuTest, NodeNumbersOnly) {
  ShellRig rig("Ny");
  Fill(rig);
  EraseMenu(rig.editor);
  EXPECT_EQ(rig.Cell(2, 2).substr(0, 4), "    ");
  EXPECT_EQ(rig.Cell(2, 6).substr(0, 4), "    ");
  EXPECT_EQ(Field(rig.Cell(2, 2), Direction::kDown), TestField('A'));
  EXPECT_EQ(rig.editor.document.isModified, 1);
}

TEST(EraseMenuTest, CoefficientsBecomeOneInsideTheBlock) {
  ShellRig rig("vY");
  Fill(rig);
  // One column wide over rows 1 to 24: both cells of column 2 are inside, column 6 is not.
  MarkBlock(rig, 2, 1, 2, 24);
  EraseMenu(rig.editor);
  EXPECT_EQ(Field(rig.Cell(2, 2), Direction::kRight), TestField('M', "1"));
  EXPECT_EQ(Field(rig.Cell(5, 2), Direction::kRight), TestField('M', "1"));
  EXPECT_EQ(Field(rig.Cell(2, 6), Direction::kRight), TestField('M', "+2.000000000000"));
  // Unlike erasing the schematic, this leaves the block marked.
  EXPECT_EQ(rig.editor.block.blockDefined, 1);
  EXPECT_EQ(rig.editor.document.isModified, 1);
}

TEST(EraseMenuTest, AnotherKeyOrAnswerNoChangesNothing) {
  // The first two scripts pick no item; the last two pick one and then refuse.
  for (const char* script : {"x", "<F1>", "3n", "2<Esc>"}) {
    ShellRig rig(script);
    Fill(rig);
    const SchematicGrid before = rig.editor.grid;
    EraseMenu(rig.editor);
    for (int column = 1; column <= kGridColumns; ++column) {
      for (int row = 1; row <= kGridRows; ++row) {
        ASSERT_EQ(rig.Cell(row, column), before.At(row, column)) << script;
      }
    }
    EXPECT_EQ(rig.editor.document.isModified, 0) << script;
  }
}

TEST(EraseMenuTest, AKeyOutsideTheMenuLeavesTheMenuOnRowTwentyFour) {
  ShellRig rig("x");
  EraseMenu(rig.editor);
  EXPECT_EQ(rig.MessageRow(),
            "                      ( )  хема  ( )  ъзли  ( )  оефициенти                   ");
}

}  // namespace
}  // namespace pellan
