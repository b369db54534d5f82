/*
 * Checks the expansion by minors against the permutation walk and against small results worked out
 * by hand. Netlist lines are prepared into a matrix and a term builder, MinorEntries picks the
 * entries for p and q, and MinorExpansion writes its terms into a TermTable that is then read back
 * by key and value. For random netlists the walk fills a second table from the same entries and
 * serves as the reference. Fixed netlists cover the limits and the sums that cancel.
 */
#include "analyser/engine/minor_expansion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "analyser/engine/engine_test_support.h"
#include "analyser/engine/permutation_walk.h"

namespace korvel {
namespace {

// Three sections of three parallel symbols in a row, closed by a delay back: 27 numerator terms
// and a denominator of 1 - (A3 + B3 + C3) z^-1.
std::vector<std::string> Sections() {
  std::vector<std::string> lines = {"IN 1", "OUT 4", "D 4 3"};
  for (int s = 1; s <= 3; ++s) {
    for (const char* symbol : {"C", "B", "A"}) {
      // Section s joins node s to node s + 1: for s = 1 and C the line is "C1 1 2".
      lines.push_back(std::string(symbol) + std::to_string(s) + " " + std::to_string(s) + " " +
                      std::to_string(s + 1));
    }
  }
  return lines;
}

// Where no sum vanishes on the way, the walk's slots are the keys in order of first
// appearance; the minors must put their terms in that order without walking.
TEST(MinorExpansionTest, TermsComeInTheOrderOfTheirFirstAppearance) {
  std::mt19937 random(404);
  // Sums of a few powers of two multiply and add without rounding here, so values can be compared
  // exactly although the two methods sum in different orders.
  const std::vector<std::string> dyadic = {"0.5", "-0.25", "2", "-1", "1.5"};
  int compared = 0;
  for (int n = 0; n < 3000; ++n) {
    const std::vector<std::string> lines =
        n % 3 == 0 ? RandomSections(random, dyadic) : RandomNetlist(random, 8, dyadic);
    const auto netlist = Prepare(lines);
    ASSERT_NE(netlist, nullptr);
    for (const bool numerator : {true, false}) {
      const int p = numerator ? netlist->markers.inputNode : 0;
      const int q = numerator ? netlist->markers.outputNode : 0;
      const ExpansionMode mode =
          numerator ? ExpansionMode::kNumerator : ExpansionMode::kDenominator;
      const MinorEntries entries(netlist->matrix, *netlist->builder, p, q);
      SilentSink sink;
      TermTable walked(kNoTermLimit);
      PermutationWalk walk(entries, *netlist->builder, sink, mode);
      // The largest budget lets the walk run to its end, as a reference must.
      ASSERT_EQ(walk.Expand(1.0, walked, UINT64_MAX), ExpansionStatus::kDone);
      // A slot freed by a vanished sum can go to a later key, and slot order then no longer tells
      // first appearance.
      if (walk.AnyFreed()) continue;
      TermTable expanded(kNoTermLimit);
      ASSERT_EQ(MinorExpansion(entries, *netlist->builder, sink, mode).Expand(1.0, expanded),
                ExpansionStatus::kDone);
      ASSERT_EQ(expanded.NextSlot(), walked.NextSlot());
      for (int t = 1; t < walked.NextSlot(); ++t) {
        ASSERT_EQ(expanded.Slot(t).key, walked.Slot(t).key) << t;
        ASSERT_EQ(expanded.Slot(t).value, walked.Slot(t).value) << t;
      }
      // Slots count from 1, so a next slot above 2 means at least two terms; a single term proves
      // nothing about order.
      compared += walked.NextSlot() > 2;
    }
  }
  // Guards against a pass in which nearly every polynomial was skipped or trivial.
  EXPECT_GT(compared, 1000);
}

TEST(MinorExpansionTest, RefusesWhatWouldKeepTooManyMinorsOrTerms) {
  const auto netlist = Prepare(Sections());
  const MinorEntries entries(netlist->matrix, *netlist->builder, 0, 0);
  // Each case makes one limit tight and leaves the other ample: two minors, then three terms where
  // the determinant alone has four.
  for (const MinorLimits limits : {MinorLimits{2, 1000}, MinorLimits{1000, 3}}) {
    SilentSink sink;
    TermTable table(kNoTermLimit);
    ASSERT_TRUE(table.Collect("OLD ", 1.0));
    EXPECT_EQ(MinorExpansion(entries, *netlist->builder, sink, ExpansionMode::kDenominator, limits)
                  .Expand(1.0, table),
              ExpansionStatus::kBeyondReach);
    EXPECT_EQ(table.Slot(1).key, "OLD ");  // left as it was
  }
  SilentSink sink;
  TermTable table(kNoTermLimit);
  EXPECT_EQ(MinorExpansion(entries, *netlist->builder, sink, ExpansionMode::kDenominator)
                .Expand(1.0, table),
            ExpansionStatus::kDone);
  EXPECT_EQ(TermsOf(table), (std::map<std::string, double>{
                                {"", 1.0}, {"A3 D ", -1.0}, {"B3 D ", -1.0}, {"C3 D ", -1.0}}));
}

// Sums that cancel only up to rounding (0.1 + 0.2 - 0.3) vanish; a small true value stays.
TEST(MinorExpansionTest, CancelledSumsVanishAndSmallValuesStay) {
  struct Case {
    std::vector<std::string> parallel;  // numeric branches from node 1 to node 2
    bool vanishes;
  };
  // In plain doubles 0.1 + 0.2 - 0.3 leaves about 5.6E-17 against magnitudes of 0.6, mere
  // rounding. 1E8 + 1 - 1E8 leaves 1 against 2E8, a small but real share, and a lone 1E-12 is all
  // of its own magnitude.
  const std::vector<Case> cases = {
      {{"0.1", "0.2", "-0.3"}, true},
      {{"1E8", "1", "-1E8"}, false},
      {{"0.5", "-0.5"}, true},
      {{"1E-12"}, false},
  };
  for (const Case& c : cases) {
    // The loop between nodes 2 and 3 touches the output, so the numerator is just the sum of the
    // parallel branches.
    std::vector<std::string> lines = {"IN 1", "OUT 2", "M 2 3 1", "M 3 2 1"};
    for (const std::string& value : c.parallel) lines.push_back("M 1 2 " + value);
    const auto netlist = Prepare(lines);
    const MinorEntries entries(netlist->matrix, *netlist->builder, netlist->markers.inputNode,
                               netlist->markers.outputNode);
    SilentSink sink;
    TermTable table(kNoTermLimit);
    ASSERT_EQ(MinorExpansion(entries, *netlist->builder, sink, ExpansionMode::kNumerator)
                  .Expand(netlist->NumeratorSign(), table),
              ExpansionStatus::kDone);
    EXPECT_EQ(TermsOf(table).empty(), c.vanishes) << c.parallel.front();
  }
}

}  // namespace
}  // namespace korvel
