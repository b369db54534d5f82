#pragma once
// The node matrix I - T whose entries refer to branches by their record numbers.
#include <array>
#include <string>

#include "analyser/branch.h"

namespace korvel {

constexpr int kMaxNodes = 50;

struct MatrixEntry {
  // Signed record references, each "+" or "-", the record number and one blank; with more
  // than one reference enclosed in parentheses: (+0 -5 ). Empty: zero.
  std::string text;
  bool nonZero = false;
};

struct SymbolicMatrix {
  int size = 0;
  // Rows and columns 1 .. size; index 0 is unused.
  std::array<std::array<MatrixEntry, kMaxNodes + 1>, kMaxNodes + 1> entries;

  MatrixEntry& At(int row, int column) { return entries[row][column]; }
  const MatrixEntry& At(int row, int column) const { return entries[row][column]; }
};

// The diagonal holds the unit branch "+0 "; a branch from node p to node q adds minus its
// record to row q, column p. nodeCount must not exceed kMaxNodes.
void BuildMatrix(const BranchTable& table, int nodeCount, SymbolicMatrix& matrix);

}  // namespace korvel
