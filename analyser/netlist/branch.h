#pragma once
// The branch records of a netlist: one per record line, record number = table index.
#include <string>
#include <vector>

namespace korvel {

// Decided by the first character of the record name as read (after upper-casing).
enum class BranchKind { kInput, kOutput, kDelay, kTransmittance };

struct Branch {
  // Keyword or coefficient symbol; after normalisation upper case and ending in one blank,
  // after series reduction possibly several words (A D ).
  std::string name;
  int fromNode = 0;  // 0: removed or not taking part
  int toNode = 0;
  double coefficient = 0.0;  // 0.0: no numeric factor
  bool available = false;    // the delay-free loop search only
  BranchKind kind = BranchKind::kTransmittance;
};

constexpr int kMaxRecords = 200;

struct BranchTable {
  BranchTable() { entries[0].coefficient = 1.0; }
  // Entry 0 is the unit branch the diagonal of the matrix refers to: no name, factor 1.
  // Room for the original 200 records; the reader adds more when a netlist has them.
  std::vector<Branch> entries = std::vector<Branch>(kMaxRecords + 1);
  int count = 0;  // records 1 .. count
};

inline bool IsMarker(const Branch& branch) {
  return branch.kind == BranchKind::kInput || branch.kind == BranchKind::kOutput;
}

}  // namespace korvel
