#pragma once
// The first lines of the netlist section: the input records and their warning, then the
// output records and theirs.
#include "editor/netlist/netlist_pass.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

void WriteInputOutputRecords(const SchematicGrid& grid, NetlistPass& pass);

}  // namespace pellan
