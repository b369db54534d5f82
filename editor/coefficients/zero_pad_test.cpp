/*
 * Checks that the width is a minimum and counts digits only.
 */
#include <gtest/gtest.h>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

TEST(ZeroPad, PadsToTheWidthAndKeepsLongerNumbers) {
  EXPECT_EQ(ZeroPad(12, 4), "0012");
  EXPECT_EQ(ZeroPad(5, 0), "5");
  // The sign comes on top of the three digits.
  EXPECT_EQ(ZeroPad(-5, 3), "-005");
  EXPECT_EQ(ZeroPad(12345, 4), "12345");
  EXPECT_EQ(ZeroPad(0, 4), "0000");
  EXPECT_EQ(ZeroPad(600, 4), "0600");
}

}  // namespace
}  // namespace pellan
