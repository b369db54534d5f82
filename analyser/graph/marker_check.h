#pragma once
// A netlist without an input or an output node has no transfer function: the expansion would
// print a meaningless H(z), so the netlist is refused before it.
#include <string>

#include "analyser/netlist/branch.h"

namespace korvel {

// Empty when the input record and the output record that count (the last of each kind) name
// a node; else the reason for refusing, one line.
std::string MissingMarkerMessage(const BranchTable& table);

}  // namespace korvel
