/*
 * Pins the coefficient texts a branch carries, from its first element through the multipliers it
 * meets to the cleaned record name. The expected strings are compared exactly, so blanks, the
 * order of the factors and the number format all count.
 */
#include "editor/netlist/branch_coefficient.h"

#include <gtest/gtest.h>

#include <string>

namespace pellan {
namespace {

const std::string kDot(1, kJoinerDot);
const std::string kSymbol = "a              ";  // a typed symbol: 15 characters
const std::string kHalf = "+.5000000000000";   // 0.5 as a multiplier stores it

TEST(StartCoefficient, ByTheElementLetter) {
  EXPECT_EQ(StartCoefficient('A', ""), "1");
  EXPECT_EQ(StartCoefficient('J', ""), "1");
  EXPECT_EQ(StartCoefficient('D', ""), "");
  EXPECT_EQ(StartCoefficient('M', kHalf), " .5");
  EXPECT_EQ(StartCoefficient('M', kSymbol), kSymbol);
}

TEST(CombineCoefficient, NumbersMultiplyAndTextsJoinWithTheDot) {
  EXPECT_EQ(CombineCoefficient(" .5", "+4.000000000000"), " 2");
  // The number goes behind the symbol, so a leading 1 turns into the unit factor "dot 1" that
  // CleanCoefficient can remove.
  EXPECT_EQ(CombineCoefficient("1", kSymbol), kSymbol + " " + kDot + " 1");
  EXPECT_EQ(CombineCoefficient(kSymbol, kHalf), kSymbol + " " + kDot + " " + kHalf);
  // An empty coefficient reads as 0 and so counts as text, not as a number.
  EXPECT_EQ(CombineCoefficient("", kSymbol), " " + kDot + " " + kSymbol);
}

TEST(CleanCoefficient, DropsBlanksAndUnitFactorsOfNamesOnly) {
  EXPECT_EQ(CleanCoefficient(kSymbol + " " + kDot + " 1"), "a");
  EXPECT_EQ(CleanCoefficient("k " + kDot + " 1 " + kDot + " 1"), "k");
  EXPECT_EQ(CleanCoefficient("a " + kDot + " b"), "a" + kDot + "b");
  EXPECT_EQ(CleanCoefficient("k*2*b          "), "k" + kDot + "2" + kDot + "b");
  // A typed "*" is no joiner: the digits after it are no unit factor.
  EXPECT_EQ(CleanCoefficient("k*12           "), "k" + kDot + "12");
  EXPECT_EQ(CleanCoefficient("x*1.5          "), "x" + kDot + "1.5");
  // The typed 1 stays because its "*" becomes a dot only after the joined unit factor has been
  // removed.
  EXPECT_EQ(CleanCoefficient("x*1" + std::string(12, ' ') + " " + kDot + " 1"), "x" + kDot + "1");
  EXPECT_EQ(CleanCoefficient(std::string(15, ' ')), "");
  EXPECT_EQ(CleanCoefficient(kHalf), kHalf);  // a number is written through the template
}

}  // namespace
}  // namespace pellan
