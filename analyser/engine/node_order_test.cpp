#include "analyser/engine/node_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "analyser/engine/engine_test_support.h"
#include "analyser/engine/first_appearance.h"
#include "analyser/engine/permutation_walk.h"
#include "analyser/engine/polynomial_expansion.h"
#include "analyser/engine/reference_walk.h"

namespace korvel {
namespace {

struct Member {
  std::string name;
  std::vector<std::string> lines;
};

// The netlist's records in another order: the nodes are numbered by their first appearance,
// so the graph is scattered over the matrix.
std::vector<std::string> Shuffled(std::vector<std::string> lines, unsigned seed) {
  std::mt19937 random(seed);
  std::shuffle(lines.begin(), lines.end(), random);
  return lines;
}

struct Expanded {
  ExpansionStatus status = ExpansionStatus::kDone;
  long minors = 0;
  std::vector<std::pair<std::string, double>> slots;  // in the table's order
};

// The memoised expansion of one polynomial (the walk given no budget).
Expanded ByMinors(const PreparedNetlist& netlist, const PolynomialOfNetlist& polynomial) {
  ExpansionChoice minorsOnly;
  minorsOnly.walkBudget = 0;
  minorsOnly.walkOrder = kWalkOrderEverywhere;
  SilentSink sink;
  TermTable table(kNoTermLimit);
  Expanded expanded;
  expanded.status = ExpandPolynomial(netlist.matrix, *netlist.builder, sink, polynomial.mode,
                                     polynomial.p, polynomial.q, polynomial.sign, minorsOnly,
                                     table)
                        .status;
  expanded.minors = sink.products;
  for (int t = 1; t < table.NextSlot(); ++t) {
    expanded.slots.emplace_back(table.Slot(t).key, table.Slot(t).value);
  }
  return expanded;
}

using Slots = std::vector<std::pair<std::string, double>>;

Slots Sorted(Slots slots) {
  std::sort(slots.begin(), slots.end());
  return slots;
}

// However the records are ordered, the memoised expansion meets about as many minors as for
// the netlist in order, and the same terms.
TEST(NodeOrderTest, ShuffledRecordsNeedAboutTheMinorsOfTheOrderedNetlist) {
  const std::vector<Member> members = {{"chain 30", Chain(30)},
                                       {"cascade 4", families::Cascade(4, true)},
                                       {"lattice 8", families::Lattice(8)},
                                       {"dense 6", Dense(6)}};
  for (const Member& member : members) {
    const auto ordered = Prepare(member.lines);
    ASSERT_NE(ordered, nullptr) << member.name;
    const std::vector<PolynomialOfNetlist> orderedPolynomials = BothPolynomials(*ordered);
    for (unsigned seed = 1; seed <= 5; ++seed) {
      const auto shuffled = Prepare(Shuffled(member.lines, seed));
      ASSERT_NE(shuffled, nullptr) << member.name;
      const std::vector<PolynomialOfNetlist> polynomials = BothPolynomials(*shuffled);
      for (std::size_t k = 0; k < polynomials.size(); ++k) {
        SCOPED_TRACE(member.name + ", shuffle " + std::to_string(seed) + ", polynomial " +
                     std::to_string(k));
        const Expanded expected = ByMinors(*ordered, orderedPolynomials[k]);
        const Expanded got = ByMinors(*shuffled, polynomials[k]);
        ASSERT_EQ(got.status, ExpansionStatus::kDone);
        EXPECT_LE(got.minors, 2 * expected.minors + 10);
        EXPECT_EQ(Sorted(got.slots), Sorted(expected.slots));
      }
    }
  }
}

// The terms come in the order of their first appearance in the walk over the shuffled
// numbering, exactly as the reference walk puts them (every value here is a whole number),
// where no sum vanished in the walk and left its slot to a later key.
TEST(NodeOrderTest, ShuffledRecordsGiveTheReferenceWalksTermsInItsOrder) {
  const std::vector<Member> members = {{"chain 16", Chain(16)},
                                       {"chain of distinct symbols 12", Chain(12, false)},
                                       {"cascade 3", families::Cascade(3, true)},
                                       {"lattice 5", families::Lattice(5)},
                                       {"dense 5", Dense(5)}};
  int reordered = 0;
  int compared = 0;
  for (const Member& member : members) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
      const auto netlist = Prepare(Shuffled(member.lines, seed));
      ASSERT_NE(netlist, nullptr) << member.name;
      std::vector<int> numbering(netlist->matrix.size);
      std::iota(numbering.begin(), numbering.end(), 1);
      reordered += ExpansionOrder(netlist->matrix, *netlist->builder) != numbering;
      for (const PolynomialOfNetlist& polynomial : BothPolynomials(*netlist)) {
        SCOPED_TRACE(member.name + ", shuffle " + std::to_string(seed));
        SilentSink sink;
        const MinorEntries entries(netlist->matrix, *netlist->builder, polynomial.p, polynomial.q);
        PermutationWalk walk(entries, *netlist->builder, sink, polynomial.mode);
        TermTable walked(kNoTermLimit);
        ASSERT_EQ(walk.Expand(polynomial.sign, walked, UINT64_MAX), ExpansionStatus::kDone);
        if (walk.AnyFreed()) continue;
        ++compared;
        TermTable reference(kNoTermLimit);
        ASSERT_TRUE(Expansion(netlist->matrix, *netlist->builder, reference, sink, polynomial.mode)
                        .ExpandCofactor(polynomial.p, polynomial.q, polynomial.sign));
        std::vector<std::pair<std::string, double>> expected;
        for (int t = 1; t < reference.NextSlot(); ++t) {
          if (reference.Slot(t).value != 0.0) {
            expected.emplace_back(reference.Slot(t).key, reference.Slot(t).value);
          }
        }
        const Expanded got = ByMinors(*netlist, polynomial);
        ASSERT_EQ(got.status, ExpansionStatus::kDone);
        EXPECT_EQ(got.slots, expected);
      }
    }
  }
  // Most shuffles are expanded in the banded order, not their own.
  EXPECT_GT(reordered, 20);
  EXPECT_GT(compared, 50);
}

// The search for the order of first appearance walks the shuffled numbering, but finds the
// keys each block reaches in the banded order: within limits its own numbering exceeds.
TEST(NodeOrderTest, FirstAppearanceOfAShuffledChainFitsInSmallLimits) {
  const AppearanceLimits limits{200'000, 200'000};
  const auto ordered = Prepare(Chain(40));
  ASSERT_NE(ordered, nullptr);
  const MinorEntries orderedEntries(ordered->matrix, *ordered->builder, 0, 0);
  const auto expected = FirstAppearanceOrder(orderedEntries, orderedEntries, limits);
  ASSERT_TRUE(expected.has_value());
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const auto shuffled = Prepare(Shuffled(Chain(40), seed));
    ASSERT_NE(shuffled, nullptr);
    const MinorEntries entries(shuffled->matrix, *shuffled->builder, 0, 0);
    const MinorEntries banded(shuffled->matrix, *shuffled->builder, 0, 0,
                              ExpansionOrder(shuffled->matrix, *shuffled->builder));
    EXPECT_FALSE(FirstAppearanceOrder(entries, entries, limits).has_value()) << seed;
    const auto order = FirstAppearanceOrder(entries, banded, limits);
    ASSERT_TRUE(order.has_value()) << seed;
    // One symbol: the keys are the powers of A z^-1, met in the same order either way.
    EXPECT_EQ(*order, *expected) << seed;
  }
}

// The walk over a shuffled numbering passes over the blocks that hold no product: it fits
// the budget the netlist in order fits, and leaves the table exactly as the reference walk
// through every block does.
TEST(NodeOrderTest, WalkOverAShuffledNumberingFitsTheBudgetOfTheOrderedOne) {
  const std::vector<std::string> lattice = families::Lattice(12);
  for (unsigned seed = 0; seed <= 3; ++seed) {
    const auto netlist = Prepare(seed == 0 ? lattice : Shuffled(lattice, seed));
    ASSERT_NE(netlist, nullptr);
    for (const PolynomialOfNetlist& polynomial : BothPolynomials(*netlist)) {
      SCOPED_TRACE("shuffle " + std::to_string(seed));
      const MinorEntries entries(netlist->matrix, *netlist->builder, polynomial.p, polynomial.q);
      const MinorEntries banded(netlist->matrix, *netlist->builder, polynomial.p, polynomial.q,
                                ExpansionOrder(netlist->matrix, *netlist->builder));
      SilentSink sink;
      TermTable everyBlock(kNoTermLimit);
      ASSERT_TRUE(Expansion(netlist->matrix, *netlist->builder, everyBlock, sink, polynomial.mode)
                      .ExpandCofactor(polynomial.p, polynomial.q, polynomial.sign));
      TermTable withinBudget(kNoTermLimit);
      ASSERT_EQ(PermutationWalk(entries, *netlist->builder, sink, polynomial.mode,
                                kMaxPartialProducts, &banded)
                    .Expand(polynomial.sign, withinBudget, kWalkBudget),
                ExpansionStatus::kDone);
      ASSERT_EQ(withinBudget.NextSlot(), everyBlock.NextSlot());
      for (int t = 1; t < everyBlock.NextSlot(); ++t) {
        EXPECT_EQ(withinBudget.Slot(t).key, everyBlock.Slot(t).key) << t;
        EXPECT_EQ(withinBudget.Slot(t).value, everyBlock.Slot(t).value) << t;
      }
    }
  }
}

// Where the columns leave the choice open, the rows are taken from the output back to the
// input, whatever the numbering. The markers first number the output node second, so the
// numbering of the chain in order is not the graph's.
TEST(NodeOrderTest, ExpandsFromTheOutputBackToTheInput) {
  std::vector<std::string> markersLast = Chain(20);
  std::rotate(markersLast.begin(), markersLast.begin() + 2, markersLast.end());
  const auto along = Prepare(markersLast);
  ASSERT_NE(along, nullptr);
  std::vector<int> numbering(along->matrix.size);
  std::iota(numbering.begin(), numbering.end(), 1);
  const std::vector<int> backwards(numbering.rbegin(), numbering.rend());
  EXPECT_EQ(ExpansionOrder(along->matrix, *along->builder), backwards);

  const auto markersFirst = Prepare(Chain(20));
  ASSERT_NE(markersFirst, nullptr);
  std::vector<int> expected = {2};  // the output, then back along the chain to node 1
  for (int node = 20; node >= 3; --node) expected.push_back(node);
  expected.push_back(1);
  const std::vector<int> order = ExpansionOrder(markersFirst->matrix, *markersFirst->builder);
  EXPECT_EQ(order, expected);
  EXPECT_LT(OpenColumnsCost(markersFirst->matrix, order),
            OpenColumnsCost(markersFirst->matrix, numbering));
  // The searches along the walk take it the way the numbering runs.
  EXPECT_EQ(AlongTheNumbering(order), std::vector<int>(expected.rbegin(), expected.rend()));
}

}  // namespace
}  // namespace korvel
