#pragma once
// Turning the lines of a netlist into branch records.
#include <string>
#include <vector>

#include "analyser/netlist/branch.h"

namespace korvel {

constexpr std::size_t kMaxNameLength = 16;

struct RecordsResult {
  bool ok = true;
  // When not ok: the line number and the reason, e.g. "Line 4: negative node number -3".
  std::string message;
};

// Fills records 1, 2, ... of the table in file order. A line that is empty or whose first
// non-blank character is "*" is no record. Refuses what the analysis could only get wrong:
// a node field that is no whole number, negative or out-of-range node numbers, a branch that leaves a node but enters node 0, a
// coefficient beyond the range of reals, and a symbol name holding the delay letter D.
RecordsResult ParseRecords(const std::vector<std::string>& lines, BranchTable& table);

}  // namespace korvel
