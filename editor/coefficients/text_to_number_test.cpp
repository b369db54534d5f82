/*
 * Pins down which leading part of a text TextToNumber accepts and when it gives 0 instead. A table
 * covers signs, blanks, exponent letters and limits, and separate tests cover overflow and exact
 * rounding.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

struct TextNumberCase {
  const char* text;
  double value;
};

class TextToNumberTest : public testing::TestWithParam<TextNumberCase> {};

TEST_P(TextToNumberTest, ReadsTheLeadingNumber) {
  // Allows a difference of four units in the last place, so exact rounding has its own test below.
  EXPECT_DOUBLE_EQ(TextToNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Eighteen digits are read but nineteen give 0, leading zeros included. The exponent limit of 306
// applies after the decimals are counted: 1.5e-306 is 15 times 10^-307 and gives 0, while 10e306
// passes although its value is 1e307.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToNumberTest,
    testing::Values(TextNumberCase{" 5", 5}, TextNumberCase{"5 ", 5}, TextNumberCase{"2a", 2}, TextNumberCase{"a2", 0}, TextNumberCase{".", 0},
                    TextNumberCase{"-.5", -0.5}, TextNumberCase{"1D3", 1000}, TextNumberCase{"1d3", 1000}, TextNumberCase{"1E3", 1000},
                    TextNumberCase{"1e", 0}, TextNumberCase{"1e+", 0}, TextNumberCase{"1e-", 0}, TextNumberCase{"1e-3", 0.001},
                    TextNumberCase{"+-5", 0}, TextNumberCase{"12+3", 12}, TextNumberCase{"\t\n 7", 7}, TextNumberCase{"", 0},
                    TextNumberCase{"-", 0}, TextNumberCase{"+.5000000000000", 0.5}, TextNumberCase{"-5.000000000E-2", -0.05},
                    TextNumberCase{"+1.23456789E+14", 123456789000000.0}, TextNumberCase{"0012L:", 12},
                    TextNumberCase{"1234567890123456789", 0}, TextNumberCase{"0.000000000000000001", 0},
                    TextNumberCase{"123456789012345678", 123456789012345678.0},
                    TextNumberCase{"1e306", 1e306}, TextNumberCase{"1e307", 0}, TextNumberCase{"10e306", 1e307},
                    TextNumberCase{"1e-306", 1e-306}, TextNumberCase{"1.5e-306", 0}, TextNumberCase{"1e325", 0},
                    TextNumberCase{"5e-0000000000000000000002", 0.05}, TextNumberCase{"2.5E+4", 25000}));

// Digit count and exponent are each within their limits here, but the product, near 1e324, exceeds
// the double range.
TEST(TextToNumber, ValueBeyondTheLargestDoubleReadsAsZero) {
  EXPECT_EQ(TextToNumber("999999999999999999e306"), 0.0);
  EXPECT_EQ(TextToNumber("-999999999999999999e306"), 0.0);
}

// EXPECT_EQ demands the very double the compiler makes of the same literal.
TEST(TextToNumber, IsCorrectlyRounded) {
  EXPECT_EQ(TextToNumber("0.1"), 0.1);
  EXPECT_EQ(TextToNumber(".3333333333333333"), 0.3333333333333333);
  EXPECT_EQ(TextToNumber("99999.89999999999"), 99999.89999999999);
}

}  // namespace
}  // namespace pellan
