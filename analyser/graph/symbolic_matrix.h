#pragma once
// The node matrix I - T whose entries refer to branches by their record numbers.
#include <cstdint>
#include <deque>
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

// Only the entries that were set are kept: a graph of 1,000 nodes has some 3,000 of its
// million places filled, which cost four bytes each.
struct SymbolicMatrix {
  int size = 0;

  // Rows and columns 1 .. size. The entry to set; a zero entry is kept where none was. A
  // reference stays valid while others are made.
  MatrixEntry& At(int row, int column);
  // A zero entry where none is kept.
  const MatrixEntry& At(int row, int column) const {
    if (row >= stride || column >= stride) return kZero;
    const std::int32_t slot = slots[static_cast<std::size_t>(row) * stride + column];
    return slot < 0 ? kZero : kept[slot];
  }
  // Rows and columns 1 .. nodes, every entry zero.
  void Clear(int nodes);

 private:
  static const MatrixEntry kZero;
  int stride = 0;                    // rows and columns held, 0 .. stride - 1
  std::vector<std::int32_t> slots;   // by row * stride + column: the place in kept, or -1
  std::deque<MatrixEntry> kept;
};

// The diagonal holds the unit branch "+0 "; a branch from node p to node q adds minus its
// record to row q, column p.
void BuildMatrix(const BranchTable& table, int nodeCount, SymbolicMatrix& matrix);

}  // namespace korvel
