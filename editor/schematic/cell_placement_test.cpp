/*
 * Exercises one CellPlacement per case on a fresh grid and looks at three results: the fields and
 * node numbers left in the grid, how often the overlap question ran, and the return value for
 * positions off the grid. The question callbacks count their calls, because the answer must hold
 * for the whole placement and not for a single cell. Place takes column then row, while At takes
 * row then column, so the same cell appears with its numbers swapped.
 */
#include "editor/schematic/cell_placement.h"

#include <gtest/gtest.h>

#include "editor/schematic/cell_fields.h"

namespace pellan {
namespace {

// The node text must be four characters long, since it replaces exactly four; another length would
// shift the labels behind it.
GridCell Source(const char* node, Direction d, const char* field) {
  GridCell cell = EmptyCell();
  cell.replace(0, 4, node);
  SetField(cell, d, field);
  return cell;
}

TEST(CellPlacement, EmptyTargetsAskNothing) {
  SchematicGrid grid;
  int asked = 0;
  CellPlacement placement(grid, NodeFieldRule::kTakeSource, [&] { ++asked; return true; });
  EXPECT_TRUE(placement.Place(3, 4, Source("0005", Direction::kRight, "A")));
  EXPECT_TRUE(placement.Place(4, 4, Source("0006", Direction::kDown, "D")));
  EXPECT_EQ(asked, 0);
  // Place(3, 4) means column 3, row 4, which is At(4, 3).
  EXPECT_EQ(grid.At(4, 3).substr(0, 4), "0005");
  EXPECT_EQ(FieldLetter(grid.At(4, 4), Direction::kDown), 'D');
}

TEST(CellPlacement, OverlapIsAskedOnceAndYesOverwrites) {
  SchematicGrid grid;
  SetField(grid.At(2, 2), Direction::kRight, "A");
  SetField(grid.At(2, 3), Direction::kRight, "A");
  grid.At(2, 3).replace(0, 4, "0009");
  int asked = 0;
  CellPlacement placement(grid, NodeFieldRule::kTakeSource, [&] { ++asked; return true; });
  placement.Place(2, 2, Source("0001", Direction::kRight, "D"));
  // This target holds an element too, but the question was already answered at the first cell, so
  // the count stays at 1.
  placement.Place(3, 2, Source("    ", Direction::kRight, "M+2.000000000000"));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(placement.KeepExisting());
  EXPECT_EQ(FieldLetter(grid.At(2, 2), Direction::kRight), 'D');
  EXPECT_EQ(FieldLetter(grid.At(2, 3), Direction::kRight), 'M');
  EXPECT_EQ(grid.At(2, 3).substr(0, 4), "    ");  // taken from the source
}

TEST(CellPlacement, NoKeepsEveryExistingFieldAndNodeNumber) {
  SchematicGrid grid;
  grid.At(5, 5).replace(0, 4, "0004");
  SetField(grid.At(5, 5), Direction::kRight, "A");
  SetField(grid.At(5, 7), Direction::kLeft, "A");
  int asked = 0;
  CellPlacement placement(grid, NodeFieldRule::kTakeSource, [&] { ++asked; return false; });
  GridCell source = Source("0001", Direction::kRight, "D");
  SetField(source, Direction::kUp, "A");
  // The R field meets an existing A and is refused, while the U field finds a free place and is
  // filled: keeping works field by field, not cell by cell.
  placement.Place(5, 5, source);
  // Left of (5, 7) conflicts with the R field of (5, 6); it is refused, the rest fits.
  GridCell next = Source("0002", Direction::kRight, "A");
  SetField(next, Direction::kDown, "M+2.000000000000");
  placement.Place(6, 5, next);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(placement.KeepExisting());
  EXPECT_EQ(grid.At(5, 5).substr(0, 4), "0004");
  EXPECT_EQ(FieldLetter(grid.At(5, 5), Direction::kRight), 'A');
  EXPECT_EQ(FieldLetter(grid.At(5, 5), Direction::kUp), 'A');
  EXPECT_EQ(FieldLetter(grid.At(5, 6), Direction::kRight), ' ');
  EXPECT_EQ(FieldLetter(grid.At(5, 6), Direction::kDown), 'M');
  EXPECT_EQ(grid.At(5, 6).substr(0, 4), "    ");  // node fields are not touched
  EXPECT_EQ(FieldLetter(grid.At(5, 7), Direction::kLeft), 'A');
}

TEST(CellPlacement, BlankRuleDropsTheNodeNumber) {
  SchematicGrid grid;
  // A null callback is enough here because the target is empty and no question comes up.
  CellPlacement placement(grid, NodeFieldRule::kBlank, nullptr);
  placement.Place(1, 1, Source("0003", Direction::kRight, "A"));
  EXPECT_EQ(grid.At(1, 1).substr(0, 4), "    ");
  EXPECT_EQ(FieldLetter(grid.At(1, 1), Direction::kRight), 'A');
}

TEST(CellPlacement, TargetsOutsideTheGridAreRefused) {
  SchematicGrid grid;
  CellPlacement placement(grid, NodeFieldRule::kTakeSource, nullptr);
  const GridCell source = Source("0001", Direction::kLeft, "A");
  EXPECT_FALSE(placement.Place(0, 3, source));
  EXPECT_FALSE(placement.Place(26, 3, source));
  EXPECT_FALSE(placement.Place(3, 0, source));
  EXPECT_FALSE(placement.Place(3, 25, source));
  // Column 25, row 24 is the last usable cell, so the limits are inclusive.
  EXPECT_TRUE(placement.Place(25, 24, source));
  // Index 0 can be read through At although nothing may be placed there, which lets the test see
  // that the refused calls left it alone.
  EXPECT_TRUE(IsEmptyCell(grid.At(3, 0)));
  EXPECT_TRUE(IsEmptyCell(grid.At(0, 3)));
}

}  // namespace
}  // namespace pellan
