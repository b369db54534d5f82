#include "analyser/terms/term_table.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(TermTableTest, EqualKeysAddAndVanishingSumsFreeTheLowestSlot) {
  TermTable table;
  table.Clear();
  ASSERT_TRUE(table.Collect("A D ", 1.0));
  ASSERT_TRUE(table.Collect("B ", 2.0));
  ASSERT_TRUE(table.Collect("A D ", -1.0));  // frees slot 1
  EXPECT_EQ(table.Slot(1).value, 0.0);
  ASSERT_TRUE(table.Collect("C ", 5.0));  // goes into the freed slot, ahead of B
  EXPECT_EQ(table.Slot(1).key, "C ");
  EXPECT_EQ(table.NextSlot(), 3);
  ASSERT_TRUE(table.Collect("B ", 2.0));
  EXPECT_EQ(table.Slot(2).value, 4.0);
  table.StoreEndMark();
  EXPECT_EQ(table.Slot(3).value, 1.0);
}

TEST(TermTableTest, ToleranceIsRelativeToTheValueAdded) {
  struct Case {
    double first;
    double second;
    bool vanishes;
  };
  const std::vector<Case> cases = {
      {1.0, -1.0 + 1e-12, true},   // within 1e-10 of the value added: zero
      {1.0, -1.0 + 1e-8, false},   // outside: kept
      {1e-20, 1e6, false},         // a small slot value does not count against a large one
      {1e6, -1e6 + 1e-5, true},    // 1e-5 is below 1e-10 of 1e6
      {1e-5, -1e-5 + 1e-12, false},
  };
  for (const Case& c : cases) {
    TermTable table;
    ASSERT_TRUE(table.Collect("", c.first));
    ASSERT_TRUE(table.Collect("", c.second));
    EXPECT_EQ(table.Slot(1).value, c.vanishes ? 0.0 : c.first + c.second);
  }
}

TEST(TermTableTest, HoldsAtMost199TermsButReusesFreedSlots) {
  TermTable table;
  for (int t = 1; t <= 199; ++t) ASSERT_TRUE(table.Collect(std::to_string(t) + " ", 1.0));
  EXPECT_EQ(table.NextSlot(), 200);
  EXPECT_FALSE(table.Collect("NEW ", 1.0));
  EXPECT_EQ(table.NextSlot(), 200);
  EXPECT_TRUE(table.Collect("5 ", 1.0));  // an existing key still adds
  EXPECT_TRUE(table.Collect("7 ", -1.0));
  EXPECT_TRUE(table.Collect("NEW ", 1.0));
  EXPECT_EQ(table.Slot(7).key, "NEW ");
}

// Without a limit the table grows, and finds each key and the lowest free slot as before.
TEST(TermTableTest, WithoutALimitGrowsAndKeepsTheSlotRules) {
  TermTable table(kNoTermLimit);
  constexpr int kTerms = 5000;
  for (int t = 1; t <= kTerms; ++t) ASSERT_TRUE(table.Collect(std::to_string(t) + " ", 1.0));
  EXPECT_EQ(table.NextSlot(), kTerms + 1);
  ASSERT_TRUE(table.Collect("4000 ", -1.0));  // frees slot 4000
  ASSERT_TRUE(table.Collect("17 ", -1.0));    // frees slot 17
  ASSERT_TRUE(table.Collect("2500 ", 2.0));
  EXPECT_EQ(table.Slot(2500).value, 3.0);
  ASSERT_TRUE(table.Collect("NEW ", 1.0));
  ASSERT_TRUE(table.Collect("NEWER ", 1.0));
  EXPECT_EQ(table.Slot(17).key, "NEW ");
  EXPECT_EQ(table.Slot(4000).key, "NEWER ");
  EXPECT_EQ(table.NextSlot(), kTerms + 1);
  table.StoreEndMark();
  EXPECT_EQ(table.Slot(kTerms + 1).value, 1.0);
  table.Clear();
  ASSERT_TRUE(table.Collect("17 ", 1.0));  // Clear forgets every key
  EXPECT_EQ(table.Slot(1).key, "17 ");
}

}  // namespace
}  // namespace korvel
