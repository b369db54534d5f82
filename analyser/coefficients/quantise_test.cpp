// The rounded filters against an independent computation in Python (numpy and scipy.signal):
// the netlist's node equations solved at points of the unit circle, numpy's roots and freqz on
// 2^16 points. One Python process checks every case.
#include "analyser/coefficients/quantise.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "analyser/coefficients/coefficient_batch.h"
#include "analyser/coefficients/coefficient_test_support.h"
#include "analyser/output/json_writer.h"

namespace korvel {
namespace {

using namespace korvel::testing;

// A netlist of numbers and symbols: a delay with a factor, a multiplier that rounds to 0 at
// few bits (its branch must go, not become a line of gain 1).
std::string NumericNetlist() {
  // The factor 0.01 scales to 0.08 at 3 bits and becomes 0, while at 8 bits it scales to 2.56 and
  // survives as 3/256 or, truncated, 2/256. B1 and A2 carry no number, so their values come from
  // the caller. The file stays on disk until the test removes it.
  const std::filesystem::path file = ScratchFile("NUMBERS.PSC");
  std::ofstream(file, std::ios::binary)
      << "IN 1 0\r\nOUT 6 0\r\nM 1 2 +1.0\r\nM 2 3 +1.0\r\nM 3 6 0.0864\r\nD 3 4\r\n"
         "M 4 2 1.2944\r\nB1 4 6\r\nD 4 5\r\nA2 5 2\r\nD 5 6 0.0864\r\nM 3 6 0.01\r\n";
  return file.string();
}

// Runs the batch in this process with the options set directly, not parsed from a command line,
// and returns what it wrote for one netlist.
std::string QuantisedJson(const std::string& file, const std::map<std::string, double>& values,
                          int bits, Rounding rounding) {
  OutputOptions output;
  output.format = OutputFormat::kJson;
  output.values.assign(values.begin(), values.end());
  CoefficientOptions options;
  options.quantiseBits = bits;
  options.rounding = rounding;
  options.band = ValueRange{0.0, 0.6};
  std::ostringstream out;
  std::ostringstream err;
  // These expectations do not stop the run; the caller checks for an empty result itself.
  EXPECT_EQ(RunCoefficientBatch({file}, options, output, {}, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  return out.str();
}

std::string JsonValues(const std::map<std::string, double>& values) {
  std::string text = "{";
  for (const auto& [name, value] : values) {
    // A size above 1 means an entry already follows the brace, so a comma is due; an empty map
    // gives "{}".
    text += (text.size() > 1 ? "," : "") + JsonString(name) + ":" + JsonNumber(value);
  }
  return text + "}";
}

// Collects 11 netlists at three bit counts and two roundings, 66 cases, into one JSON array, each
// case holding the inputs beside korvel's own answer for the script to compare.
TEST(QuantiseTest, RoundedFiltersAgreeWithTheNetlistSolvedInPython) {
  if (std::system("/usr/bin/python3 -c 'import numpy, scipy.signal' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with numpy and scipy is not installed";
  }
  std::vector<ValuedExample> netlists;
  // Taken by value because the file name is replaced by its full path.
  for (ValuedExample example : ValuedExamples()) {
    example.file = ExampleFile(example.file);
    netlists.push_back(example);
  }
  netlists.push_back({ExampleFile("ALLPASS.PSC"), {{"A", 0.5}}});
  netlists.push_back({NumericNetlist(), {{"A2", -0.64}, {"B1", 0.1728}}});
  std::string cases = "[";
  int count = 0;
  for (const ValuedExample& netlist : netlists) {
    for (const int bits : {3, 8, 12}) {
      // kConvergent is left to the table in the next test.
      for (const Rounding rounding : {Rounding::kNearest, Rounding::kTruncate}) {
        std::string object = QuantisedJson(netlist.file, netlist.values, bits, rounding);
        // Must stop here on an empty text, since pop_back on an empty string is undefined.
        ASSERT_FALSE(object.empty()) << netlist.file;
        object.pop_back();  // the line end
        // The inner parentheses make the right operand a std::string; without them two character
        // pointers would be added.
        cases += (count++ > 0 ? ",\n" : "") + ("{\"file\":" + JsonString(netlist.file)) +
                 ",\"values\":" + JsonValues(netlist.values) + ",\"bits\":" + std::to_string(bits) +
                 ",\"rounding\":" + JsonString(RoundingName(rounding)) + ",\"korvel\":" + object +
                 "}";
      }
    }
  }
  const std::filesystem::path file = ScratchFile("cases.json");
  std::ofstream(file) << cases << "]\n";
  const std::string script =
      std::string(PROJECT_SOURCE_DIR_PATH) + "/analyser/coefficients/quantise_check.py";
  const PythonRun run = RunPython(script + " " + file.string());
  std::filesystem::remove(file);
  std::filesystem::remove(ScratchFile("NUMBERS.PSC"));
  // The status is that of pclose, 0 only for a normal exit with code 0.
  EXPECT_EQ(run.status, 0) << run.output;
  // The count catches a script that ends well but skips cases, and as standard error is part of
  // the output, a stray warning fails too.
  EXPECT_EQ(run.output, std::to_string(count) + " cases checked\n");
}

TEST(QuantiseTest, RoundsToTheModesMultiples) {
  struct Case {
    double x;
    int bits;
    Rounding rounding;
    double expected;
  };
  // 0.625 tells the modes apart: times 4 it is 2.5, which convergent takes to 2 and so 0.5, where
  // nearest would give 0.75. -0.49 scales to -1.96 and truncates to -1, so -0.25.
  const Case cases[] = {
      {0.3, 2, Rounding::kNearest, 0.25},     {0.375, 2, Rounding::kNearest, 0.5},
      {-0.375, 2, Rounding::kNearest, -0.5},  {0.375, 2, Rounding::kConvergent, 0.5},
      {0.625, 2, Rounding::kConvergent, 0.5}, {-0.625, 2, Rounding::kConvergent, -0.5},
      {0.49, 2, Rounding::kTruncate, 0.25},   {-0.49, 2, Rounding::kTruncate, -0.25},
      {1.2944, 0, Rounding::kNearest, 1.0},   {0.0864, 8, Rounding::kNearest, 22.0 / 256},
  };
  for (const Case& c : cases) {
    // Exact comparison holds because the expected multiples of 2^-bits are exact doubles.
    EXPECT_EQ(RoundToBits(c.x, c.bits, c.rounding), c.expected)
        << c.x << " to " << c.bits << " bits, " << RoundingName(c.rounding);
  }
}

}  // namespace
}  // namespace korvel
