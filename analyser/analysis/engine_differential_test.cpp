// The engines against the permutation walk as first written (the reference): the printed
// text byte for byte, and the memoised expansion's terms value for value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "analyser/analysis/analysis.h"
#include "analyser/engine/engine_test_support.h"
#include "analyser/engine/polynomial_expansion.h"
#include "analyser/engine/reference_walk.h"
#include "analyser/netlist/netlist_file.h"
#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

struct Printed {
  AnalysisStatus status;
  std::string text;
};

Printed Print(const std::vector<std::string>& lines, const AnalysisOptions& options) {
  std::ostringstream out;
  StreamSink sink(out);
  const AnalysisResult result = Analyse(lines, sink, options);
  return {result.status, out.str()};
}

AnalysisOptions Reference(AnalysisOptions options) {
  options.referenceEngine = true;
  return options;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Coefficients whose products round, so that a changed order of operations would show.
const std::vector<std::string> kInexactNumbers = {"0.1",  "-0.3", "3", "0.7",   "-1",
                                                  "1E-3", "2.5",  "1", "-0.01", "1E-7"};

TEST(EngineDifferentialTest, RandomNetlistsPrintWhatTheReferencePrints) {
  std::mt19937 random(9061);
  const AnalysisOptions wide;
  const AnalysisOptions original = OriginalBoundsOptions();
  int refused = 0;
  for (int n = 0; n < 4000; ++n) {
    // Some wide sections in a row: thousands of single products in one permutation.
    const std::vector<std::string> lines =
        n % 40 == 20  ? RandomSections(random, kInexactNumbers, 6, 7, 3)
        : n % 10 == 0 ? RandomSections(random, kInexactNumbers)
                      : RandomNetlist(random, 8, kInexactNumbers);
    for (const AnalysisOptions* options : {&wide, &original}) {
      const Printed expected = Print(lines, Reference(*options));
      const Printed got = Print(lines, *options);
      ASSERT_EQ(got.status, expected.status) << Joined(lines);
      ASSERT_EQ(got.text, expected.text) << Joined(lines);
      refused += expected.status == AnalysisStatus::kRefused;
    }
  }
  // Some netlists overflow the original term table; their refusal must match as well.
  EXPECT_GT(refused, 0);
}

TEST(EngineDifferentialTest, ExamplesAndFixturesPrintWhatTheReferencePrints) {
  const std::filesystem::path root(PROJECT_SOURCE_DIR_PATH);
  int files = 0;
  for (const auto& folder : {root / "examples", root / "tests" / "fixtures" / "korvel"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::string extension = entry.path().extension().string();
      for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (extension != ".psc") continue;
      SCOPED_TRACE(entry.path().string());
      const NetlistText netlist = ReadNetlistLines(entry.path().string(), kWideBounds.lines);
      ASSERT_EQ(netlist.status, ReadStatus::kOk);
      const Printed expected = Print(netlist.lines, Reference({}));
      EXPECT_EQ(Print(netlist.lines, {}).text, expected.text);
      EXPECT_EQ(Print(netlist.lines, OriginalBoundsOptions()).text, expected.text);
      ++files;
    }
  }
  EXPECT_GE(files, 10);
}

// Numbers with few binary digits: every sum and product is exact in both engines, so the
// memoised expansion must find exactly the reference's terms and values.
TEST(EngineDifferentialTest, MinorExpansionCollectsTheReferenceTerms) {
  std::mt19937 random(77);
  const std::vector<std::string> dyadic = {"0.5", "-0.25", "2", "-1", "1.5", "3", "-0.75"};
  ExpansionChoice minorsOnly;
  minorsOnly.walkBudget = 0;
  int nonEmpty = 0;
  for (int n = 0; n < 3000; ++n) {
    const std::vector<std::string> lines = RandomNetlist(random, 8, dyadic);
    const auto netlist = Prepare(lines);
    ASSERT_NE(netlist, nullptr) << Joined(lines);
    for (const bool numerator : {true, false}) {
      const int p = numerator ? netlist->markers.inputNode : 0;
      const int q = numerator ? netlist->markers.outputNode : 0;
      const double sign = numerator ? netlist->NumeratorSign() : 1.0;
      const ExpansionMode mode =
          numerator ? ExpansionMode::kNumerator : ExpansionMode::kDenominator;
      SilentSink sink;
      TermTable expected(kNoTermLimit);
      Expansion(netlist->matrix, *netlist->builder, expected, sink, mode)
          .ExpandCofactor(p, q, sign);
      TermTable got(kNoTermLimit);
      const PolynomialOutcome outcome = ExpandPolynomial(netlist->matrix, *netlist->builder, sink,
                                                         mode, p, q, sign, minorsOnly, got);
      ASSERT_EQ(outcome.status, ExpansionStatus::kDone);
      ASSERT_EQ(outcome.path, ExpansionPath::kMinors);
      ASSERT_EQ(TermsOf(got), TermsOf(expected)) << Joined(lines);
      nonEmpty += got.NextSlot() > 1;
    }
  }
  EXPECT_GT(nonEmpty, 3000);
}

TEST(EngineDifferentialTest, TheSameNetlistPrintsTheSameBytesEveryTime) {
  for (const auto& lines : {Chain(50), Dense(11), Chain(12)}) {
    const Printed first = Print(lines, {});
    Print(Dense(9), {});  // another analysis in between leaves nothing behind
    EXPECT_EQ(Print(lines, {}).text, first.text);
    EXPECT_EQ(first.status, AnalysisStatus::kDone);
    EXPECT_NE(first.text.find("H(z) = "), std::string::npos);
  }
}

}  // namespace
}  // namespace korvel
