/*
 * Checks which part of a text is read as a number, which texts count as 0, and how exactly the
 * value is rounded. The table covers syntax and limits, and the separate tests cover overflow and
 * exact equality.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

struct Case {
  const char* text;
  double value;
};

class TextToNumberTest : public testing::TestWithParam<Case> {};

TEST_P(TextToNumberTest, ReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(TextToNumber(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Several rows sit on either side of a limit: 18 digits are read but 19 give 0, and "10e306" is
// accepted although "1e307" is not, because the limit is on the written exponent less the fraction
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToNumberTest,
    testing::Values(Case{" 5", 5}, Case{"5 ", 5}, Case{"2a", 2}, Case{"a2", 0}, Case{".", 0},
                    Case{"-.5", -0.5}, Case{"1D3", 1000}, Case{"1d3", 1000}, Case{"1E3", 1000},
                    Case{"1e", 0}, Case{"1e+", 0}, Case{"1e-", 0}, Case{"1e-3", 0.001},
                    Case{"+-5", 0}, Case{"12+3", 12}, Case{"\t\n 7", 7}, Case{"", 0},
                    Case{"-", 0}, Case{"+.5000000000000", 0.5}, Case{"-5.000000000E-2", -0.05},
                    Case{"+1.23456789E+14", 123456789000000.0}, Case{"0012L:", 12},
                    Case{"1234567890123456789", 0}, Case{"0.000000000000000001", 0},
                    Case{"123456789012345678", 123456789012345678.0},
                    Case{"1e306", 1e306}, Case{"1e307", 0}, Case{"10e306", 1e307},
                    Case{"1e-306", 1e-306}, Case{"1.5e-306", 0}, Case{"1e325", 0},
                    Case{"5e-0000000000000000000002", 0.05}, Case{"2.5E+4", 25000}));

TEST(TextToNumber, ValueBeyondTheLargestDoubleReadsAsZero) {
  // 18 digits and exponent 306 pass both limits, so only the check for a finite result catches
  // this.
  EXPECT_EQ(TextToNumber("999999999999999999e306"), 0.0);
  EXPECT_EQ(TextToNumber("-999999999999999999e306"), 0.0);
}

// EXPECT_EQ demands the identical double, where the table's EXPECT_DOUBLE_EQ tolerates a few units
// in the last place.
TEST(TextToNumber, IsCorrectlyRounded) {
  EXPECT_EQ(TextToNumber("0.1"), 0.1);
  EXPECT_EQ(TextToNumber(".3333333333333333"), 0.3333333333333333);
  EXPECT_EQ(TextToNumber("99999.89999999999"), 99999.89999999999);
}

}  // namespace
}  // namespace pellan
