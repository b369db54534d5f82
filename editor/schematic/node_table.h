#pragma once
// Node numbers of the grid: reading them from cells, writing them, and the table of numbers
// in use with their roles.
#include <string>

#include "editor/schematic/schematic_grid.h"

namespace pellan {

// Recomputes in-use and the roles from the grid; role 4 (number kept) survives.
void RebuildNodeTable(const SchematicGrid& grid, NodeTable& nodes);
// Rebuilds the table, writes the lowest free number into the node field of (row, column) and
// returns it.
int AllocateNodeNumber(SchematicGrid& grid, NodeTable& nodes, int column, int row);
// The 4-character zero-padded node field ("0012").
std::string FormatNodeNumber(int n);
// The number at the start of the cell text; 0 for a cell that is not numbered, -1 when the
// node field holds something no node number can be (such as 9E99 from a hand-edited file).
int NodeNumberOf(const GridCell& cell);

}  // namespace pellan
