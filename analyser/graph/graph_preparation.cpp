/*
 * Rewrites the branch table in place to ready the graph for the matrix. The order of calls
 * matters: ReduceSeries joins names that NormaliseNames has closed with a blank, and it spares the
 * marker nodes only because ApplyNumericNamesAndMarkers has put them on both sides. RenumberNodes
 * then closes the gaps left by removed nodes, and FindMarkerNodes reports the numbers in force
 * when it is called. A from-node of 0 marks a record that takes no part.
 */
#include "analyser/graph/graph_preparation.h"

#include <unordered_map>

namespace korvel {

void NormaliseNames(BranchTable& table) {
  for (int i = 1; i <= table.count; ++i) {
    Branch& branch = table.entries[i];
    branch.available = true;
    if (branch.kind == BranchKind::kDelay) {
      branch.name = "D ";
      continue;
    }
    for (char& c : branch.name) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // Merged names are joined by plain appending, so this blank keeps the words apart; a second
    // run would add another.
    branch.name += ' ';
  }
}

void ApplyNumericNamesAndMarkers(BranchTable& table) {
  for (int i = 1; i <= table.count; ++i) {
    Branch& branch = table.entries[i];
    if (branch.coefficient != 0.0 && branch.kind != BranchKind::kDelay) branch.name.clear();
    if (IsMarker(branch)) branch.toNode = branch.fromNode;
  }
}

void MergeThroughNode(BranchTable& table, int i, MergeSide side) {
  Branch& removed = table.entries[i];
  const bool start = side == MergeSide::kStart;
  const int node = start ? removed.fromNode : removed.toNode;
  const int other = start ? removed.toNode : removed.fromNode;
  for (int j = 1; j <= table.count; ++j) {
    const Branch& branch = table.entries[j];
    // Another branch on the same side keeps the node, and so does a marker there.
    if (j != i && (start ? branch.fromNode : branch.toNode) == node) return;
  }
  const Branch merged = removed;
  removed.fromNode = 0;
  removed.toNode = 0;
  for (int j = 1; j <= table.count; ++j) {
    Branch& branch = table.entries[j];
    int& meeting = start ? branch.toNode : branch.fromNode;
    if (meeting != node) continue;
    meeting = other;
    branch.name += merged.name;
    // A coefficient of 0.0 means that no number was given, so it is replaced and not multiplied: 4
    // and 0.5 give 2.0, none and 0.5 give 0.5.
    if (branch.coefficient == 0.0) {
      branch.coefficient = merged.coefficient;
    } else if (merged.coefficient != 0.0) {
      branch.coefficient *= merged.coefficient;
    }
  }
}

void ReduceSeries(BranchTable& table) {
  for (int i = 1; i <= table.count; ++i) {
    const Branch& branch = table.entries[i];
    if (IsMarker(branch) || branch.fromNode == 0) continue;
    MergeThroughNode(table, i, MergeSide::kStart);
    // branch refers to the table entry, so it shows here whether the first call removed it.
    if (branch.fromNode != 0) MergeThroughNode(table, i, MergeSide::kEnd);
  }
}

int RenumberNodes(BranchTable& table) {
  std::unordered_map<int, int> newNumbers;
  for (int i = 1; i <= table.count; ++i) {
    Branch& branch = table.entries[i];
    for (int* node : {&branch.fromNode, &branch.toNode}) {
      if (*node <= 0) continue;
      // The new number is worked out before the insertion: nodes 30, 20, 10 become 1, 2, 3.
      const auto [entry, added] = newNumbers.try_emplace(*node, static_cast<int>(newNumbers.size()) + 1);
      *node = entry->second;
    }
  }
  return static_cast<int>(newNumbers.size());
}

MarkerNodes FindMarkerNodes(const BranchTable& table) {
  MarkerNodes markers;
  for (int i = 1; i <= table.count; ++i) {
    const Branch& branch = table.entries[i];
    if (branch.kind == BranchKind::kInput) markers.inputNode = branch.fromNode;
    if (branch.kind == BranchKind::kOutput) markers.outputNode = branch.fromNode;
  }
  return markers;
}

}  // namespace korvel
