/*
 * Checks the rounding and the word fitting of fixed-point values against small tables worked out
 * by hand. Each row is run through every mode of the function under test, so a row shows side by
 * side where the modes part.
 */
#include "analyser/simulate/fixed_point.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace korvel {
namespace {

TEST(RoundShift, EachModeOnHalvesAndOthersOfBothSigns) {
  struct Case {
    // With shift 2 the remainder can be a quarter, a half or three quarters, so values below, on
    // and above the half all occur.
    Wide value;  // in quarters: shift 2
    Wide nearest, truncate, convergent;
  };
  const Case cases[] = {
      {5, 1, 1, 1},       // 1.25
      {6, 2, 1, 2},       // 1.5
      {10, 3, 2, 2},      // 2.5: convergent to the even 2
      {7, 2, 1, 2},       // 1.75
      {-5, -1, -1, -1},   // -1.25
      {-6, -2, -1, -2},   // -1.5
      {-10, -3, -2, -2},  // -2.5
      {-7, -2, -1, -2},   // -1.75
      {-2, -1, 0, 0},     // -0.5: toward zero, and to the even 0
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<long>(c.value));
    EXPECT_EQ(RoundShift(c.value, 2, Rounding::kNearest), c.nearest);
    EXPECT_EQ(RoundShift(c.value, 2, Rounding::kTruncate), c.truncate);
    EXPECT_EQ(RoundShift(c.value, 2, Rounding::kConvergent), c.convergent);
  }
  // A shift of 0 leaves nothing to round and returns the value as it is.
  EXPECT_EQ(RoundShift(-7, 0, Rounding::kTruncate), -7);
}

TEST(IntoWord, WrapsAndSaturatesOnlyWhatDoesNotFit) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    Wide value;
    int bits;
    std::int64_t wrapped, saturated;
    bool overflows;
  };
  // Wrapping keeps the low bits: 300 in 8 bits is 300 - 256 = 44, and -2^64 - 1 in 64 bits is -1.
  const Case cases[] = {
      {127, 8, 127, 127, false},
      {-128, 8, -128, -128, false},
      {128, 8, -128, 127, true},
      {-129, 8, 127, -128, true},
      {300, 8, 44, 127, true},
      {-300, 8, -44, -128, true},
      {1, 2, 1, 1, false},
      {2, 2, -2, 1, true},
      {Wide(kMax) + 1, 64, kMin, kMax, true},
      {-(Wide(1) << 64) - 1, 64, -1, kMin, true},
      {Wide(kMin), 64, kMin, kMin, false},
  };
  for (const Case& c : cases) {
    // The trace shows only the low 64 bits, so the row with kMax + 1 is labelled with kMin.
    SCOPED_TRACE(std::to_string(static_cast<long long>(c.value)) + " in " + std::to_string(c.bits));
    // IntoWord sets the flag but never clears it, so each call gets its own, starting at false.
    bool wrapOverflow = false;
    bool saturateOverflow = false;
    EXPECT_EQ(IntoWord(c.value, c.bits, Overflow::kWrap, wrapOverflow), c.wrapped);
    EXPECT_EQ(IntoWord(c.value, c.bits, Overflow::kSaturate, saturateOverflow), c.saturated);
    EXPECT_EQ(wrapOverflow, c.overflows);
    EXPECT_EQ(saturateOverflow, c.overflows);
  }
}

}  // namespace
}  // namespace korvel
