#pragma once
// One pass over every element that leaves a numbered cell: follow it to its end node, create
// a node where it dangles, and in the write pass write its record.
#include "editor/netlist/netlist_pass.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

// The node table must be current: new nodes take their numbers from it (NumberNewNode).
void TraceBranches(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass);

// The element `letter` (A, J, D or M) leaving the numbered cell (row, column) in `direction`,
// with the coefficient it starts with.
void TraceBranch(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass, int row, int column,
                 Direction direction, char letter, const std::string& coefficient);

}  // namespace pellan
