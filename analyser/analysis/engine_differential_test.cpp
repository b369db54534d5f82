// The engines against the permutation walk as first written (the reference): the printed
// text byte for byte, and the memoised expansion's terms value for value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "analyser/analysis/analysis.h"
#include "analyser/engine/engine_test_support.h"
#include "analyser/engine/minor_expansion.h"
#include "analyser/engine/permutation_walk.h"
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
  minorsOnly.walkOrder = kWalkOrderEverywhere;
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

// Three parallel paths whose coefficients nearly cancel (1, -0.5 and a third close to -0.5):
// a key whose sum is a residue that the walk keeps or drops by the last product it adds.
// Within the original bounds the memoised expansion must keep exactly the walk's terms.
TEST(EngineDifferentialTest, MinorExpansionKeepsTheTermsTheWalkKeepsOnNearCancellingKeys) {
  std::mt19937 random(2024);
  const std::vector<std::string> dyadic = {"0.5", "-0.25", "2", "-1", "1.5"};
  // Residues of 6e-11, 1e-10, 4e-11 and 1.5e-10 against products of 1 and 0.5.
  const std::vector<std::string> nearHalf = {"-4.9999999994E-01", "-4.999999999E-01",
                                             "-4.9999999996E-01", "-4.9999999985E-01"};
  int residuesKept = 0;
  int residuesDropped = 0;
  for (int n = 0; n < 2000; ++n) {
    std::vector<std::string> lines = RandomNetlist(random, 6, dyadic);
    const std::string from = std::to_string(1 + random() % 6);
    const std::string to = std::to_string(1 + random() % 6);
    const std::string third = nearHalf[random() % nearHalf.size()];
    for (const std::string& line : {"X " + from + " " + to, "X " + from + " 101",
                                    "M 101 " + to + " -0.5", "X " + from + " 102",
                                    "M 102 " + to + " " + third}) {
      lines.push_back(line);
    }
    std::shuffle(lines.begin(), lines.end(), random);
    const auto netlist = Prepare(lines);
    ASSERT_NE(netlist, nullptr) << Joined(lines);
    for (const PolynomialOfNetlist& polynomial : BothPolynomials(*netlist)) {
      SilentSink sink;
      const MinorEntries entries(netlist->matrix, *netlist->builder, polynomial.p, polynomial.q);
      PermutationWalk walk(entries, *netlist->builder, sink, polynomial.mode);
      TermTable walked(kOriginalTermLimit);
      if (walk.Expand(polynomial.sign, walked, UINT64_MAX) != ExpansionStatus::kDone) {
        continue;  // beyond the original term bound
      }
      TermTable expanded(kOriginalTermLimit);
      ASSERT_EQ(MinorExpansion(entries, *netlist->builder, sink, polynomial.mode)
                    .Expand(polynomial.sign, expanded),
                ExpansionStatus::kDone);
      const std::map<std::string, double> walkTerms = TermsOf(walked);
      const std::map<std::string, double> minorTerms = TermsOf(expanded);
      std::vector<std::string> walkKeys;
      std::vector<std::string> minorKeys;
      for (const auto& [key, value] : walkTerms) walkKeys.push_back(key);
      for (const auto& [key, value] : minorTerms) minorKeys.push_back(key);
      ASSERT_EQ(minorKeys, walkKeys) << Joined(lines);
      // A residue is summed as the walk sums it. Other values are the whole sums, as the
      // walk's are where no sum vanished on the way (which leaves it only the products added
      // after it).
      for (const auto& [key, value] : walkTerms) {
        if (std::abs(value) < 1e-9) {
          ASSERT_EQ(minorTerms.at(key), value) << key << Joined(lines);
        } else if (!walk.AnyFreed()) {
          ASSERT_NEAR(minorTerms.at(key), value, 1e-6 * std::abs(value)) << key << Joined(lines);
        }
      }
      bool anyResidue = false;
      for (const auto& [key, value] : walkTerms) anyResidue |= std::abs(value) < 1e-9;
      residuesKept += anyResidue;
      residuesDropped += !anyResidue && walk.AnyFreed();
    }
  }
  // Both ways occur: residues kept, and slots freed by vanished sums.
  EXPECT_GT(residuesKept, 100);
  EXPECT_GT(residuesDropped, 100);
}

// A chain of 26 nodes with the near-cancelling paths: every path prints the residue term the
// walk prints, in the numerator and the denominator.
TEST(EngineDifferentialTest, NearCancellingChainPrintsTheResidueByEveryPath) {
  const NetlistText netlist = ReadNetlistLines(
      std::string(PROJECT_SOURCE_DIR_PATH) + "/tests/fixtures/korvel/near_cancelling_chain.psc",
      kWideBounds.lines);
  ASSERT_EQ(netlist.status, ReadStatus::kOk);
  const Printed reference = Print(netlist.lines, Reference({}));
  for (const AnalysisOptions& options : {AnalysisOptions{}, OriginalBoundsOptions()}) {
    const Printed printed = Print(netlist.lines, options);
    ASSERT_EQ(printed.status, AnalysisStatus::kDone);
    const std::size_t rule = printed.text.find("H(z) =");
    ASSERT_NE(rule, std::string::npos);
    EXPECT_NE(printed.text.substr(0, rule).find("+ 1 -  6.000E-0011 X z^(-1)"), std::string::npos)
        << printed.text;
    EXPECT_NE(printed.text.find("X", rule), std::string::npos) << printed.text;
    EXPECT_EQ(printed.text, reference.text);
  }
  // The walk passes over the blocks without products and so fits its budget here; the
  // memoised expansion, given the whole expansion, keeps the walk's terms of both
  // polynomials, the residue with the walk's value.
  const auto prepared = Prepare(netlist.lines);
  ASSERT_NE(prepared, nullptr);
  ExpansionChoice minorsOnly;
  minorsOnly.walkBudget = 0;
  minorsOnly.walkOrder = kWalkOrderEverywhere;
  int residues = 0;
  for (const PolynomialOfNetlist& polynomial : BothPolynomials(*prepared)) {
    SilentSink sink;
    TermTable walked(kNoTermLimit);
    ASSERT_TRUE(Expansion(prepared->matrix, *prepared->builder, walked, sink, polynomial.mode)
                    .ExpandCofactor(polynomial.p, polynomial.q, polynomial.sign));
    TermTable expanded(kNoTermLimit);
    ASSERT_EQ(ExpandPolynomial(prepared->matrix, *prepared->builder, sink, polynomial.mode,
                               polynomial.p, polynomial.q, polynomial.sign, minorsOnly, expanded)
                  .path,
              ExpansionPath::kMinors);
    const std::map<std::string, double> walkTerms = TermsOf(walked);
    const std::map<std::string, double> minorTerms = TermsOf(expanded);
    ASSERT_EQ(minorTerms.size(), walkTerms.size());
    for (const auto& [key, value] : walkTerms) {
      ASSERT_TRUE(minorTerms.contains(key)) << key;
      if (std::abs(value) < 1e-9) {
        EXPECT_EQ(minorTerms.at(key), value) << key;
        ++residues;
      } else {
        EXPECT_NEAR(minorTerms.at(key), value, 1e-9 * std::abs(value)) << key;
      }
    }
  }
  EXPECT_GE(residues, 1);
}

// The same paths at the end of a chain of 40 nodes, where the walk takes most of a minute
// and summing the residues as the walk does would take as long: the memoised expansion
// judges them by the last product the walk adds, and prints the walk's text (kept here).
TEST(EngineDifferentialTest, LongerNearCancellingChainPrintsTheWalksText) {
  std::vector<std::string> lines = {"IN 1", "OUT 40"};
  for (int k = 1; k < 40; ++k) {
    lines.push_back("A " + std::to_string(k) + " " + std::to_string(k + 1));
    lines.push_back("D " + std::to_string(k + 1) + " " + std::to_string(k));
  }
  for (const char* line : {"M 1 1001 1", "X 1001 1002", "X 1001 1003", "M 1003 1002 -0.5",
                           "X 1001 1004", "M 1004 1002 -4.9999999994E-01", "D 1002 1001"}) {
    lines.push_back(line);
  }
  std::ifstream file(std::string(PROJECT_SOURCE_DIR_PATH) +
                     "/tests/fixtures/korvel/near_cancelling_chain_40.expected");
  std::ostringstream walked;
  walked << file.rdbuf();
  ASSERT_FALSE(walked.str().empty());
  EXPECT_EQ(Print(lines, {}).text, walked.str());
}

// A chain of 44 nodes whose records come in another order, within the original bounds: the
// walk would take hours, the memoised expansion in the numbering's order was refused. It prints
// the chain's text (one symbol: the powers of A z^-1 appear in the same order in any numbering).
TEST(EngineDifferentialTest, ShuffledChainPrintsTheTextOfTheChainInOrder) {
  const std::vector<std::string> chain = Chain(44);
  const Printed ordered = Print(chain, {});
  ASSERT_EQ(ordered.status, AnalysisStatus::kDone);
  std::mt19937 random(44);
  for (int shuffle = 0; shuffle < 3; ++shuffle) {
    std::vector<std::string> lines = chain;
    std::shuffle(lines.begin(), lines.end(), random);
    const Printed printed = Print(lines, {});
    ASSERT_EQ(printed.status, AnalysisStatus::kDone) << Joined(lines);
    EXPECT_EQ(printed.text, ordered.text) << Joined(lines);
  }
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
