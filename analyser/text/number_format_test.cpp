#include "analyser/text/number_format.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(FormatNumberTest, WholeFixedAndScientificRoundedHalfUp) {
  struct Case {
    double x;
    std::string text;
  };
  const std::vector<Case> cases = {
      {3.0, "3"},
      {12.0, "12"},
      {-2.0, "-2"},
      {1e20, "100000000000000000000"},
      {0.25, "0.250"},
      {12.5, "12.500"},
      {4.0 / 3.0, "1.333"},
      {0.02, "0.020"},
      {0.0625, "0.063"},   // half up, where printf would round to even
      {1.0005, "1.001"},   // on the shortest decimal form, not the binary value
      {0.0995, "0.100"},   // a carry keeps three decimals
      {9.9996, "10.000"},
      {0.5, "0.500"},
      {-0.25, "-0.250"},
      {0.005, " 5.000E-0003"},
      {0.001, " 1.000E-0003"},
      {1e-5, " 1.000E-0005"},
      {0.01, " 1.000E-0002"},
      {0.00012345, " 1.235E-0004"},
      {-0.0099996, "-1.000E-0002"},
      {1.5e-300, " 1.500E-0300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatNumber(c.x), c.text);
  }
}

}  // namespace
}  // namespace korvel
