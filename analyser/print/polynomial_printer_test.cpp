#include "analyser/print/polynomial_printer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

struct Printed {
  bool hasTerms = false;
  std::string text;
  std::string factors;
};

Printed Print(const std::vector<std::pair<std::string, double>>& terms) {
  TermTable table;
  for (const auto& [key, value] : terms) EXPECT_TRUE(table.Collect(key, value));
  table.StoreEndMark();
  std::ostringstream out;
  StreamSink sink(out);
  sink.Write("         ");
  Printed printed;
  printed.hasTerms = PrintPolynomial(table, printed.factors, sink);
  printed.text = out.str().substr(9);
  return printed;
}

TEST(PrintPolynomialTest, GroupsByPowerWithSignsNumbersAndCommonFactors) {
  struct Case {
    std::vector<std::pair<std::string, double>> terms;
    std::string text;
    std::string factors;
  };
  const std::vector<Case> cases = {
      {{{"A ", 1}, {"B ", 1}, {"D E ", 1}}, "(+ A + B ) + E z^(-1) ", ""},
      {{{"", 1}, {"A D ", -1}}, "+ 1 - A z^(-1) ", ""},
      {{{"", 1}, {"A D ", -0.5}}, "+ 1 - 0.500 A z^(-1) ", ""},
      {{{"", 1}}, "+ 1 ", ""},
      {{{"A ", 1}, {"D D ", 1}}, "+ A + z^(-2) ", ""},
      {{{"", 1}, {"A ", -1}}, "(+ 1 - A ) ", ""},
      {{{"", 3}, {"A D ", 0.001}}, "+ 3 +  1.000E-0003 A z^(-1) ", ""},
      // The only term gives all its symbols to the factors.
      {{{"A D ", -1}}, "- 1 ", "A D "},
      // K is common to both terms; the numerator of the worked example.
      {{{"K ", 2}, {"D K ", 0.5}}, "+ 2 + 0.500 z^(-1) ", "K "},
      {{{"", 1}, {"D G ", -2}, {"D D G ", -0.5}}, "+ 1 - 2 G z^(-1) - 0.500 G z^(-2) ", ""},
      // Pure numbers of one power join; groups at higher powers open with "+ (".
      {{{"", 1}, {"", 2}, {"A D ", 1}, {"B D ", -1}}, "+ 3 + (+ A - B ) z^(-1) ", ""},
      // A common word found only inside a longer word does not count: A is not in BA.
      {{{"A ", 1}, {"A BA ", 1}}, "(+ 1 + BA ) ", "A "},
      {{{"A ", 1}, {"BA ", 1}}, "(+ A + BA ) ", ""},
      // Within one power the group's common words are written behind the parenthesis.
      {{{"", 1}, {"A B D ", 1}, {"A C D ", 2}}, "+ 1 + (+ B + 2 C ) A z^(-1) ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Printed printed = Print(c.terms);
    EXPECT_TRUE(printed.hasTerms);
    EXPECT_EQ(printed.text, c.text);
    EXPECT_EQ(printed.factors, c.factors);
  }
}

TEST(PrintPolynomialTest, NoTermsWritesNothing) {
  EXPECT_FALSE(Print({}).hasTerms);
  EXPECT_EQ(Print({}).text, "");
  const Printed freed = Print({{"A ", 1}, {"A ", -1}});
  EXPECT_FALSE(freed.hasTerms);
}

TEST(PrintWrappedTest, APieceThatWouldPassColumn78StartsAnIndentedLine) {
  std::ostringstream out;
  StreamSink sink(out);
  sink.Write(std::string(70, 'x'));
  PrintWrapped(sink, "12345678");  // ends in column 78: fits
  PrintWrapped(sink, "A");         // would end in column 79
  EXPECT_EQ(out.str(), std::string(70, 'x') + "12345678\n      A");
}

TEST(PrintPolynomialTest, LongPolynomialsBreakBeforeAPiece) {
  std::vector<std::pair<std::string, double>> terms;
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (c != 'D') terms.push_back({std::string(1, c) + "B ", 1.0});
  }
  const Printed printed = Print(terms);
  std::istringstream lines("         " + printed.text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_LE(line.size(), 78u);
    if (count > 1) {
      EXPECT_TRUE(line.starts_with("      + ")) << line;
    }
  }
  EXPECT_GT(count, 1);
}

}  // namespace
}  // namespace korvel
