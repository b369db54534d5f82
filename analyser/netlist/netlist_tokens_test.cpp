/*
 * Checks the field cutter and both number parsers against tables of inputs and expected results.
 * Every row runs under SCOPED_TRACE, so a failure names the input that caused it, and the EXPECT
 * checks let the remaining rows run. Refused numbers are checked for their value too, since
 * callers may read it without looking at the status.
 */
#include "analyser/netlist/netlist_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

// Starts at position 0 and collects copies of the fields up to the first nullopt, so text behind a
// comment star never shows up in the result.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t position = 0;
  while (const auto token = NextToken(line, position)) tokens.emplace_back(*token);
  return tokens;
}

TEST(NextTokenTest, SplitsAtBlanksAndStopsAtAStarThatStartsAField) {
  struct Case {
    std::string line;
    std::vector<std::string> tokens;
  };
  const std::vector<Case> cases = {
      {"IN    1    0", {"IN", "1", "0"}},
      {"   A   3  2  ", {"A", "3", "2"}},
      {"A*3 4 1", {"A", "3", "4", "1"}},  // a star behind a field only separates
      {"A 3 2 * comment 7", {"A", "3", "2"}},
      {"* Warning! Loop encountered.", {}},
      {"A\t3\t2", {"A\t3\t2"}},  // a tab is an ordinary character
      {"", {}},
      {"     ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Tokens(c.line), c.tokens);
  }
}

TEST(ParseIntegerTest, DecimalHexSignAndRange) {
  struct Case {
    std::string token;
    NumberStatus status;
    int value;
  };
  // The rows sit on both sides of each limit: 32767 passes and 32768 does not, while -32768 does.
  // $8000 is 32768 and must be refused, not wrapped to a negative number. In "-$10" the sign
  // stands before the dollar, giving -16.
  const std::vector<Case> cases = {
      {"12", NumberStatus::kOk, 12},         {"+7", NumberStatus::kOk, 7},
      {"-3", NumberStatus::kOk, -3},         {"$1F", NumberStatus::kOk, 31},
      {"$ff", NumberStatus::kOk, 255},       {"-$10", NumberStatus::kOk, -16},
      {"32767", NumberStatus::kOk, 32767},   {"-32768", NumberStatus::kOk, -32768},
      {"32768", NumberStatus::kOutOfRange, 0}, {"$8000", NumberStatus::kOutOfRange, 0},
      {"99999999999999999999", NumberStatus::kOutOfRange, 0},
      {"", NumberStatus::kUnreadable, 0},    {"+", NumberStatus::kUnreadable, 0},
      {"$", NumberStatus::kUnreadable, 0},   {"12a", NumberStatus::kUnreadable, 0},
      {"1.5", NumberStatus::kUnreadable, 0}, {"$G", NumberStatus::kUnreadable, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    const IntegerField field = ParseInteger(c.token);
    EXPECT_EQ(field.status, c.status);
    EXPECT_EQ(field.value, c.value);
  }
}

TEST(ParseRealTest, TheEditorsFormAndTheGrammarsEdges) {
  struct Case {
    std::string token;
    NumberStatus status;
    double value;
  };
  // 1E4998 and 1E4999 part the two kinds of refusal: the first passes the exponent check and fails
  // in the conversion, the second never reaches the conversion.
  const std::vector<Case> cases = {
      {"+2.50000000E-01", NumberStatus::kOk, 0.25},
      {"-1.25000000E+00", NumberStatus::kOk, -1.25},
      {"3", NumberStatus::kOk, 3.0},
      {"0.5", NumberStatus::kOk, 0.5},
      {"1e3", NumberStatus::kOk, 1000.0},
      {"5.", NumberStatus::kOk, 5.0},
      {".5", NumberStatus::kOk, 0.5},
      {"1E4998", NumberStatus::kOutOfRange, 0.0},  // within the grammar, beyond a 64-bit real
      {"1E-400", NumberStatus::kOutOfRange, 0.0},
      {"1E4999", NumberStatus::kUnreadable, 0.0},
      {"", NumberStatus::kUnreadable, 0.0},
      {"E5", NumberStatus::kUnreadable, 0.0},
      {"1E", NumberStatus::kUnreadable, 0.0},
      {"1.5x", NumberStatus::kUnreadable, 0.0},
      {"inf", NumberStatus::kUnreadable, 0.0},
      {"nan", NumberStatus::kUnreadable, 0.0},
      {"+-1", NumberStatus::kUnreadable, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    const RealField field = ParseReal(c.token);
    EXPECT_EQ(field.status, c.status);
    // Exact comparison works because the expected fractions, such as 0.25 and -1.25, are sums of
    // powers of two and have no rounding.
    EXPECT_EQ(field.value, c.value);
  }
}

}  // namespace
}  // namespace korvel
