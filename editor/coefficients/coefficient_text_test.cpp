/*
 * Checks the text stored for a typed coefficient and the set of characters the entry accepts. The
 * first check is driven by a table whose rows pair a typed text with the exact characters
 * expected. The second tries every character code and compares the accepted ones in code order.
 */
#include "editor/coefficients/coefficient_text.h"

#include <gtest/gtest.h>

#include <string>

namespace pellan {
namespace {

struct Case {
  const char* typed;
  std::string result;
};

// Symbols and blank results are stored blank-filled, so the expected text needs the same filling
// to compare equal.
std::string Padded(std::string text) {
  text.resize(kCoefficientWidth, ' ');
  return text;
}

class CoefficientTextTest : public testing::TestWithParam<Case> {};

TEST_P(CoefficientTextTest, TypedTextGivesItsCoefficientText) {
  const std::string result = EvaluateCoefficientText(GetParam().typed);
  EXPECT_EQ(result, GetParam().result) << GetParam().typed;
  // The literal 15 pins the stored width even if kCoefficientWidth is changed.
  EXPECT_EQ(result.size(), 15u);
}

// An operand that reads as 0 makes the whole text be read instead: "2.5E+4" splits at "+", "2.5E"
// reads as 0, and the full text gives 25000. "2-2" is a valid expression with result 0 and gives
// blanks, while a plain "0" is kept as a symbol.
INSTANTIATE_TEST_SUITE_P(
    Table, CoefficientTextTest,
    testing::Values(Case{"2", "+2.000000000000"}, Case{"0.5", "+.5000000000000"},
                    Case{".5", "+.5000000000000"}, Case{"-1", "-1.000000000000"},
                    Case{"-0.05", "-5.000000000E-2"}, Case{"1/3", "+.3333333333333"},
                    Case{"2/3", "+.6666666666666"}, Case{"3*4", "+12.00000000000"},
                    Case{"1D2", "+100.0000000000"}, Case{"1e-3", "+1.000000000E-3"},
                    Case{"1/e3", "+1.000000000E-3"}, Case{"2.5E+4", "+25000.00000000"},
                    Case{"1e5-3", "+99997.00000000"}, Case{"5-e3", "-995.0000000000"},
                    Case{"5/0", "+5.000000000000"}, Case{"-5-3", "-5.000000000000"},
                    Case{"2a", "+2.000000000000"}, Case{"2*k", "+2.000000000000"},
                    Case{"a2", Padded("a2")}, Case{"k*2", Padded("k*2")}, Case{"0", Padded("0")},
                    Case{"12345678901", "+12345678901.00"},
                    Case{"123456789012", "+1.23456789E+11"},
                    Case{"abcdefghijklmnopqrs", "abcdefghijklmno"},
                    Case{"2-2", Padded("")}, Case{"", Padded("")},
                    Case{"1e300*1e300", Padded("")}, Case{"2+3", "+5.000000000000"},
                    // Below 1E-299 the 15-character form has an exponent too small to be
                    // read back: stored, it would pass for a symbol.
                    Case{"1e-300", Padded("")}, Case{"-4.9e-305", Padded("")},
                    Case{"1e-299", "+1.0000000E-299"}));

TEST(CoefficientText, OnlyTheTypeableCharactersPass) {
  std::string allowed;
  // The counter is an int because an unsigned char would wrap at 255 and never end the loop.
  for (int c = 0; c < 256; ++c) {
    if (!IsForbiddenCoefficientChar(static_cast<unsigned char>(c))) allowed += static_cast<char>(c);
  }
  EXPECT_EQ(allowed,
            "()*+,-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
}

}  // namespace
}  // namespace pellan
