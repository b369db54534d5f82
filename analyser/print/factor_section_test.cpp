/*
 * Checks the factor lists as text: single lists, then moving and cancelling on pairs of strings,
 * then the whole section as it reaches an output stream. The middle test repeats the order of
 * calls in PrintFactorSection, so a change of order there has to be made here too.
 */
#include "analyser/print/factor_section.h"

#include <gtest/gtest.h>

#include <sstream>

#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

std::string Factor(const std::string& list) {
  std::ostringstream out;
  StreamSink sink(out);
  PrintFactor(sink, list);
  return out.str();
}

TEST(PrintFactorTest, EmptyDelaysAndSymbols) {
  EXPECT_EQ(Factor(""), "1");
  EXPECT_EQ(Factor("K "), "K ");
  EXPECT_EQ(Factor("D K D "), "K z^(-2)");
  EXPECT_EQ(Factor("D "), "z^(-1)");
}

TEST(FactorSectionTest, ReciprocalsMoveAndCommonWordsCancel) {
  struct Case {
    std::string numerator;
    std::string denominator;
    std::string numeratorAfter;
    std::string denominatorAfter;
  };
  const std::vector<Case> cases = {
      {"!R A ", "", "A ", "R "},
      {"", "!R ", "R ", ""},
      {"A B ", "B C ", "A ", "C "},
      {"A ", "A ", "", ""},
      {"A A ", "A ", "A ", ""},
      {"A ", "BA ", "A ", "BA "},  // whole words only
      {"!A B ", "A ", "B ", "A A "},  // B/A over A
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numerator + "/" + c.denominator);
    std::string numerator = c.numerator;
    std::string denominator = c.denominator;
    MoveReciprocals(numerator, denominator);
    MoveReciprocals(denominator, numerator);
    CancelFactors(numerator, denominator);
    EXPECT_EQ(numerator, c.numeratorAfter);
    EXPECT_EQ(denominator, c.denominatorAfter);
  }
}

TEST(FactorSectionTest, WritesTheFiveLines) {
  std::ostringstream out;
  StreamSink sink(out);
  // The section starts behind an unfinished line: the first of its two line ends closes this one,
  // the second leaves a blank line.
  sink.Write("         + 1 ");
  PrintFactorSection(sink, "K D ", "!Q ");
  // Seven of these groups of four make the 28 characters of the fraction line.
  const std::string line = "\u2500\u2500\u2500\u2500";
  EXPECT_EQ(out.str(), "         + 1 \n\n       K Q z^(-1)\n    * " + line + line + line + line +
                           line + line + line + "\n       1\n");
}

}  // namespace
}  // namespace korvel
