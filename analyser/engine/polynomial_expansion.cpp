#include "analyser/engine/polynomial_expansion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analyser/engine/minor_entries.h"
#include "analyser/engine/minor_expansion.h"
#include "analyser/engine/node_order.h"
#include "analyser/engine/permutation_walk.h"
#include "analyser/engine/product_count.h"

namespace korvel {
namespace {

// A dense graph has too many minors even to count; it is far beyond the walk's budget anyway.
constexpr std::size_t kMaxCountedMinors = 100'000;

}  // namespace

PolynomialOutcome ExpandPolynomial(const SymbolicMatrix& matrix, const TermBuilder& builder,
                                   TextSink& sink, ExpansionMode mode, int p, int q, double sign,
                                   const ExpansionChoice& choice, TermTable& table) {
  table.Clear();
  const MinorEntries entries(matrix, builder, p, q);
  // The walk and the order of its terms follow the numbering; the counting and the memoised
  // expansion, whose work depends on how many columns are open at a row, the banded order;
  // the walk's test for blocks without products and the searches along the walk's sequence
  // the same order, run the way the numbering runs.
  const std::vector<int> order = ExpansionOrder(matrix, builder);
  const MinorEntries banded(matrix, builder, p, q, order);
  const MinorEntries searched(matrix, builder, p, q, AlongTheNumbering(order));
  PolynomialOutcome outcome;
  const std::uint64_t budget = choice.walkAlways ? UINT64_MAX : choice.walkBudget;
  // Beyond the reach of the walk's order the walk has nothing to give that the minors do not
  // (a long chain's walk spends its whole budget on exchanges that find no product).
  const bool walkOrdered = matrix.size <= choice.walkOrder.nodes;
  // The count is cheap and spares the walk's budget where the single products alone exceed it;
  // the walk's own count of steps covers the exchanges that find no product.
  const bool mayWalk =
      choice.walkAlways ||
      (budget > 0 && walkOrdered &&
       CountSingleProducts(banded, budget, kMaxCountedMinors).has_value());
  outcome.status = mayWalk
                       ? PermutationWalk(entries, builder, sink, mode, kMaxPartialProducts, &searched)
                             .Expand(sign, table, budget)
                       : ExpansionStatus::kOverBudget;
  if (outcome.status == ExpansionStatus::kOverBudget) {
    // The counter then shows the minors computed, the work of the method that finishes.
    sink.RestartCount(mode);
    outcome.path = ExpansionPath::kMinors;
    MinorLimits limits;
    limits.walkOrderTerms = walkOrdered ? choice.walkOrder.terms : 0;
    outcome.status =
        MinorExpansion(entries, searched, banded, builder, sink, mode, limits).Expand(sign, table);
  }
  return outcome;
}

}  // namespace korvel
