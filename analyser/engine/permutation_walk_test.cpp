// The walk's kept products of the rows above against multiplying every single product out
// alone (a level limit of one product): the same table slot for slot, the same refusal.
#include "analyser/engine/permutation_walk.h"

#include <gtest/gtest.h>

#include <random>

#include "analyser/engine/engine_test_support.h"

namespace korvel {
namespace {

struct Walked {
  ExpansionStatus status;
  TermTable table;
};

// A p of 0 asks for the whole determinant, whose first permutation carries sign 1.0; a minor takes
// the netlist's numerator sign. The step budget is UINT64_MAX so that a walk ends for another
// reason than kOverBudget, which would clear the table and leave nothing to compare.
Walked Walk(const PreparedNetlist& netlist, int p, int q, int termLimit, std::size_t levelLimit) {
  const MinorEntries entries(netlist.matrix, *netlist.builder, p, q);
  SilentSink sink;
  Walked walked{ExpansionStatus::kDone, TermTable(termLimit)};
  const double sign = p == 0 ? 1.0 : netlist.NumeratorSign();
  walked.status = PermutationWalk(entries, *netlist.builder, sink, ExpansionMode::kNumerator,
                                  levelLimit)
                      .Expand(sign, walked.table, UINT64_MAX);
  return walked;
}

TEST(PermutationWalkTest, KeptProductsCollectAsSingleProductsDo) {
  // Products that round, and sums that cancel exactly and nearly.
  const std::vector<std::string> numbers = {"0.1", "-0.3", "3",  "0.7",  "-1",   "1E-3",
                                            "2.5", "1",    "-1", "0.01", "1E-7", "-2.5"};
  std::mt19937 random(77);
  int compared = 0;
  for (int n = 0; n < 600; ++n) {
    const std::vector<std::string> lines = n % 10 == 0  ? RandomSections(random, numbers, 6, 7, 3)
                                           : n % 2 == 0 ? RandomSections(random, numbers)
                                                        : RandomNetlist(random, 7, numbers);
    const auto netlist = Prepare(lines);
    if (!netlist || netlist->markers.inputNode == 0 || netlist->markers.outputNode == 0) continue;
    for (const auto& [p, q] : {std::pair{0, 0}, std::pair{netlist->markers.inputNode,
                                                          netlist->markers.outputNode}}) {
      // The limit of 3 makes larger expansions stop with kTooManyTerms, so the refusal must come
      // at the same term on both sides.
      for (const int termLimit : {kNoTermLimit, 3}) {
        // With a limit of 1, Extend fails at a row of two factors, and ExpandProduct multiplies
        // out the rows below it.
        const Walked single = Walk(*netlist, p, q, termLimit, 1);
        // A limit of 4 mixes both ways: two rows of two factors are kept (2 * 2 = 4), a third
        // would make 8 and is expanded singly.
        for (const std::size_t levelLimit : {std::size_t{4}, kMaxPartialProducts}) {
          SCOPED_TRACE(::testing::Message() << "netlist " << n << " minor " << p << "," << q
                                            << " level limit " << levelLimit);
          const Walked kept = Walk(*netlist, p, q, termLimit, levelLimit);
          ASSERT_EQ(kept.status, single.status);
          ASSERT_EQ(kept.table.NextSlot(), single.table.NextSlot());
          for (int t = 1; t < single.table.NextSlot(); ++t) {
            // Exact equality, not a tolerance: a changed order of multiplications or additions
            // would round differently.
            ASSERT_EQ(kept.table.Slot(t).value, single.table.Slot(t).value) << "slot " << t;
            // A sum that vanished has freed its slot, so its key no longer counts.
            if (single.table.Slot(t).value != 0.0) {
              ASSERT_EQ(kept.table.Slot(t).key, single.table.Slot(t).key) << "slot " << t;
            }
          }
          ++compared;
        }
      }
    }
  }
  // Each usable netlist adds 2 * 2 * 2 = 8 comparisons, so at least 126 of the 600 must get past
  // the skip above.
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace korvel
