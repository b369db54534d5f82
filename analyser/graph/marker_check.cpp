#include "analyser/graph/marker_check.h"

namespace korvel {
namespace {

// The node of the last record of that kind, as the graph preparation takes it; 0 for none.
int MarkedNode(const BranchTable& table, BranchKind kind) {
  int node = 0;
  for (int i = 1; i <= table.count; ++i) {
    if (table.entries[i].kind == kind) node = table.entries[i].fromNode;
  }
  return node;
}

}  // namespace

std::string MissingMarkerMessage(const BranchTable& table) {
  if (MarkedNode(table, BranchKind::kInput) == 0) return "The netlist has no input node";
  if (MarkedNode(table, BranchKind::kOutput) == 0) return "The netlist has no output node";
  return {};
}

}  // namespace korvel
