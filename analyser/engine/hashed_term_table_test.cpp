#include "analyser/engine/hashed_term_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace korvel {
namespace {

// Random sequences of additions to a few keys, many cancelling and some only nearly: the
// hashed table must end slot for slot as the term table does, and refuse the same key.
TEST(HashedTermTableTest, CollectsSlotForSlotAsTheTermTable) {
  std::mt19937 random(5);
  const std::vector<double> values = {1.0, -1.0, 2.0, 0.5, -0.5, -1.0 + 1e-12, 3.0, 0.0};
  for (int run = 0; run < 500; ++run) {
    const int limit = run % 3 == 0 ? 4 : kNoTermLimit;
    TermTable expected(limit);
    HashedTermTable got(limit);
    const int keys = std::uniform_int_distribution<int>(1, 9)(random);
    for (int step = 0; step < 40; ++step) {
      const int key = std::uniform_int_distribution<int>(0, keys - 1)(random);
      const double value = values[std::uniform_int_distribution<int>(0, 7)(random)];
      const std::string text = key == 0 ? "" : "K" + std::to_string(key) + " ";
      const bool accepted = expected.Collect(text, value);
      ASSERT_EQ(got.Collect(HashOfWord(key), value, [&] { return text; }), accepted) << step;
    }
    TermTable assigned(limit);
    assigned.Assign(got.TakeSlots());
    ASSERT_EQ(assigned.NextSlot(), expected.NextSlot());
    for (int t = 1; t < expected.NextSlot(); ++t) {
      EXPECT_EQ(assigned.Slot(t).value, expected.Slot(t).value) << t;
      if (expected.Slot(t).value != 0.0) {
        EXPECT_EQ(assigned.Slot(t).key, expected.Slot(t).key);
      }
    }
    // The assigned table goes on by the same rules.
    EXPECT_EQ(assigned.Collect("NEW ", 1.0), expected.Collect("NEW ", 1.0));
    EXPECT_EQ(assigned.NextSlot(), expected.NextSlot());
  }
}

}  // namespace
}  // namespace korvel
