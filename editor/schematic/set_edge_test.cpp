/*
 * Checks which neighbouring fields SetEdge treats as holding the same connection, in both modes. A
 * table of cases puts one element near a fixed cell, and two parameterised tests then set a D in
 * that cell: overwriting must clear the element exactly when the case marks a conflict, keeping
 * must refuse in the same cases. The tests after the table cover the cell's own field, blank
 * input, bypass lines and the grid edges. SetEdge takes the column before the row, grid.At the row
 * before the column.
 */
#include "editor/schematic/set_edge.h"

#include <gtest/gtest.h>

#include <string>

namespace pellan {
namespace {

// Two cells away from here is still inside the grid on every side, so no rival in the table is
// skipped as outside.
constexpr int kColumn = 10, kRow = 10;

struct RivalCase {
  Direction field;               // the field set at (kRow, kColumn)
  int columnDelta, rowDelta;     // where the rival stands
  Direction rivalField;
  char rivalLetter;
  bool conflicts;
};

class SetEdgeRivalTest : public testing::TestWithParam<RivalCase> {
 protected:
  void SetUp() override {
    const RivalCase& c = GetParam();
    // SetField writes the element without looking at rivals, so the grid holds this one field and
    // nothing else.
    SetField(grid.At(kRow + c.rowDelta, kColumn + c.columnDelta), c.rivalField,
             std::string(1, c.rivalLetter));
  }
  char RivalLetter() const {
    const RivalCase& c = GetParam();
    return FieldLetter(grid.At(kRow + c.rowDelta, kColumn + c.columnDelta), c.rivalField);
  }
  SchematicGrid grid;
};

TEST_P(SetEdgeRivalTest, OverwriteClearsAConflictingRival) {
  const RivalCase& c = GetParam();
  const bool cleared = SetEdge(grid, kColumn, kRow, c.field, "D", EdgeMode::kOverwrite);
  EXPECT_EQ(FieldLetter(grid.At(kRow, kColumn), c.field), 'D');
  // The cell's own field starts blank, so true can only come from a cleared rival.
  EXPECT_EQ(cleared, c.conflicts);
  EXPECT_EQ(RivalLetter(), c.conflicts ? ' ' : c.rivalLetter);
}

TEST_P(SetEdgeRivalTest, KeepExistingRefusesWhenARivalConflicts) {
  const RivalCase& c = GetParam();
  // This mode returns false whether the field was taken or refused, so only the fields themselves
  // show the outcome.
  EXPECT_FALSE(SetEdge(grid, kColumn, kRow, c.field, "D", EdgeMode::kKeepExisting));
  EXPECT_EQ(FieldLetter(grid.At(kRow, kColumn), c.field), c.conflicts ? ' ' : 'D');
  EXPECT_EQ(RivalLetter(), c.rivalLetter);
}

using D = Direction;
// The facing field one step away conflicts with any letter, the other two places only with a J.
// For R at column 10, a J in the L field of column 12 reaches back to column 10 and crosses the
// connection 10 to 11, while a D there stops at column 11.
INSTANTIATE_TEST_SUITE_P(
    Rivals, SetEdgeRivalTest,
    testing::Values(
        // L: opposite R of the left neighbour, J from two to the left, J of the right neighbour
        RivalCase{D::kLeft, -1, 0, D::kRight, 'A', true},
        RivalCase{D::kLeft, -2, 0, D::kRight, 'J', true},
        RivalCase{D::kLeft, -2, 0, D::kRight, 'A', false},
        RivalCase{D::kLeft, 1, 0, D::kLeft, 'J', true},
        RivalCase{D::kLeft, 1, 0, D::kLeft, 'M', false},
        RivalCase{D::kRight, 1, 0, D::kLeft, 'D', true},
        RivalCase{D::kRight, 2, 0, D::kLeft, 'J', true},
        RivalCase{D::kRight, 2, 0, D::kLeft, 'D', false},
        RivalCase{D::kRight, -1, 0, D::kRight, 'J', true},
        RivalCase{D::kRight, -1, 0, D::kRight, 'A', false},
        RivalCase{D::kUp, 0, -1, D::kDown, 'M', true},
        RivalCase{D::kUp, 0, -2, D::kDown, 'J', true},
        RivalCase{D::kUp, 0, -2, D::kDown, 'A', false},
        RivalCase{D::kUp, 0, 1, D::kUp, 'J', true},
        RivalCase{D::kUp, 0, 1, D::kUp, 'A', false},
        RivalCase{D::kDown, 0, 1, D::kUp, 'J', true},
        RivalCase{D::kDown, 0, 2, D::kUp, 'J', true},
        RivalCase{D::kDown, 0, 2, D::kUp, 'M', false},
        RivalCase{D::kDown, 0, -1, D::kDown, 'J', true},
        RivalCase{D::kDown, 0, -1, D::kDown, 'D', false},
        // the neighbour's other fields are no rivals
        RivalCase{D::kLeft, -1, 0, D::kLeft, 'A', false},
        RivalCase{D::kUp, 0, -1, D::kUp, 'A', false}));

TEST(SetEdge, OverwriteReportsAReplacedOwnField) {
  SchematicGrid grid;
  EXPECT_FALSE(SetEdge(grid, 5, 5, Direction::kRight, "A", EdgeMode::kOverwrite));
  // No neighbour changes here; replacing the cell's own A is enough to return true.
  EXPECT_TRUE(SetEdge(grid, 5, 5, Direction::kRight, "M+2.000000000000", EdgeMode::kOverwrite));
  EXPECT_EQ(Field(grid.At(5, 5), Direction::kRight), "M+2.000000000000");
}

TEST(SetEdge, BlankSourceFieldChangesNothingInEitherMode) {
  SchematicGrid grid;
  SetField(grid.At(5, 5), Direction::kUp, "D");
  SetField(grid.At(4, 5), Direction::kDown, "A");
  // The blank source is turned away before anything is cleared, so neither the D nor the A facing
  // it is lost.
  EXPECT_FALSE(SetEdge(grid, 5, 5, Direction::kUp, "", EdgeMode::kOverwrite));
  EXPECT_EQ(FieldLetter(grid.At(5, 5), Direction::kUp), 'D');
  EXPECT_EQ(FieldLetter(grid.At(4, 5), Direction::kDown), 'A');

  SchematicGrid free;
  // In this mode the blanks are written into the free field, which leaves the cell equal to the
  // empty cell.
  EXPECT_FALSE(SetEdge(free, 5, 5, Direction::kUp, "", EdgeMode::kKeepExisting));
  EXPECT_TRUE(IsEmptyCell(free.At(5, 5)));
}

TEST(SetEdge, KeepExistingNeverReplacesAnOwnField) {
  SchematicGrid grid;
  SetField(grid.At(5, 5), Direction::kLeft, "I");
  EXPECT_FALSE(SetEdge(grid, 5, 5, Direction::kLeft, "A", EdgeMode::kKeepExisting));
  EXPECT_EQ(FieldLetter(grid.At(5, 5), Direction::kLeft), 'I');
}

TEST(SetEdge, ReversingALineMovesTheConnection) {
  SchematicGrid grid;
  EXPECT_FALSE(SetEdge(grid, 5, 3, Direction::kRight, "A", EdgeMode::kOverwrite));
  // R of column 5 and L of column 6 are one connection, so the second call clears the field set by
  // the first.
  EXPECT_TRUE(SetEdge(grid, 6, 3, Direction::kLeft, "A", EdgeMode::kOverwrite));
  EXPECT_EQ(FieldLetter(grid.At(3, 6), Direction::kLeft), 'A');
  EXPECT_TRUE(IsEmptyCell(grid.At(3, 5)));
}

TEST(SetEdge, BypassLineIsClearedFromAnyOfItsThreeRivalPlaces) {
  struct Case {
    int column;
    Direction d;
  };
  // L at column 4 faces the bypass line directly, L at column 5 starts from its far end, and R at
  // column 4 covers its second step.
  for (const Case c : {Case{4, Direction::kLeft}, Case{5, Direction::kLeft},
                       Case{4, Direction::kRight}}) {
    SchematicGrid grid;
    SetField(grid.At(2, 3), Direction::kRight, "J");  // spans columns 3 to 5
    EXPECT_TRUE(SetEdge(grid, c.column, 2, c.d, "A", EdgeMode::kOverwrite)) << c.column;
    EXPECT_TRUE(IsEmptyCell(grid.At(2, 3))) << c.column;
  }
}

TEST(SetEdge, OnlyTheFirstConnectionOfABypassLineIsProtected) {
  SchematicGrid grid;
  SetField(grid.At(2, 4), Direction::kRight, "A");  // the second step the new bypass spans
  SetField(grid.At(2, 5), Direction::kLeft, "D");
  // For R at column 3 the rivals are any L at column 4, a J in L at column 5 and a J in R at
  // column 2. The D at column 5 is no J, and R at column 4 is not examined.
  EXPECT_FALSE(SetEdge(grid, 3, 2, Direction::kRight, "J", EdgeMode::kOverwrite));
  EXPECT_EQ(FieldLetter(grid.At(2, 4), Direction::kRight), 'A');
  EXPECT_EQ(FieldLetter(grid.At(2, 5), Direction::kLeft), 'D');
}

TEST(SetEdge, RivalsBeyondTheGridEdgeAreNotTouched) {
  SchematicGrid grid;
  // Storage row 0 and column 0 are outside the usable area; a stray mark there must stay put.
  SetField(grid.At(3, 0), Direction::kRight, "J");
  SetField(grid.At(0, 3), Direction::kDown, "A");
  // Two cells to the left is column 0, where the J would count as a rival if it were inside the
  // grid.
  EXPECT_FALSE(SetEdge(grid, 2, 3, Direction::kLeft, "A", EdgeMode::kOverwrite));
  EXPECT_FALSE(SetEdge(grid, 3, 1, Direction::kUp, "A", EdgeMode::kOverwrite));
  EXPECT_EQ(FieldLetter(grid.At(3, 0), Direction::kRight), 'J');
  EXPECT_EQ(FieldLetter(grid.At(0, 3), Direction::kDown), 'A');
  // At the right and bottom edge the missing neighbours are simply skipped.
  EXPECT_FALSE(SetEdge(grid, 25, 24, Direction::kRight, "A", EdgeMode::kOverwrite));
  EXPECT_FALSE(SetEdge(grid, 25, 24, Direction::kDown, "A", EdgeMode::kKeepExisting));
  // Reading the field is the real check, since the false above would also be returned for a
  // refusal.
  EXPECT_EQ(FieldLetter(grid.At(24, 25), Direction::kDown), 'A');
}

TEST(SetEdge, PositionOutsideTheUsableGridDoesNothing) {
  SchematicGrid grid;
  EXPECT_FALSE(SetEdge(grid, 0, 5, Direction::kRight, "A", EdgeMode::kOverwrite));
  EXPECT_FALSE(SetEdge(grid, 26, 5, Direction::kLeft, "A", EdgeMode::kOverwrite));
  EXPECT_FALSE(SetEdge(grid, 5, 25, Direction::kUp, "A", EdgeMode::kOverwrite));
  EXPECT_TRUE(IsEmptyCell(grid.At(5, 0)));
  // A U field in row 25 would connect to this cell in row 24, so it is the one a stray write could
  // reach.
  EXPECT_TRUE(IsEmptyCell(grid.At(24, 5)));
}

}  // namespace
}  // namespace pellan
