#pragma once
// The graph check: numbers the nodes a netlist needs and runs the tracing passes until the
// graph is stable, then one pass that writes the netlist section.
#include <functional>
#include <string>
#include <vector>

#include "editor/schematic/schematic_grid.h"

namespace pellan {

struct NetlistSection {
  std::vector<std::string> lines;  // records and warning comments, without the line ends
  int passCount = 0;               // the last pass number shown
  int endlessPaths = 0;            // line paths that ran in a circle
  int blankMultipliers = 0;        // multipliers left out for want of a coefficient
};

// Changes the grid (new node numbers) and the node table (kept numbers). `showPass` receives
// every pass number, starting with 1.
NetlistSection BuildNetlist(SchematicGrid& grid, NodeTable& nodes,
                            const std::function<void(int)>& showPass);

}  // namespace pellan
