/*
 * Checks the keys and values made from products of branches by filing each product in a term table
 * and reading the slot back. The first test gives every case a new table, so its term lands in
 * slot 1. The second files two orders of one product in the same table.
 */
#include "analyser/terms/term_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvel {
namespace {

BranchTable Branches(const std::vector<std::pair<std::string, double>>& records) {
  BranchTable table;
  for (const auto& [name, coefficient] : records) {
    // Counting up first leaves entry 0 as constructed, so records are numbered from 1 and a prefix
    // can name 0.
    Branch& branch = table.entries[++table.count];
    branch.name = name;
    branch.coefficient = coefficient;
  }
  return table;
}

TEST(TermBuilderTest, KeysAreSortedWordsAndValuesCarryTheCoefficients) {
  const BranchTable table =
      Branches({{"B ", 2.0}, {"A ", 0.0}, {"", 0.5}, {"A1 ", 0.0}, {"!R ", 0.0}, {"G D ", 0.0}});
  TermBuilder builder(table);
  struct Case {
    std::vector<int> prefix;
    double x;
    double sign;
    std::string key;
    double value;
  };
  const std::vector<Case> cases = {
      {{1, 2}, 1.0, 1.0, "A B ", 2.0},
      {{2, 1}, 1.0, 1.0, "A B ", 2.0},     // 2·A·B and 2·B·A: one key
      {{4, 2}, -1.0, 1.0, "A A1 ", -1.0},  // A sorts before A1: the blank is code 32
      {{4, 5}, 1.0, -1.0, "!R A1 ", -1.0}, // "!" sorts before letters and digits
      {{6, 6}, 1.0, 1.0, "D D G G ", 1.0},
      {{3, 0, 3}, -1.0, -1.0, "", 0.25},   // numeric and unit branches: a pure number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TermTable terms;
    ASSERT_TRUE(builder.AddTerm(terms, c.prefix, c.x, c.sign));
    EXPECT_EQ(terms.Slot(1).key, c.key);
    EXPECT_EQ(terms.Slot(1).value, c.value);
  }
}

TEST(TermBuilderTest, EqualProductsInAnyOrderCollectInOneSlot) {
  const BranchTable table = Branches({{"B ", 2.0}, {"A ", 0.0}});
  TermBuilder builder(table);
  TermTable terms;
  ASSERT_TRUE(builder.AddTerm(terms, std::vector<int>{1, 2}, 1.0, 1.0));
  ASSERT_TRUE(builder.AddTerm(terms, std::vector<int>{2, 1}, 1.0, 1.0));
  EXPECT_EQ(terms.NextSlot(), 2);
  // A's coefficient of 0.0 is skipped, not multiplied in, so each product adds 2.0.
  EXPECT_EQ(terms.Slot(1).value, 4.0);
}

}  // namespace
}  // namespace korvel
