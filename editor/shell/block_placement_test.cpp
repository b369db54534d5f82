#include "editor/shell/block_placement.h"

#include <gtest/gtest.h>

#include "editor/shell/block_marking.h"
#include "editor/shell/blocks.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

// A small piece of drawing in columns 5..6, rows 3..4: a node with a line to the right and a
// multiplier down, a delay in the cell below and a node right of the line.
void Draw(ShellRig& rig, int column = 5, int row = 3) {
  GridCell& a = rig.Cell(row, column);
  a.replace(0, 4, "0007");
  SetField(a, Direction::kRight, TestField('A'));
  SetField(a, Direction::kDown, TestField('M', "b1"));
  SetField(rig.Cell(row + 1, column), Direction::kRight, TestField('D'));
  rig.Cell(row, column + 1).replace(0, 4, "0008");
  rig.editor.document.isEmpty = 0;
}

void Arm(ShellRig& rig, int firstColumn, int firstRow, int lastColumn, int lastRow, bool move) {
  rig.editor.block = BlockMarks{1, firstColumn, firstRow, lastColumn, lastRow, 0, 0};
  (move ? rig.editor.block.movePending : rig.editor.block.copyPending) = 1;
}

// The four direction fields of a cell, without its node field.
std::string Fields(const GridCell& cell) { return cell.substr(4); }

TEST(DestinationOrderTest, AgainstTheShift) {
  struct Case { int destination, size, shift, first, last, step; };
  for (const Case& c : {Case{3, 2, -2, 3, 5, 1}, Case{7, 2, 2, 9, 7, -1}, Case{5, 0, 0, 5, 5, 1},
                        Case{1, 3, -4, 1, 4, 1}}) {
    const PlacementOrder order = DestinationOrder(c.destination, c.size, c.shift);
    EXPECT_EQ(order.first, c.first) << c.shift;
    EXPECT_EQ(order.last, c.last) << c.shift;
    EXPECT_EQ(order.step, c.step) << c.shift;
  }
}

TEST(PlaceBlockTest, ACopyIntoAnEmptyAreaAsksNothingAndDropsTheNodeNumbers) {
  ShellRig rig;  // no keys: a question would end the session
  Draw(rig);
  Arm(rig, 5, 3, 6, 4, false);
  PlaceBlock(rig.editor, 10, 8);
  for (int dc = 0; dc <= 1; ++dc) {
    for (int dr = 0; dr <= 1; ++dr) {
      EXPECT_EQ(Fields(rig.Cell(8 + dr, 10 + dc)), Fields(rig.Cell(3 + dr, 5 + dc)));
      EXPECT_EQ(rig.Cell(8 + dr, 10 + dc).substr(0, 4), "    ");
    }
  }
  EXPECT_EQ(rig.Cell(3, 5).substr(0, 4), "0007") << "the source stays";
  EXPECT_EQ(rig.editor.block.blockDefined, 1) << "a copy keeps the block";
  EXPECT_EQ(rig.editor.block.copyPending, 0);
  EXPECT_EQ(rig.editor.document.isModified, 1);
  EXPECT_EQ(rig.MessageRow(), std::string(78, ' '));
}

TEST(PlaceBlockTest, AMoveTakesTheNodeNumbersAndEmptiesTheOldPlace) {
  ShellRig rig;
  Draw(rig);
  const SchematicGrid before = rig.editor.grid;
  Arm(rig, 5, 3, 6, 4, true);
  PlaceBlock(rig.editor, 12, 10);
  for (int dc = 0; dc <= 1; ++dc) {
    for (int dr = 0; dr <= 1; ++dr) {
      EXPECT_EQ(rig.Cell(10 + dr, 12 + dc), before.At(3 + dr, 5 + dc));
      EXPECT_EQ(rig.Cell(3 + dr, 5 + dc), EmptyCell());
    }
  }
  const BlockMarks& block = rig.editor.block;
  EXPECT_EQ(block.blockDefined, 0);
  EXPECT_EQ(block.movePending, 0);
  EXPECT_EQ(block.blockFirstColumn, kUnsetCorner);
  EXPECT_EQ(rig.editor.document.isModified, 1);
}

// Every destination cell gets the fields its source had before the placement, whichever way
// the block goes over itself.
TEST(PlaceBlockTest, ACopyOverlappingItsSourceArrivesWhole) {
  for (auto [column, row] : {std::pair{3, 3}, {7, 3}, {5, 1}, {5, 5}, {6, 4}, {4, 2}}) {
    ShellRig rig("y");
    Draw(rig);
    const SchematicGrid before = rig.editor.grid;
    Arm(rig, 5, 3, 6, 4, false);
    PlaceBlock(rig.editor, column, row);
    for (int dc = 0; dc <= 1; ++dc) {
      for (int dr = 0; dr <= 1; ++dr) {
        const GridCell& source = before.At(3 + dr, 5 + dc);
        const GridCell& placed = rig.Cell(row + dr, column + dc);
        for (Direction d : kDirections) {
          if (FieldLetter(source, d) != ' ') {
            EXPECT_EQ(Field(placed, d), Field(source, d)) << column << "," << row;
          }
        }
      }
    }
  }
}

TEST(PlaceBlockTest, AMoveOverlappingItsOldPlaceArrivesIdentical) {
  for (auto [column, row] : {std::pair{6, 3}, {4, 3}, {5, 4}, {6, 4}}) {
    ShellRig rig;  // its own old place is no overlap: no question
    Draw(rig);
    const SchematicGrid before = rig.editor.grid;
    Arm(rig, 5, 3, 6, 4, true);
    PlaceBlock(rig.editor, column, row);
    for (int c = 1; c <= kGridColumns; ++c) {
      for (int r = 1; r <= kGridRows; ++r) {
        const bool inBlock = c >= column && c <= column + 1 && r >= row && r <= row + 1;
        const GridCell& expected = inBlock ? before.At(r - row + 3, c - column + 5) : EmptyCell();
        ASSERT_EQ(rig.Cell(r, c), expected) << "to " << column << "," << row << " cell " << c
                                            << "," << r;
      }
    }
  }
}

TEST(PlaceBlockTest, NToTheOverlapDuringAMoveKeepsWhatIsThere) {
  ShellRig rig("N");
  Draw(rig);
  GridCell& existing = rig.Cell(10, 12);
  existing.replace(0, 4, "0031");
  SetField(existing, Direction::kRight, TestField('M', "k"));
  Arm(rig, 5, 3, 6, 4, true);
  PlaceBlock(rig.editor, 12, 10);
  EXPECT_NE(rig.MessageRow().find("ВНИМАМИЕ! Схемите се припокриват. Продължение (Y/N)"),
            std::string::npos);
  const GridCell& kept = rig.Cell(10, 12);
  EXPECT_EQ(kept.substr(0, 4), "0031") << "node fields are not touched";
  EXPECT_EQ(Field(kept, Direction::kRight), TestField('M', "k"));
  EXPECT_EQ(Field(kept, Direction::kDown), TestField('M', "b1")) << "a blank place is filled";
  EXPECT_EQ(Field(rig.Cell(11, 12), Direction::kRight), TestField('D'));
  // Column 13 comes first (the block moves right) and meets nothing: placed before the question.
  EXPECT_EQ(rig.Cell(10, 13).substr(0, 4), "0008");
  for (int c = 5; c <= 6; ++c) {
    for (int r = 3; r <= 4; ++r) EXPECT_EQ(rig.Cell(r, c), EmptyCell());
  }
}

TEST(PlaceBlockTest, TheOverlapQuestionComesOnce) {
  ShellRig rig("Y");  // a second question would find no key and end the session
  Draw(rig);
  Draw(rig, 12, 10);
  Arm(rig, 5, 3, 6, 4, false);
  PlaceBlock(rig.editor, 12, 10);
  EXPECT_EQ(rig.Cell(10, 12).substr(0, 4), "    ") << "Y: overwritten, copies carry no number";
  EXPECT_EQ(Field(rig.Cell(10, 12), Direction::kDown), TestField('M', "b1"));
}

TEST(PlaceBlockTest, ThePartBeyondTheGridEdgeIsCutOff) {
  ShellRig rig;
  Draw(rig);
  Arm(rig, 5, 3, 6, 4, false);
  PlaceBlock(rig.editor, 25, 24);
  EXPECT_EQ(Field(rig.Cell(24, 25), Direction::kDown), TestField('M', "b1"));
  EXPECT_EQ(rig.MessageRow(), std::string(78, ' '));
  // Row 0 and column 0 stay empty, as do the cells that would have been beyond the edge.
  EXPECT_EQ(rig.Cell(0, 25), EmptyCell());
  EXPECT_EQ(rig.Cell(24, 0), EmptyCell());
}

TEST(PlaceBlockTest, WithoutABlockAPendingPlacementIsDropped) {
  ShellRig rig;
  Draw(rig);
  const SchematicGrid before = rig.editor.grid;
  rig.editor.block = BlockMarks{0, kUnsetCorner, kUnsetCorner, kUnsetCorner, kUnsetCorner, 1, 1};
  PlaceBlock(rig.editor, 3, 3);
  EXPECT_EQ(rig.editor.block.copyPending, 0);
  EXPECT_EQ(rig.editor.block.movePending, 0);
  EXPECT_EQ(rig.editor.document.isModified, 0);
  for (int r = 1; r <= kGridRows; ++r) EXPECT_EQ(rig.editor.grid.At(r, 5), before.At(r, 5));
}

TEST(PlaceBlockTest, TheCopyIsDrawn) {
  ShellRig rig;
  Draw(rig);
  Arm(rig, 5, 3, 6, 4, false);
  PlaceBlock(rig.editor, 8, 3);
  // The line to the right of column 8, row 3 at zoom 2: grid point x = 45 + 350, y = 58.
  EXPECT_EQ(rig.screen.Pixel(45 + 350 + 25, 58), 1);
  EXPECT_EQ(rig.editor.state.overlaysOnScreen, 0) << "a full redraw";
}

}  // namespace
}  // namespace pellan
