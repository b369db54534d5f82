#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

struct NumberTextCase {
  double x;
  const char* text;
};

class NumberToTextTest : public testing::TestWithParam<NumberTextCase> {};

TEST_P(NumberToTextTest, WritesSignPositionAndDigits) {
  EXPECT_EQ(NumberToText(GetParam().x), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberToTextTest,
    testing::Values(NumberTextCase{0, " 0"}, NumberTextCase{-0.0, " 0"}, NumberTextCase{5, " 5"}, NumberTextCase{-5, "-5"},
                    NumberTextCase{12, " 12"}, NumberTextCase{0.5, " .5"}, NumberTextCase{-0.75, "-.75"},
                    NumberTextCase{1.0 / 3, " .3333333333333333"}, NumberTextCase{123.456, " 123.456"},
                    NumberTextCase{99999.9, " 99999.89999999999"}, NumberTextCase{0.1, " .1"},
                    NumberTextCase{0.05, " 5E-002"}, NumberTextCase{0.099, " 9.9E-002"},
                    NumberTextCase{1.5e20, " 1.5E+020"}, NumberTextCase{1e16, " 1E+016"}, NumberTextCase{1e100, " 1E+100"},
                    NumberTextCase{1e-10, " 1E-010"}, NumberTextCase{12345678901.5, " 12345678901.5"},
                    NumberTextCase{123456789012345, " 123456789012345"},
                    NumberTextCase{1.2345678901234568e-5, " 1.234567890123457E-005"},
                    // Whole numbers from 2^52 on go through the 16-digit rounding.
                    NumberTextCase{4503599627370496.0, " 4503599627370496"},
                    NumberTextCase{12345678901234567.0, " 1.234567890123457E+016"},
                    NumberTextCase{-2.5e-300, "-2.5E-300"}, NumberTextCase{1e300 * 10, " 1E+301"},
                    // Exact halves at the 17th digit go to the even neighbour.
                    NumberTextCase{2251799813685248.5, " 2251799813685248"},
                    NumberTextCase{2251799813685249.5, " 2251799813685250"}));

TEST(NumberToText, NonFiniteValuesReadBackAsZero) {
  EXPECT_EQ(TextToNumber(NumberToText(INFINITY)), 0.0);
  EXPECT_EQ(TextToNumber(NumberToText(-INFINITY)), 0.0);
  EXPECT_EQ(TextToNumber(NumberToText(NAN)), 0.0);
}

// A value written and read back keeps the digits shown: formatting the value read gives the
// same text. (Below 1E-290 the reading's exponent limit of 306 cuts in.)
TEST(NumberToText, RoundTripKeepsTheShownDigits) {
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-290, 300);
  for (int i = 0; i < 20000; ++i) {
    double x = mantissa(random) * std::pow(10.0, exponent(random));
    if (i % 2) x = -x;
    const std::string text = NumberToText(x);
    ASSERT_EQ(NumberToText(TextToNumber(text)), text) << x;
  }
}

}  // namespace
}  // namespace pellan
