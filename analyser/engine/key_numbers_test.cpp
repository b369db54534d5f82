#include "analyser/engine/key_numbers.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

namespace korvel {
namespace {

// Numbers in order of first request, the same number for a hash asked again, through many
// growths of the table and with hashes that share their low bits.
TEST(KeyNumbersTest, NumbersHashesInOrderOfFirstRequest) {
  std::mt19937_64 random(3);
  for (const bool sharedLowBits : {false, true}) {
    KeyNumbers numbers;
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> expected;
    for (int step = 0; step < 20000; ++step) {
      const std::uint64_t pick = random() % 5000;
      const WordHash hash = sharedLowBits ? WordHash{pick << 20, pick} : HashOfWord(static_cast<int>(pick));
      const auto [found, inserted] =
          expected.try_emplace({hash.first, hash.second}, static_cast<int>(expected.size()));
      ASSERT_EQ(numbers.NumberOf(hash), found->second) << step;
    }
    EXPECT_EQ(numbers.Count(), static_cast<int>(expected.size()));
  }
}

}  // namespace
}  // namespace korvel
