#pragma once
// Preparing the branch graph for the matrix: names, series reduction, dense node numbers
// and the input and output nodes.
#include "analyser/netlist/branch.h"

namespace korvel {

// Upper-cases a-z, ends every name with one blank and marks every record available for the
// loop search. A delay is named "D " whatever its record said, since every D of a term
// counts as one z^-1 and any other letter of the name would turn into a symbol.
void NormaliseNames(BranchTable& table);

// A numeric branch drops its name (only its number counts); a delay keeps its z^-1 and
// carries the number as its factor. Markers name their node on both sides.
void ApplyNumericNamesAndMarkers(BranchTable& table);

enum class MergeSide { kStart, kEnd };

// Removes branch i when it alone leaves its from-node (kStart) or alone enters its to-node
// (kEnd), handing its name and factor on to the branches that met it there.
void MergeThroughNode(BranchTable& table, int i, MergeSide side);

// One pass over the records in order.
void ReduceSeries(BranchTable& table);

// Numbers the nodes 1 .. n in order of first appearance (from-node before to-node of the same
// record); 0 stays 0. Returns n.
int RenumberNodes(BranchTable& table);

struct MarkerNodes {
  int inputNode = 0;  // 0: none
  int outputNode = 0;
};

// With several input or output records the last one counts.
MarkerNodes FindMarkerNodes(const BranchTable& table);

}  // namespace korvel
