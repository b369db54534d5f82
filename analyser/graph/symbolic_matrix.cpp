#include "analyser/graph/symbolic_matrix.h"

namespace korvel {

void BuildMatrix(const BranchTable& table, int nodeCount, SymbolicMatrix& matrix) {
  matrix.size = nodeCount;
  if (static_cast<int>(matrix.entries.size()) <= nodeCount) {
    matrix.entries.assign(nodeCount + 1, std::vector<MatrixEntry>(nodeCount + 1));
  }
  for (int row = 1; row <= nodeCount; ++row) {
    for (int column = 1; column <= nodeCount; ++column) {
      const bool diagonal = row == column;
      matrix.At(row, column) = {diagonal ? "+0 " : "", diagonal};
    }
  }
  for (int b = 1; b <= table.count; ++b) {
    const Branch& branch = table.entries[b];
    if (IsMarker(branch) || branch.fromNode == 0 || branch.toNode == 0) continue;
    MatrixEntry& entry = matrix.At(branch.toNode, branch.fromNode);
    entry.text += "-" + std::to_string(b) + " ";
    entry.nonZero = true;
  }
  for (int row = 1; row <= nodeCount; ++row) {
    for (int column = 1; column <= nodeCount; ++column) {
      std::string& text = matrix.At(row, column).text;
      if (text.size() > 2 && text.find_first_of("+-", 2) != std::string::npos) {
        text = "(" + text + ")";
      }
    }
  }
}

}  // namespace korvel
