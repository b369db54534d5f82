#include "editor/netlist/netlist_builder.h"

#include <utility>

#include "editor/netlist/branch_tracer.h"
#include "editor/netlist/input_output_records.h"
#include "editor/netlist/netlist_pass.h"
#include "editor/netlist/node_numbering.h"
#include "editor/schematic/node_table.h"

namespace pellan {

NetlistSection BuildNetlist(SchematicGrid& grid, NodeTable& nodes,
                            const std::function<void(int)>& showPass) {
  MarkKeptNumbers(grid, nodes);
  NetlistPass pass;
  int passNumber = 1;
  int compactToggle = 0;
  showPass(passNumber);

  const bool outputNumbered = NumberInputOutputCells(grid, nodes);
  NumberFanOutCells(grid, nodes);

  // Passes create nodes until one creates none; that one compacts the new numbers, the next
  // confirms the graph is stable, and the one after it writes.
  for (;;) {
    showPass(++passNumber);
    pass.newNodeInPass = 0;
    if (pass.writePass) {
      // Each write pass starts the section afresh, as a file created anew would.
      pass.lines.clear();
      pass.warnings.clear();
      WriteInputOutputRecords(grid, pass);
      WriteNodeZeroWarning(grid, pass);
    }
    RebuildNodeTable(grid, nodes);
    TraceBranches(grid, nodes, pass);
    if (pass.newNodeInPass == 0 && pass.writePass == 0) {
      compactToggle ^= 1;
      if (compactToggle == 1) {
        CompactNewNodes(grid, nodes);
        if (outputNumbered) MoveOutputNodeLast(grid, nodes);
      }
    }
    if (compactToggle == 0 && pass.newNodeInPass == 0) {
      pass.writePass ^= 1;
      if (pass.writePass == 0) break;
    }
  }

  NetlistSection section;
  section.lines = std::move(pass.lines);
  section.passCount = passNumber;
  section.warnings = std::move(pass.warnings);
  return section;
}

}  // namespace pellan
