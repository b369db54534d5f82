/*
 * Builds the node matrix as text entries, with a square table of indexes apart from the entries
 * themselves. BuildMatrix clears the matrix, sets the diagonal, appends a reference for each
 * branch taking part, and adds parentheses last, since several records may share a place.
 */
#include "analyser/graph/symbolic_matrix.h"

#include <algorithm>

namespace korvel {

const MatrixEntry SymbolicMatrix::kZero;

MatrixEntry& SymbolicMatrix::At(int row, int column) {
  if (row >= stride || column >= stride) {
    // Room for the rows and columns asked for, the kept entries where they were.
    const int grown = std::max(row, column) + 1;
    std::vector<std::int32_t> moved(static_cast<std::size_t>(grown) * grown, -1);
    for (int r = 0; r < stride; ++r) {
      std::copy_n(slots.begin() + static_cast<std::size_t>(r) * stride, stride,
                  moved.begin() + static_cast<std::size_t>(r) * grown);
    }
    // Only the indexes move when the table grows; the entries stay in the deque, so references to
    // them remain valid.
    slots.swap(moved);
    stride = grown;
  }
  std::int32_t& slot = slots[static_cast<std::size_t>(row) * stride + column];
  if (slot < 0) {
    slot = static_cast<std::int32_t>(kept.size());
    kept.emplace_back();
  }
  return kept[slot];
}

void SymbolicMatrix::Clear(int nodes) {
  size = nodes;
  stride = nodes + 1;
  slots.assign(static_cast<std::size_t>(stride) * stride, -1);
  kept.clear();
}

void BuildMatrix(const BranchTable& table, int nodeCount, SymbolicMatrix& matrix) {
  matrix.Clear(nodeCount);
  for (int node = 1; node <= nodeCount; ++node) matrix.At(node, node) = {"+0 ", true};
  for (int b = 1; b <= table.count; ++b) {
    const Branch& branch = table.entries[b];
    if (IsMarker(branch) || branch.fromNode == 0 || branch.toNode == 0) continue;
    MatrixEntry& entry = matrix.At(branch.toNode, branch.fromNode);
    entry.text += "-" + std::to_string(b) + " ";
    entry.nonZero = true;
  }
  const SymbolicMatrix& built = matrix;
  for (int row = 1; row <= nodeCount; ++row) {
    for (int column = 1; column <= nodeCount; ++column) {
      if (built.At(row, column).text.empty()) continue;  // not kept: asking would keep it
      std::string& text = matrix.At(row, column).text;
      // The search starts at 2 to pass over the leading sign: "-3 " has no further sign and stays
      // bare, while "+0 -5 " has one at position 3 and becomes "(+0 -5 )".
      if (text.size() > 2 && text.find_first_of("+-", 2) != std::string::npos) {
        text = "(" + text + ")";
      }
    }
  }
}

}  // namespace korvel
