#pragma once
// The graph check: numbers the nodes a netlist needs and runs the tracing passes until the
// graph is stable, then one pass that writes the netlist section.
#include <functional>
#include <string>
#include <vector>

#include "editor/netlist/netlist_pass.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

struct NetlistSection {
  std::vector<std::string> lines;  // records and warning comments, without the line ends
  int passCount = 0;               // the last pass number shown
  GraphWarnings warnings;          // the kinds of warning line among `lines`
};

// Changes the grid (new node numbers) and the node table (kept numbers). `showPass` receives
// every pass number, starting with 1.
NetlistSection BuildNetlist(SchematicGrid& grid, NodeTable& nodes,
                            const std::function<void(int)>& showPass);

}  // namespace pellan
