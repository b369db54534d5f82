#pragma once
// The first lines of the netlist section: the input records and their warning, then the
// output records and theirs, then the warning about a node numbered 0.
#include "editor/netlist/netlist_pass.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

void WriteInputOutputRecords(const SchematicGrid& grid, NetlistPass& pass);

// The analyser takes node 0 for "no node" and leaves out every branch at it; the node prompt
// accepts 0 all the same, so the user is told.
void WriteNodeZeroWarning(const SchematicGrid& grid, NetlistPass& pass);

}  // namespace pellan
