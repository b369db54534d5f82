/*
 * Assigns and rearranges node numbers by scanning the grid column by column, top to bottom. A
 * number lives in the first four characters of a cell, while NodeTable tracks which numbers are in
 * use and their roles, so a change to the grid has to reach the table before the next search.
 * MarkKeptNumbers must come before numbers are created, because the kept role is what shields
 * existing numbers from CompactNewNodes and MoveOutputNodeLast.
 */
#include "editor/netlist/node_numbering.h"

#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"

namespace pellan {
namespace {

// A loaded file may carry any digits in a node field; only these index the table.
bool InTable(int n) { return n >= 0 && n <= kMaxNodeNumber; }

void SetNodeField(GridCell& cell, int n) { cell.replace(0, 4, FormatNodeNumber(n)); }

// Every cell of the grid that carries number n gets number m.
void Renumber(SchematicGrid& grid, int n, int m) {
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      GridCell& cell = grid.At(row, column);
      if (IsNumbered(cell) && NodeNumberOf(cell) == n) SetNodeField(cell, m);
    }
  }
}

// Gives 0 when 1 to kMaxNodeNumber are all taken.
int HighestFreeNumber(const NodeTable& nodes) {
  for (int n = kMaxNodeNumber; n >= 1; --n) {
    if (nodes.inUse[n] == 0) return n;
  }
  return 0;
}

}  // namespace

int NumberNewNode(SchematicGrid& grid, NodeTable& nodes, int column, int row) {
  int n = 1;
  while (n <= kMaxNodeNumber && nodes.inUse[n] != 0) ++n;
  SetNodeField(grid.At(row, column), n);
  // With the table full, n has stopped at kMaxNodeNumber + 1, which must not index the array.
  if (InTable(n)) nodes.inUse[n] = 1;
  return n;
}

void MarkKeptNumbers(const SchematicGrid& grid, NodeTable& nodes) {
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      const int n = NodeNumberOf(grid.At(row, column));
      if (InTable(n)) nodes.role[n] = kRoleKept;
    }
  }
  // The table may lag behind the last edit; the output numbering below relies on it.
  RebuildNodeTable(grid, nodes);
}

bool NumberInputOutputCells(SchematicGrid& grid, NodeTable& nodes) {
  bool outputNumbered = false;
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      GridCell& cell = grid.At(row, column);
      if (IsNumbered(cell)) continue;
      if (FieldLetter(cell, Direction::kLeft) == 'I') {
        AllocateNodeNumber(grid, nodes, column, row);
      } else if (FieldLetter(cell, Direction::kRight) == 'O') {
        // Taking numbers from the top leaves the low ones to nodes created later. Marking the
        // table at once makes a second output cell get the next lower free number.
        const int n = HighestFreeNumber(nodes);
        SetNodeField(cell, n);
        nodes.inUse[n] = 1;
        nodes.role[n] = kRoleOutput;
        outputNumbered = true;
      }
    }
  }
  return outputNumbered;
}

void NumberFanOutCells(SchematicGrid& grid, NodeTable& nodes) {
  RebuildNodeTable(grid, nodes);
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      const GridCell& cell = grid.At(row, column);
      if (IsNumbered(cell) || IsEmptyCell(cell)) continue;
      int leaving = 0;
      for (Direction direction : kDirections) {
        if (FieldLetter(cell, direction) != ' ') ++leaving;
      }
      if (leaving > 1) NumberNewNode(grid, nodes, column, row);
    }
  }
}

void CompactNewNodes(SchematicGrid& grid, NodeTable& nodes) {
  RebuildNodeTable(grid, nodes);
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      const GridCell& cell = grid.At(row, column);
      if (!IsNumbered(cell)) continue;
      const int n = NodeNumberOf(cell);
      if (!InTable(n) || nodes.role[n] != kRolePlain) continue;
      // The walk starts at n, which is itself in use: with 1 and 3 taken, n = 3 becomes 2.
      // Reaching 0 means there is no gap below to fill.
      int m = n;
      while (m >= 1 && nodes.inUse[m] != 0) --m;
      if (m < 1) continue;
      Renumber(grid, n, m);
      // Renumber touches only the grid. With a stale table m would still look free and could go to
      // a second node.
      RebuildNodeTable(grid, nodes);
    }
  }
}

void MoveOutputNodeLast(SchematicGrid& grid, NodeTable& nodes) {
  RebuildNodeTable(grid, nodes);
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      GridCell& cell = grid.At(row, column);
      if (FieldLetter(cell, Direction::kRight) != 'O') continue;
      const int n = NodeNumberOf(cell);
      if (!InTable(n) || nodes.role[n] == kRoleKept || nodes.role[n] == kRoleInput) continue;
      // The old number leaves the cell first, so this cell no longer holds it when a free one is
      // sought. Renumber then moves any other cells still carrying n.
      cell.replace(0, 4, "    ");
      const int m = AllocateNodeNumber(grid, nodes, column, row);
      Renumber(grid, n, m);
    }
  }
}

}  // namespace pellan
