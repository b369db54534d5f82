// Which path a polynomial takes, and that the choice does not vary between runs.
#include "analyser/engine/polynomial_expansion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "analyser/engine/engine_test_support.h"

namespace korvel {
namespace {

struct ExpandedDenominator {
  PolynomialOutcome outcome;
  std::map<std::string, double> terms;
};

ExpandedDenominator Denominator(const std::vector<std::string>& lines, const ExpansionChoice& choice) {
  const auto netlist = Prepare(lines);
  SilentSink sink;
  TermTable table(kNoTermLimit);
  ExpandedDenominator expanded;
  expanded.outcome = ExpandPolynomial(netlist->matrix, *netlist->builder, sink,
                                      ExpansionMode::kDenominator, 0, 0, 1.0, choice, table);
  expanded.terms = TermsOf(table);
  return expanded;
}

TEST(PolynomialExpansionTest, TheWalkWhileItFitsItsBudgetThenTheMinors) {
  struct Case {
    std::vector<std::string> lines;
    ExpansionPath path;
    bool walkToo;  // compare with the walk (too slow for the largest)
  };
  const std::vector<Case> cases = {
      {Chain(10), ExpansionPath::kWalk, true},     // 89 products
      {Dense(6), ExpansionPath::kWalk, true},      // 720 products
      {Chain(30), ExpansionPath::kMinors, true},   // 1.3e6 products
      {Chain(40), ExpansionPath::kMinors, false},  // 1.6e8 products
      {Dense(10), ExpansionPath::kMinors, false},  // 3.6e6 products
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    const ExpandedDenominator chosen = Denominator(c.lines, {});
    EXPECT_EQ(chosen.outcome.status, ExpansionStatus::kDone);
    EXPECT_EQ(chosen.outcome.path, c.path);
    ExpansionChoice walk;
    walk.walkAlways = true;
    if (!c.walkToo) continue;
    // Either path finds the same terms (integer values: exact).
    const ExpandedDenominator walked = Denominator(c.lines, walk);
    EXPECT_EQ(walked.outcome.path, ExpansionPath::kWalk);
    EXPECT_EQ(walked.terms, chosen.terms);
  }
}

TEST(PolynomialExpansionTest, ASmallBudgetHandsTheWalkOverToTheMinors) {
  // 3 nodes fully joined: 6 permutation products, one single product each.
  const std::vector<std::string> lines = Dense(3);
  for (const std::uint64_t budget : {0ull, 1ull, 5ull}) {
    ExpansionChoice choice;
    choice.walkBudget = budget;
    EXPECT_EQ(Denominator(lines, choice).outcome.path, ExpansionPath::kMinors) << budget;
  }
  ExpansionChoice ample;
  ample.walkBudget = 1000;
  EXPECT_EQ(Denominator(lines, ample).outcome.path, ExpansionPath::kWalk);
  ExpansionChoice minorsOnly;
  minorsOnly.walkBudget = 0;
  EXPECT_EQ(Denominator(lines, ample).terms, Denominator(lines, minorsOnly).terms);
}

// The memoised expansion puts the terms in the walk's order only within the reach it is
// given (by default the original's 199 terms and 50 nodes), else in the order of their keys.
TEST(PolynomialExpansionTest, BeyondTheWalkOrdersReachTermsComeInKeyOrder) {
  const auto netlist = Prepare(families::Cascade(3, true));
  ASSERT_NE(netlist, nullptr);
  const auto keysWith = [&](const ExpansionChoice& choice) {
    SilentSink sink;
    TermTable table(kNoTermLimit);
    EXPECT_EQ(ExpandPolynomial(netlist->matrix, *netlist->builder, sink,
                               ExpansionMode::kDenominator, 0, 0, 1.0, choice, table)
                  .status,
              ExpansionStatus::kDone);
    std::vector<std::string> keys;
    for (int t = 1; t < table.NextSlot(); ++t) {
      if (table.Slot(t).value != 0.0) keys.push_back(table.Slot(t).key);
    }
    return keys;
  };
  const auto byMinorsWithin = [&](std::size_t terms, int nodes) {
    ExpansionChoice choice;
    choice.walkBudget = 0;
    choice.walkOrder = {terms, nodes};
    return keysWith(choice);
  };
  ExpansionChoice walk;
  walk.walkAlways = true;
  const std::vector<std::string> walked = keysWith(walk);
  std::vector<std::string> sorted = walked;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_NE(sorted, walked);
  const int nodes = netlist->matrix.size;
  EXPECT_EQ(byMinorsWithin(walked.size(), nodes), walked);
  EXPECT_EQ(byMinorsWithin(walked.size() - 1, nodes), sorted);
  EXPECT_EQ(byMinorsWithin(walked.size(), nodes - 1), sorted);
  ExpansionChoice usual;
  usual.walkBudget = 0;
  EXPECT_EQ(keysWith(usual), walked.size() <= 199 ? walked : sorted);
}

}  // namespace
}  // namespace korvel
