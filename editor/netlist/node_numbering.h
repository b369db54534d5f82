#pragma once
// The numbering steps of the graph check around the tracing passes: which numbers are kept,
// numbers for the input, output and fan-out cells, and the tidying of the numbers created.
#include "editor/schematic/schematic_grid.h"

namespace pellan {

// Marks every number present in the grid (and 0, for the unnumbered cells) as kept, and
// brings the table up to date with the grid.
void MarkKeptNumbers(const SchematicGrid& grid, NodeTable& nodes);

// Numbers unnumbered input cells with the lowest free number and unnumbered output cells
// with the highest; returns whether an output cell was numbered.
bool NumberInputOutputCells(SchematicGrid& grid, NodeTable& nodes);

// An unnumbered cell from which more than one element leaves becomes a node.
void NumberFanOutCells(SchematicGrid& grid, NodeTable& nodes);

// The lowest free number into the node field of (row, column), as AllocateNodeNumber gives
// it, for a table that is current: it marks the number used, so the next call needs no
// rebuild. The check numbers hundreds of cells in one save; one rebuild each would dominate.
int NumberNewNode(SchematicGrid& grid, NodeTable& nodes, int column, int row);

// Moves every node created during this save down to the lowest free number below it.
void CompactNewNodes(SchematicGrid& grid, NodeTable& nodes);

// Gives a newly numbered output cell the lowest free number, i.e. the last of the dense
// numbers.
void MoveOutputNodeLast(SchematicGrid& grid, NodeTable& nodes);

}  // namespace pellan
