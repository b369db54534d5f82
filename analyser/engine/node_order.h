#pragma once
// The order in which the memoised expansion takes the rows and columns of the node matrix:
// one that keeps the non-zero entries near the diagonal, so that few columns are open at any
// row and the minors stay few, whatever order the netlist's records gave the nodes.
#include <vector>

#include "analyser/graph/symbolic_matrix.h"
#include "analyser/terms/term_builder.h"

namespace korvel {

// The nodes 1 .. matrix.size in the order to expand them, of these the first that leaves the
// fewest columns open: the order from the output back to the input along the branches
// without a delay;
// the numbering itself (1, 2, ..); a reverse Cuthill-McKee order of the graph of the non-zero
// entries (taken both ways).
std::vector<int> ExpansionOrder(const SymbolicMatrix& matrix, const TermBuilder& builder);

// The order or its reverse, whichever runs more the way the numbering does: the searches
// along the walk's sequence, whose blocks are the lowest rows as numbered, then share most.
std::vector<int> AlongTheNumbering(std::vector<int> order);

// The work of the expansion along the rows in this order: the sum over the rows of 2 to the
// number of columns open after it (reached by a row before and by a row after).
double OpenColumnsCost(const SymbolicMatrix& matrix, const std::vector<int>& order);

}  // namespace korvel
