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

// One letter of the path: a step in a direction over `cells` cells. The element a branch
// starts with is one step whatever it spans; a bypass line met on the way is two steps of one
// cell, the first of which ends on the cell the line hops over.
struct PathStep {
  Direction direction;
  int cells = 1;
  bool endsMidBypass = false;
};

struct BranchTrace {
  int fromNode = 0;
  std::string kinds;           // one letter per element: "A", "J", "D", "M"
  std::vector<PathStep> path;  // longer than kinds by each bypass line met on the way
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

// Walks the position back by index: path steps are undone from the last while the element
// letter of the same index (none, beyond kinds) is not `letter`; the cell reached becomes a
// node, so that the branch ends there. A bypass line met on the way counts twice in the path,
// so the node may come before the element `letter`, and the rest is split again later. Should
// it land on the cell a bypass line hops over, which that line does not touch, the node goes
// to the line's far end instead.
void SplitPath(SchematicGrid& grid, NodeTable& nodes, NetlistPass& pass, BranchTrace& trace,
               char letter);

}  // namespace pellan
