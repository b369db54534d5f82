/*
 * Covers the way from the four node characters of a cell to the table of used numbers and roles,
 * and back again when a free number is written into a cell. Most cases number cells by hand, call
 * RebuildNodeTable and then read the table. The table is passed in and reused, so several cases
 * check what a rebuild clears and what it carries over.
 */
#include "editor/schematic/node_table.h"

#include <gtest/gtest.h>

#include "editor/schematic/cell_fields.h"

namespace pellan {
namespace {

// Takes column before row, the reverse of At; the text must have four characters to keep the cell
// length.
void Number(SchematicGrid& grid, int column, int row, const char* node) {
  grid.At(row, column).replace(0, 4, node);
}

TEST(NodeNumberOf, ReadsTheNodeField) {
  GridCell cell = EmptyCell();
  EXPECT_EQ(NodeNumberOf(cell), 0);
  cell.replace(0, 4, "0600");
  EXPECT_EQ(NodeNumberOf(cell), 600);
  cell.replace(0, 4, "12  ");
  EXPECT_EQ(NodeNumberOf(cell), 12);
  cell.replace(0, 4, "abcd");
  EXPECT_EQ(NodeNumberOf(cell), 0);
  // Negative numbers are read as they stand; it is RebuildNodeTable that leaves them out of the
  // table.
  cell.replace(0, 4, "-005");
  EXPECT_EQ(NodeNumberOf(cell), -5);
  cell.replace(0, 4, "9E99");  // no usable node number
  EXPECT_EQ(NodeNumberOf(cell), -1);
}

TEST(FormatNodeNumber, PadsToFourDigits) {
  EXPECT_EQ(FormatNodeNumber(12), "0012");
  EXPECT_EQ(FormatNodeNumber(600), "0600");
}

TEST(RebuildNodeTable, MarksNumbersAndRoles) {
  SchematicGrid grid;
  NodeTable nodes;
  Number(grid, 1, 1, "0001");
  SetField(grid.At(1, 1), Direction::kLeft, "I");
  Number(grid, 5, 2, "0002");
  SetField(grid.At(2, 5), Direction::kRight, "O");
  Number(grid, 3, 3, "0003");
  SetField(grid.At(3, 3), Direction::kLeft, "I");
  SetField(grid.At(3, 3), Direction::kRight, "O");  // both marks: the output wins
  Number(grid, 25, 24, "0600");
  RebuildNodeTable(grid, nodes);
  EXPECT_EQ(nodes.inUse[1], 1);
  EXPECT_EQ(nodes.role[1], kRoleInput);
  EXPECT_EQ(nodes.role[2], kRoleOutput);
  EXPECT_EQ(nodes.role[3], kRoleOutput);
  EXPECT_EQ(nodes.inUse[600], 1);
  EXPECT_EQ(nodes.role[600], kRolePlain);
  EXPECT_EQ(nodes.inUse[4], 0);
  // The grid is full of blank cells that would read as 0, but the rebuild skips cells without a
  // number, so entry 0 stays unused.
  EXPECT_EQ(nodes.inUse[0], 0);
}

TEST(RebuildNodeTable, KeptRoleSurvivesOtherRolesAreRecomputed) {
  SchematicGrid grid;
  NodeTable nodes;
  // Number 7 stands in no cell, so its role can only come from the earlier table.
  nodes.role[7] = kRoleKept;  // no longer in the grid
  nodes.role[8] = kRoleInput;
  nodes.role[9] = kRoleOutput;
  nodes.role[0] = kRoleKept;
  Number(grid, 2, 2, "0009");
  SetField(grid.At(2, 2), Direction::kLeft, "I");  // role 2 from before is recomputed
  RebuildNodeTable(grid, nodes);
  EXPECT_EQ(nodes.role[7], kRoleKept);
  EXPECT_EQ(nodes.role[0], kRoleKept);
  EXPECT_EQ(nodes.role[8], kRolePlain);
  EXPECT_EQ(nodes.role[9], kRoleInput);

  nodes.role[9] = kRoleKept;  // a kept number keeps its role even with a mark
  RebuildNodeTable(grid, nodes);
  EXPECT_EQ(nodes.role[9], kRoleKept);
  EXPECT_EQ(nodes.inUse[9], 1);
}

// 9999 lies above the table, while "-001" and "9E99" both come back as -1; indexing with any of
// them would leave the arrays.
TEST(RebuildNodeTable, NumbersOutsideTheTableAreIgnored) {
  SchematicGrid grid;
  NodeTable nodes;
  Number(grid, 1, 1, "9999");
  Number(grid, 1, 2, "-001");
  Number(grid, 1, 3, "9E99");
  RebuildNodeTable(grid, nodes);
  for (int n = 0; n <= kMaxNodeNumber; ++n) EXPECT_EQ(nodes.inUse[n], 0) << n;
}

TEST(AllocateNodeNumber, TakesTheLowestFreeNumber) {
  SchematicGrid grid;
  NodeTable nodes;
  EXPECT_EQ(AllocateNodeNumber(grid, nodes, 4, 4), 1);
  EXPECT_EQ(grid.At(4, 4).substr(0, 4), "0001");

  SchematicGrid holes;
  Number(holes, 1, 1, "0001");
  Number(holes, 2, 1, "0002");
  Number(holes, 3, 1, "0004");
  // The same table is passed again, but the call rebuilds it from the new grid; 1, 2 and 4 are
  // taken, so the gap at 3 is used.
  EXPECT_EQ(AllocateNodeNumber(holes, nodes, 9, 9), 3);
  EXPECT_EQ(holes.At(9, 9).substr(0, 4), "0003");
  EXPECT_EQ(holes.At(9, 9).size(), 76u);
  EXPECT_EQ(nodes.inUse[3], 0);  // the caller's next rebuild marks it
}

}  // namespace
}  // namespace pellan
