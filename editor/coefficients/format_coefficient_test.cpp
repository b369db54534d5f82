#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

struct FormatCase {
  double x;
  const char* text;
};

class FormatCoefficientTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCoefficientTest, GivesTheFifteenCharacterForm) {
  EXPECT_EQ(FormatCoefficient(GetParam().x, 15), GetParam().text) << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatCoefficientTest,
    testing::Values(FormatCase{5, "+5.000000000000"}, FormatCase{-5, "-5.000000000000"},
                    FormatCase{12, "+12.00000000000"}, FormatCase{0.5, "+.5000000000000"},
                    FormatCase{-0.75, "-.7500000000000"}, FormatCase{0.05, "+5.000000000E-2"},
                    FormatCase{1.0 / 3, "+.3333333333333"}, FormatCase{2.0 / 3, "+.6666666666666"},
                    FormatCase{123.456, "+123.4560000000"}, FormatCase{99999.9, "+99999.89999999"},
                    FormatCase{12345678901.5, "+12345678901.50"},
                    FormatCase{123456789012345, "+1.23456789E+14"}, FormatCase{1.5e20, "+1.50000000E+20"},
                    FormatCase{1e-10, "+1.00000000E-10"}, FormatCase{1e100, "+1.0000000E+100"},
                    FormatCase{1.2345678901234568e-5, "+1.234567890E-5"},
                    FormatCase{0.1, "+.1000000000000"}, FormatCase{1, "+1.000000000000"},
                    FormatCase{12345678901, "+12345678901.00"}, FormatCase{123456789012, "+1.23456789E+11"},
                    FormatCase{-0.05, "-5.000000000E-2"}, FormatCase{0.001, "+1.000000000E-3"},
                    FormatCase{99997, "+99997.00000000"}, FormatCase{-995, "-995.0000000000"},
                    FormatCase{-1e-300, "-1.0000000E-300"}, FormatCase{1e16, "+1.00000000E+16"},
                    // Range edges, an exact half in the 10^11 range and the extremes (the
                    // smallest is cut to 4.94065645 first, a half that goes to the even side).
                    FormatCase{99999999999.99, "+99999999999.99"}, FormatCase{1e11, "+1.00000000E+11"},
                    FormatCase{632512079500, "+6.32512080E+11"},
                    FormatCase{9999999999999998, "+1.00000000E+16"},
                    FormatCase{0.09999999999, "+9.999999999E-2"}, FormatCase{-0.1, "-.1000000000000"},
                    FormatCase{5e-324, "+4.9406564E-324"},
                    FormatCase{1.7976931348623157e308, "+1.7976931E+308"}));

// The rounding of the mantissa is the quotient's decimal text, never its binary neighbour
// (966199961 / 10^8 as a double prints as 9.661999610000001).
TEST(FormatCoefficient, RoundedMantissaHasNoBinaryArtefact) {
  EXPECT_EQ(FormatCoefficient(9.66199961e-10, 15), "+9.66199961E-10");
  EXPECT_EQ(FormatCoefficient(9.66199961e20, 15), "+9.66199961E+20");
  EXPECT_EQ(FormatCoefficient(-9.66199961e-5, 15), "-9.661999610E-5");
}

TEST(FormatCoefficient, MantissaIsCutBeforeItIsRounded) {
  // 1.2345678904999 cut to 10 decimals is 1.2345678904, which rounds down.
  EXPECT_EQ(FormatCoefficient(1.2345678904999e-3, 15), "+1.234567890E-3");
  // An exact half after the cut rounds to the even neighbour.
  EXPECT_EQ(FormatCoefficient(1.2345678905e-3, 15), "+1.234567890E-3");
  EXPECT_EQ(FormatCoefficient(1.2345678915e-3, 15), "+1.234567892E-3");
}

TEST(FormatCoefficient, MantissaRoundedUpToTenKeepsFifteenCharacters) {
  EXPECT_EQ(FormatCoefficient(9.99999999999e-2, 15), "+10.00000000E-2");
}

TEST(FormatCoefficient, ValueThatCannotBeShownGivesBlanks) {
  EXPECT_EQ(FormatCoefficient(0, 15), std::string(15, ' '));
  EXPECT_EQ(FormatCoefficient(INFINITY, 15), std::string(15, ' '));
}

// Every value gives exactly 15 characters that show its leading digits, and the text read
// back and formatted again shows the same digits. A fixed-notation text is cut from 16 digits,
// which at some magnitudes lie below a double's precision (8299.052241024 reads back as
// 8299.052241023999...), so there the last shown digit may drop by one.
TEST(FormatCoefficient, RandomValuesKeepTheirShownDigits) {
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // Texts below 1E-299 read as 0: the reading accepts effective exponents down to -306 only.
  std::uniform_int_distribution<int> exponent(-290, 300);
  std::uniform_int_distribution<long long> whole(1, 999999999999999999LL);
  std::uniform_int_distribution<int> digits(1, 18);
  for (int i = 0; i < 30000; ++i) {
    double x = 0;
    switch (i % 3) {
      case 0: x = mantissa(random) * std::pow(10.0, exponent(random)); break;
      case 1: x = mantissa(random) * std::pow(10.0, exponent(random) % 17); break;
      default: x = static_cast<double>(whole(random) % static_cast<long long>(std::pow(10, digits(random)))) + 1; break;
    }
    if (i % 2) x = -x;
    const std::string text = FormatCoefficient(x, 15);
    ASSERT_EQ(text.size(), 15u) << x << " " << text;
    ASSERT_EQ(text[0], x > 0 ? '+' : '-') << x;
    const double shown = TextToNumber(text);
    ASSERT_NEAR(shown / x, 1.0, 1e-7) << x << " " << text;
    const std::string again = FormatCoefficient(shown, 15);
    if (text.find('E') != std::string::npos) {
      ASSERT_EQ(again, text) << x;
    } else {
      ASSERT_NEAR(TextToNumber(again), shown, std::fabs(shown) * 1e-12) << x << " " << text;
    }
  }
}

}  // namespace
}  // namespace pellan
