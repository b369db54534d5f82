#pragma once
// Following one branch from the cell after its start node through unnumbered line cells to
// the numbered cell where it ends, splitting it by a new node where it carries two weighted
// elements (multipliers or delays).
#include <string>
#include <vector>

#include "editor/netlist/netlist_pass.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

// One element taken: its direction and how many cells it spans (2 for a bypass line).
struct PathStep {
  Direction direction;
  int cells;
};

struct BranchTrace {
  int fromNode = 0;
  std::string kinds;           // one element letter per step: "A", "J", "D", "M"
  std::vector<PathStep> path;  // one entry per element, aligned with kinds
  std::string coefficient;
  int row = 0;
  int column = 0;              // the cell being looked at
};

enum class PathEnd {
  kNode,     // the position is a numbered cell
  kDeadEnd,  // stopped in an unnumbered cell from which nothing leaves (or only off the grid)
  kEndless,  // the line cells lead round in a circle
};

bool InsideGrid(int row, int column);

// Walks on from the trace's position until a numbered cell, a dead end or a circle.
PathEnd FollowPath(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass, BranchTrace& trace);

// Walks the position back to the cell where the last element of kind `letter` ends and makes
// that cell a node, so that the branch ends there.
void SplitPath(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass, BranchTrace& trace,
               char letter);

}  // namespace pellan
