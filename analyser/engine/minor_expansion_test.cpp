#include "analyser/engine/minor_expansion.h"

#include <gtest/gtest.h>

#include "analyser/engine/engine_test_netlists.h"

namespace korvel {
namespace {

// Three sections of three parallel symbols in a row, closed by a delay back: 27 numerator terms
// and a denominator of 1 - (A3 + B3 + C3) z^-1.
std::vector<std::string> Sections() {
  std::vector<std::string> lines = {"IN 1", "OUT 4", "D 4 3"};
  for (int s = 1; s <= 3; ++s) {
    for (const char* symbol : {"C", "B", "A"}) {
      lines.push_back(std::string(symbol) + std::to_string(s) + " " + std::to_string(s) + " " +
                      std::to_string(s + 1));
    }
  }
  return lines;
}

TEST(MinorExpansionTest, TermsComeInAscendingOrderOfTheirKeys) {
  const auto netlist = Prepare(Sections());
  SilentSink sink;
  const MinorEntries entries(netlist->matrix, *netlist->builder, netlist->markers.inputNode,
                             netlist->markers.outputNode);
  TermTable table(kNoTermLimit);
  ASSERT_EQ(MinorExpansion(entries, *netlist->builder, sink, ExpansionMode::kNumerator)
                .Expand(netlist->NumeratorSign(), table),
            ExpansionStatus::kDone);
  ASSERT_EQ(table.NextSlot(), 28);
  EXPECT_EQ(table.Slot(1).key, "A1 A2 A3 ");
  for (int t = 2; t < table.NextSlot(); ++t) {
    EXPECT_LT(table.Slot(t - 1).key, table.Slot(t).key);
    EXPECT_EQ(table.Slot(t).value, 1.0);
  }
  EXPECT_GT(sink.products, 0);  // one count per minor computed
}

TEST(MinorExpansionTest, RefusesWhatWouldKeepTooManyMinorsOrTerms) {
  const auto netlist = Prepare(Sections());
  const MinorEntries entries(netlist->matrix, *netlist->builder, 0, 0);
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
  const std::vector<Case> cases = {
      {{"0.1", "0.2", "-0.3"}, true},
      {{"1E8", "1", "-1E8"}, false},
      {{"0.5", "-0.5"}, true},
      {{"1E-12"}, false},
  };
  for (const Case& c : cases) {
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
