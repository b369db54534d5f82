#pragma once
// The node matrix I - T whose entries refer to branches by their record numbers.
#include <string>
#include <vector>

#include "analyser/netlist/branch.h"

namespace korvel {

constexpr int kMaxNodes = 50;  // the original bound of the graph after series reduction

struct MatrixEntry {
  // Signed record references, each "+" or "-", the record number and one blank; with more
  // than one reference enclosed in parentheses: (+0 -5 ). Empty: zero.
  std::string text;
  bool nonZero = false;
};

struct SymbolicMatrix {
  int size = 0;
  // Rows and columns 1 .. size; index 0 is unused. Room for the original 50 nodes;
  // BuildMatrix makes more when the graph has them.
  std::vector<std::vector<MatrixEntry>> entries = std::vector<std::vector<MatrixEntry>>(
      kMaxNodes + 1, std::vector<MatrixEntry>(kMaxNodes + 1));

  MatrixEntry& At(int row, int column) { return entries[row][column]; }
  const MatrixEntry& At(int row, int column) const { return entries[row][column]; }
};

// The diagonal holds the unit branch "+0 "; a branch from node p to node q adds minus its
// record to row q, column p.
void BuildMatrix(const BranchTable& table, int nodeCount, SymbolicMatrix& matrix);

}  // namespace korvel
