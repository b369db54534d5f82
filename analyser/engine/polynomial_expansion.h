#pragma once
// One polynomial of H(z) into the term table, by the path its size calls for: the permutation
// walk while it stays within a budget of steps; beyond it the memoised minor expansion. Both
// give the terms in the order of the first appearance of their keys (the minors fall back to
// the order of the key texts where that order is beyond their search), except where a sum
// vanished in the walk and a later key took its slot. The measure is a count of steps, not a
// time, so a netlist always takes the same path and prints the same text.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "analyser/engine/expansion_status.h"
#include "analyser/graph/symbolic_matrix.h"
#include "analyser/netlist/netlist_file.h"
#include "analyser/terms/term_builder.h"
#include "analyser/terms/term_table.h"
#include "analyser/text/text_sink.h"

namespace korvel {

// Exchanges plus single products: a few hundredths of a second of walking.
constexpr std::uint64_t kWalkBudget = 1'000'000;

enum class ExpansionPath { kWalk, kMinors };

// Where the memoised expansion puts the terms in the walk's order of first appearance: for a
// polynomial of at most `terms` terms from a graph of at most `nodes` nodes. The default is
// what the original analysed (its text stays the original's); beyond it the terms print in
// key order, at the cost of the expansion alone.
struct WalkOrderReach {
  std::size_t terms = kOriginalBounds.terms;
  int nodes = kOriginalBounds.nodes;
};
constexpr WalkOrderReach kWalkOrderEverywhere = {SIZE_MAX, INT_MAX};

struct ExpansionChoice {
  bool walkAlways = false;  // the walk however long it takes (the original's term order)
  std::uint64_t walkBudget = kWalkBudget;  // 0: always the memoised expansion
  WalkOrderReach walkOrder;
};

struct PolynomialOutcome {
  ExpansionStatus status = ExpansionStatus::kDone;
  ExpansionPath path = ExpansionPath::kWalk;
};

// The determinant of the matrix without row p and column q (node numbers; 0 and 0 for the
// whole matrix) times sign, collected into table (which is emptied first). The matrix is
// not changed.
PolynomialOutcome ExpandPolynomial(const SymbolicMatrix& matrix, const TermBuilder& builder,
                                   TextSink& sink, ExpansionMode mode, int p, int q, double sign,
                                   const ExpansionChoice& choice, TermTable& table);

}  // namespace korvel
