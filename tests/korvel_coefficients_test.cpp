// korvel --sensitivity and --quantise through the built program: what each prints, the
// refusals of the command line, the plot with the rounded filter.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"

namespace e2e {
namespace {

// Runs the built korvel on the example netlists and on a small one written here, and compares exit
// codes, printed text and plot files with known results. Each test builds an argument list, hands
// it to RunProgram and judges what comes back or is left on disk. This values file gives the
// symbols of DF2.PSC their numbers; runs without it show what korvel prints when a coefficient has
// none.
const std::string kLowPassValues = kExamples + "DF2.values";

// The process id keeps test processes that run at the same time out of one another's files; within
// one process the name has to differ.
std::string CoefficientsTempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("korvel_coefficients_" + std::to_string(getpid()) + "_" + name))
      .string();
}

// A missing piece does not end the check, so one run reports all that are absent. The pieces may
// stand anywhere in the text and in any order.
void ExpectHolds(const std::string& text, const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) {
    EXPECT_NE(text.find(piece), std::string::npos) << "no \"" << piece << "\" in\n" << text;
  }
}

// With A1 = 1.2944 the poles are the roots of z^2 - A1 z + 0.64, that is 0.6472 -+ 0.470247j. A
// root p moves by p / (2p - A1) per unit of A1: (0.6472-0.470247j) / (-0.940494j) = 0.5+0.688149j.
// B0 is in the numerator only, so no pole moves, and the double zero at -1 has an infinite rate
// because a double root splits with the square root of the change.
TEST(KorvelCoefficientsTest, SensitivityText) {
  const ProgramResult run =
      RunProgram(kKorvel, {"--sensitivity", "--values", kLowPassValues, kExamples + "DF2.PSC"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ExpectHolds(run.out,
              {"dH/dA1 = \u2500",
               "         + 1 - 2 A1 z^(-1) + (- 2 A2 + A1 A1 ) z^(-2) + 2 A1 A2 z^(-3) + \n",
               "  Poles per unit of A1: 0.6472-0.470247j moves 0.5+0.688149j, 0.6472+0.470247j "
               "moves 0.5-0.688149j\n",
               "  Zeros per unit of B0: -1 (2 times) splits: infinite\n",
               "  Poles per unit of B0: none move\n",
               "  Largest |d|H(e^jw)|/dA1|: 4.31292 at 0.449229 rad/sample\n",
               "  B1  0.1728        4.72565         0.593077          0             infinite\n"});
  // The ranking: B1 first, then A1.
  EXPECT_LT(run.out.find("  B1  0.1728"), run.out.find("  A1  1.2944")) << run.out;

  // Only A1 has a value here: that is no error, and both options name the symbols that still lack
  // one.
  const ProgramResult partly = RunProgram(
      kKorvel, {"--sensitivity", "--quantise", "8", "--set", "A1=1", kExamples + "DF2.PSC"});
  EXPECT_EQ(partly.exitCode, 0) << partly.err;
  ExpectHolds(partly.out, {"No numeric sensitivities: no value for A2 B0 B1 B2.\n",
                           "No rounded filter: no value for A2 B0 B1 B2.\n"});
}

// Four fraction bits make a step of 1/16. Truncation takes 0.3 * 16 = 4.8 down to 4, so 0.25,
// where rounding to nearest would give 0.3125. The gain 1.0 is already a multiple of the step and
// is not expected in the list. The rounded feedback is 0.875 * 0.6875 = 0.6015625, and the
// deviation is 20 log10(0.810811 / 0.627451) = 2.2268 dB.
TEST(KorvelCoefficientsTest, QuantiseText) {
  const std::string numbers = CoefficientsTempPath("NUMBERS.PSC");
  // The temporary stream closes at the end of this statement, so the netlist is complete on disk
  // before korvel reads it.
  std::ofstream(numbers) << "IN 1 0\nOUT 3 0\nM 1 2 0.3\nM 2 3 +1.0\nD 2 4 0.9\nA1 4 2\n";
  const ProgramResult run =
      RunProgram(kKorvel, {"--quantise", "4", "--round", "truncate", "--set", "A1=0.7", "--band",
                           "0:1000", "--fs", "8000", numbers});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ExpectHolds(run.out, {"Coefficients rounded to 4 fraction bits (truncate):\n"
                        "  A1: 0.7 -> 0.6875\n"
                        "  line 3: 0.3 -> 0.25\n"
                        "  line 5: 0.9 -> 0.875\n"
                        "The rounded filter:\n"
                        "Coefficients in ascending powers of z^-1, a[0] = 1:\n"
                        "  b = [0.25]\n"
                        "  a = [1, -0.6015625]\n",
                        // 0.3 / 0.37 against 0.25 / (1 - 0.6015625) at DC
                        "Largest deviation of |H| from the exact filter: 2.22679 dB at 0 Hz\n"
                        "In the band from 0 to 1000 Hz: 2.22679 dB at 0 Hz\n"});
  std::filesystem::remove(numbers);
}

// A file that cannot be opened gives an empty string, which then fails the signature check below
// instead of throwing.
std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(KorvelCoefficientsTest, PlotsTheRoundedFilterBesideTheExactOne) {
  const std::string exact = CoefficientsTempPath("exact.png");
  const std::string rounded = CoefficientsTempPath("rounded.png");
  // The font and module loaders under the plot library keep their caches to the end.
  setenv("LSAN_OPTIONS",
         ("suppressions=" + std::string(TEST_FIXTURES_DIR) + "/korvel/plot_libraries.supp").c_str(),
         1);
  const ProgramResult alone =
      RunProgram(kKorvel, {"--values", kLowPassValues, "--plot", exact, kExamples + "DF2.PSC"});
  const ProgramResult both = RunProgram(
      kKorvel, {"--quantise", "6", "--values", kLowPassValues, "--plot", rounded, kExamples + "DF2.PSC"});
  // Taken back before the checks, so later runs started from this process do not inherit the
  // suppressions.
  unsetenv("LSAN_OPTIONS");
  EXPECT_EQ(alone.exitCode, 0) << alone.err;
  EXPECT_EQ(both.exitCode, 0) << both.err;
  const std::string page = FileBytes(rounded);
  // The first four bytes of the PNG signature. The hex escape ends after 89 because P is no hex
  // digit.
  EXPECT_EQ(page.substr(0, 4), "\x89PNG");
  EXPECT_NE(page, FileBytes(exact));  // the rounded filter's curves and roots are drawn too
  std::filesystem::remove(exact);
  std::filesystem::remove(rounded);
}

TEST(KorvelCoefficientsTest, RefusalsOfTheCommandLine) {
  const std::string df2 = kExamples + "DF2.PSC";
  // The message is stored without the program name and the closing hint, which the loop adds.
  // Limits are tried from just outside: 53 and -1 around 0 to 52, a band up to 4 against pi, and
  // 5000 Hz against half of 8000.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--band", "0:1", df2}, "--band needs --quantise"},
      {{"--round", "truncate", df2}, "--round needs --fixed or --quantise"},
      {{"--quantise", "53", df2}, "--quantise needs a number of fraction bits from 0 to 52"},
      {{"--quantise", "-1", df2}, "--quantise needs a number of fraction bits from 0 to 52"},
      {{"--quantise", "8", "--band", "1:0.5", df2}, "--band needs F1:F2 with 0 <= F1 < F2"},
      {{"--quantise", "8", "--band", "0:4", df2},
       "--band reaches beyond pi rad/sample (hertz need --fs)"},
      {{"--quantise", "8", "--band", "0:5000", "--fs", "8000", df2},
       "--band reaches beyond half of --fs"},
      {{"--quantise", "8", "--format", "latex", df2},
       "--quantise writes --format text, json or python"},
      {{"--sensitivity", "--format", "scipy", df2},
       "--sensitivity and --quantise write --format text, json, python or latex"},
      {{"--sensitivity", "--simulate", df2},
       "--sensitivity and --quantise analyse H(z): not with --simulate, --limit-cycles or --emit"},
      {{"--sensitivity"}, "--sensitivity belongs to the batch form: give a netlist file"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = RunProgram(kKorvel, c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.err;
    EXPECT_EQ(run.err, "korvel: " + c.err + "\nTry 'korvel --help'.\n");
    EXPECT_EQ(run.out, "");
  }
}

// Every example, in every format the options write, with and without values.
TEST(KorvelCoefficientsTest, EveryExampleInEveryFormat) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() == ".PSC") files.push_back(entry.path().string());
  }
  // The directory iterator does not descend into subfolders, so this one is added by name.
  files.push_back(kExamples + "synthesised/ALLPOLE.PSC");
  for (const std::string& file : files) {
    for (const char* format : {"text", "json", "python"}) {
      const ProgramResult run =
          RunProgram(kKorvel, {"--sensitivity", "--quantise", "10", "--format", format, file});
      EXPECT_EQ(run.exitCode, 0) << file << " " << format << ": " << run.err;
      EXPECT_NE(run.out.find(std::string(format) == "text" ? "Coefficients rounded" : "quantised"),
                std::string::npos)
          << file << " " << format;
    }
    // LaTeX gets a run of its own because --quantise refuses that format.
    const ProgramResult latex = RunProgram(kKorvel, {"--sensitivity", "--format", "latex", file});
    EXPECT_EQ(latex.exitCode, 0) << file << ": " << latex.err;
  }
}

}  // namespace
}  // namespace e2e
