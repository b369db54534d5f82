// korvel --simulate, --limit-cycles and --emit through the built program: the formats, the
// refusals with their exit codes, and the emitted C built with the system's compiler.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "program_run.h"

namespace e2e {
namespace {


// Hands command lines to RunProgram and checks the exit code, standard output and standard error
// that come back, often as exact text, so a change in wording or number format shows up here.
// Netlists come from kExamples or are written to the temporary directory under names tied to the
// process id, and each test removes its own files at the end. The last test goes furthest: it
// simulates a filter, compiles the C emitted for the same filter with a small main around it, and
// requires equal output sample by sample.
std::string TempPath(const std::string& name) {
  // The process id keeps test processes running side by side from overwriting each other's files.
  // Within one process the same name gives the same path, so tests can call this again to find a
  // file for an expected message or for removal.
  return (std::filesystem::temp_directory_path() /
          ("korvel_simulate_" + std::to_string(getpid()) + "_" + name))
      .string();
}

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = TempPath(name);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before korvel is started on it. An existing file of that name is replaced.
  std::ofstream(path) << text;
  return path;
}

TEST(KorvelSimulateTest, OutputsInEveryFormat) {
  const std::string values = kExamples + "DF2.values";
  const ProgramResult text = RunProgram(
      kKorvel, {"--simulate", "--values", values, "--samples", "3", kExamples + "DF2.PSC"});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  // Cuts the output at the first summary line, so the samples are compared exactly while the node
  // lines after them are checked separately.
  EXPECT_EQ(text.out.substr(0, text.out.find("# node")),
            "0.0864\n0.28463616\n0.39953704550400004\n");
  EXPECT_NE(text.out.find("# node 1 (input): peak 1\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("# node 6 (output): peak 0.39953704550400004\n"), std::string::npos);

  const ProgramResult csv =
      RunProgram(kKorvel, {"--simulate", "--format", "csv", "--all-nodes", "--values", values,
                           "--samples", "2", kExamples + "DF2.PSC"});
  EXPECT_EQ(csv.exitCode, 0) << csv.err;
  // The rows can be followed by hand: at n = 1 the input is 0 and node 2 is 1.2944 times its
  // previous value 1, while node 4 holds node 2 from one sample earlier. The peaks in the lines
  // below are cut off.
  EXPECT_EQ(csv.out.substr(0, csv.out.find("# node")),
            "n,input,node 1,node 2,node 3,node 4,node 5,node 6\n"
            "0,1,1,1,1,0,0,0.0864\n"
            "1,0,0,1.2944,1.2944,1,0,0.28463616\n");

  // In 16.15 the largest value is 32767/32768 = 0.999969482421875, so a step of 1 is clipped at
  // both samples, though the input is still reported as 1. At sample 1 node 2 would pass 2, is
  // held at that largest value and counts one overflow. The outputs are whole steps of 1/32768:
  // 2831 and then 8493.
  const ProgramResult json =
      RunProgram(kKorvel, {"--simulate", "--format", "json", "--fixed", "16.15", "--values", values,
                           "--samples", "2", "--input", "step", kExamples + "DF2.PSC"});
  EXPECT_EQ(json.exitCode, 0) << json.err;
  EXPECT_NE(json.out.find("\"input\":[1,1],\"output\":[0.086395263671875,0.259185791015625]"),
            std::string::npos)
      << json.out;
  EXPECT_NE(
      json.out.find("{\"node\":2,\"peak\":0.999969482421875,\"overflows\":1,\"first_overflow\":1}"),
      std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"clipped_inputs\":2,\"snr_db\":"), std::string::npos);
}

TEST(KorvelSimulateTest, RefusalsNameTheReasonWithTheExitCode) {
  // Nodes 2 and 3 feed each other through multipliers alone, so neither value can be computed
  // before the other.
  const std::string loop = WriteFile("loop.psc", "IN 1\nOUT 3\nM 1 2 1.0\nM 2 3 0.5\nM 3 2 0.5\n");
  const std::string numbers = WriteFile("numbers.txt", "0.5\nhalf\n");
  // The rows show how the exit codes divide: 1 for an input file that cannot be read as numbers, 2
  // for a wrong combination or value of options, which also adds the --help hint, and 3 for a
  // netlist or coefficient that the requested action cannot handle. Files needed by a row are
  // written before the loop starts.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  } cases[] = {
      {{"--simulate", loop},
       3,
       "korvel: " + loop +
           ": cannot be simulated: it has a delay-free loop\n"
           "Delay free loop ->  2 3   3 2   \n"},
      {{"--simulate", "--set", "A1=0.5", kExamples + "DF2.PSC"},
       3,
       "korvel: " + kExamples + "DF2.PSC: cannot be simulated without a value for A2 B0 B1 B2\n"},
      {{"--simulate", "--input", numbers, kExamples + "DF2.PSC", "--values",
        kExamples + "DF2.values"},
       1,
       "korvel: " + numbers + " line 2: \"half\" is not one number\n"},
      {{"--emit", "c", "--fixed", "8.7", "--set", "K=1E+30",
        WriteFile("big.psc", "IN 1\nOUT 2\nK 1 2\n")},
       3,
       "korvel: " + TempPath("big.psc") +
           ": a coefficient 1e+30 does not fit 7 fraction bits in 63 bits\n"},
      {{"--fixed", "16.15", kExamples + "DF2.PSC"},
       2,
       "korvel: --fixed needs --simulate, --limit-cycles or --emit\nTry 'korvel --help'.\n"},
      {{"--simulate", "--round", "nearest", kExamples + "DF2.PSC"},
       2,
       "korvel: --round needs --fixed\nTry 'korvel --help'.\n"},
      {{"--format", "csv", kExamples + "DF2.PSC"},
       2,
       "korvel: --format csv needs --simulate\nTry 'korvel --help'.\n"},
      {{"--limit-cycles", kExamples + "DF2.PSC"},
       2,
       "korvel: --limit-cycles needs --fixed\nTry 'korvel --help'.\n"},
      {{"--simulate", "--emit", "c", kExamples + "DF2.PSC"},
       2,
       "korvel: choose one of --simulate, --limit-cycles and --emit\nTry 'korvel --help'.\n"},
      {{"--simulate", "--fixed", "16.16", kExamples + "DF2.PSC"},
       2,
       "korvel: --fixed needs W.F with 2 <= W <= 64 and 0 <= F < W\nTry 'korvel --help'.\n"},
      {{"--emit", "js", kExamples + "DF2.PSC"},
       2,
       "korvel: --emit needs c or python\nTry 'korvel --help'.\n"},
      {{"--simulate", kExamples + "DF2.PSC", kExamples + "DF1.PSC"},
       2,
       "korvel: --simulate, --limit-cycles and --emit take one netlist file\nTry 'korvel "
       "--help'.\n"},
      {{"--simulate", "--format", "latex", kExamples + "DF2.PSC"},
       2,
       "korvel: --simulate writes --format text, csv or json\nTry 'korvel --help'.\n"},
      {{"--simulate", "--all-nodes", kExamples + "DF2.PSC"},
       2,
       "korvel: --all-nodes needs --format csv or json\nTry 'korvel --help'.\n"},
      {{"--emit", "c", "--samples", "9", kExamples + "DF2.PSC"},
       2,
       "korvel: --samples needs --simulate or --limit-cycles\nTry 'korvel --help'.\n"},
      {{"--simulate", "--seed", "3", kExamples + "DF2.PSC"},
       2,
       "korvel: --seed needs --limit-cycles\nTry 'korvel --help'.\n"},
      {{"--simulate", "--name", "lp", kExamples + "DF2.PSC"},
       2,
       "korvel: --name needs --emit\nTry 'korvel --help'.\n"},
      {{"--simulate", "--input", "sine:", kExamples + "DF2.PSC"},
       2,
       "korvel: --input sine:F needs a frequency F\nTry 'korvel --help'.\n"},
      {{"--simulate", "--input", "sine:1000", kExamples + "DF2.PSC"},
       2,
       "korvel: --input sine:F needs F from 0 to 0.5 cycles per sample (or hertz with --fs)\n"
       "Try 'korvel --help'.\n"},
      {{"--simulate", "--input", "sine:5000", "--fs", "8000", kExamples + "DF2.PSC"},
       2,
       "korvel: --input sine:F needs F from 0 to half of --fs\nTry 'korvel --help'.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ProgramResult result = RunProgram(kKorvel, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // The whole of standard error is compared, so an extra warning fails the case as much as a
    // changed message does.
    EXPECT_EQ(result.err, c.err);
  }
  // A value for a symbol the netlist lacks: named, and the samples are still written.
  const ProgramResult unknown = RunProgram(
      kKorvel,
      {"--simulate", "--values", kExamples + "DF2.values", "--set", "Q=1", kExamples + "DF2.PSC"});
  // Exit code 4 differs from the refusals above in that the work is done and the results are
  // complete enough to use; the unknown symbol is merely reported.
  EXPECT_EQ(unknown.exitCode, 4);
  EXPECT_EQ(unknown.err, "korvel: " + kExamples + "DF2.PSC: no symbol Q in this netlist\n");
  EXPECT_EQ(unknown.out.substr(0, 7), "0.0864\n");
  for (const char* name : {"loop.psc", "numbers.txt", "big.psc"})
    std::filesystem::remove(TempPath(name));
}

TEST(KorvelSimulateTest, PlotsInputAndOutput) {
  const std::string plot = TempPath("signals.png");
  // The font and module loaders under the plot library keep their caches to the end.
  setenv("LSAN_OPTIONS",
         ("suppressions=" + std::string(TEST_FIXTURES_DIR) + "/korvel/plot_libraries.supp").c_str(),
         1);
  const ProgramResult result = RunProgram(
      kKorvel,
      {"--simulate", "--values", kExamples + "DF2.values", "--plot", plot, kExamples + "DF2.PSC"});
  // The variable is inherited by child processes, so it is removed again to keep the suppressions
  // from reaching programs started by later tests.
  unsetenv("LSAN_OPTIONS");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::ifstream png(plot, std::ios::binary);
  // Filled with four zero bytes beforehand, so a missing or too short file fails the comparison
  // instead of leaving the text undefined.
  std::string magic(4, '\0');
  png.read(magic.data(), 4);
  // A PNG file begins with the byte 0x89 and the letters PNG. The hexadecimal escape ends before
  // the P, which is no hexadecimal digit.
  EXPECT_EQ(magic, "\x89PNG");
  std::filesystem::remove(plot);
}

// With every option of the batch form, the usage text still fits 80 columns.
TEST(KorvelSimulateTest, UsageFitsEightyColumns) {
  const ProgramResult usage = RunProgram(kKorvel, {"--help"});
  ASSERT_EQ(usage.exitCode, 0);
  std::istringstream lines(usage.out);
  // The length is counted in bytes, which equals columns as long as the usage text is plain ASCII.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(usage.out.find("\n  --limit-cycles[=N]  "), std::string::npos);
}

// Every action on every example, with a stable set of values for its symbols.
TEST(KorvelSimulateTest, EveryActionOnEveryExample) {
  // One file serves all nine examples, so it holds symbols that a given netlist may lack; that is
  // why exit code 4 is accepted below.
  const std::string values = WriteFile(
      "examples.values",
      "A = 0.45\nA1 = 0.9\nA2 = -0.6\nA11 = 0.3\nA12 = -0.5\nA21 = -0.8\nA22 = -0.2\n"
      "B0 = 0.2\nB1 = 0.5\nB2 = 0.3\nB3 = -0.4\nB4 = 0.1\nB10 = 1\nB11 = 0.4\nB12 = 0.2\n"
      "B20 = 0.5\nB21 = -0.3\nB22 = 0.8\nK1 = 0.7\nK2 = -0.35\n");
  const std::vector<std::vector<std::string>> actions = {
      {"--simulate", "--input", "noise:1"},
      {"--simulate", "--fixed", "16.14", "--format", "csv", "--all-nodes"},
      {"--limit-cycles=5", "--fixed", "16.15"},
      {"--emit", "c", "--fixed", "32.30"},
      {"--emit", "python"}};
  for (const char* example : {"ALLPASS", "CASCADE", "DF1", "DF2", "FIR4", "FIRST", "LATTICE",
                              "LOGO", "TDF2"}) {
    // Taken by value because the file arguments are appended to it; a reference to the shared list
    // would not allow that.
    for (std::vector<std::string> arguments : actions) {
      SCOPED_TRACE(std::string(example) + " " + arguments.front());
      arguments.insert(arguments.end(), {"--values", values, kExamples + example + ".PSC"});
      const ProgramResult result = RunProgram(kKorvel, arguments);
      // Values for the symbols of other examples are named, nothing else.
      EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 4) << result.exitCode;
      EXPECT_FALSE(result.out.empty());
      std::istringstream err(result.err);
      for (std::string line; std::getline(err, line);) {
        EXPECT_NE(line.find(": no symbol "), std::string::npos) << line;
      }
    }
  }
  std::filesystem::remove(values);
}

// The manual's example: DF2 in Q15, its limit cycle, and the emitted C that gives the same
// output as the simulation.
TEST(KorvelSimulateTest, TheManualsExample) {
  // The feedback is stable but lightly damped: the poles are complex with radius sqrt(0.98), about
  // 0.99, so rounding can keep a small oscillation alive. A1 = 1.6 lies outside the range of a
  // 16.15 signal word and is still accepted as a coefficient.
  const std::string values =
      WriteFile("resonator.values", "B0 = 0.0625\nB1 = 0\nB2 = 0\nA1 = 1.6\nA2 = -0.98\n");
  // Without =N the search makes 100 trials, as the heading shows. Only the start of the report is
  // fixed here, so the period found may change without failing the test.
  const ProgramResult cycles =
      RunProgram(kKorvel, {"--limit-cycles", "--fixed", "16.15", "--quantise-at", "sums",
                           "--values", values, kExamples + "DF2.PSC"});
  EXPECT_EQ(cycles.exitCode, 0) << cycles.err;
  EXPECT_EQ(
      cycles.out.find(
          "Zero-input limit cycles: seed 1, 100 trials of up to 10000 samples\nLongest: period "),
      0u)
      << cycles.out;
  // The same filter and format with truncation in place of the default rounding: the 20 trials
  // find no cycle, so the rounding mode decides the result.
  const ProgramResult none =
      RunProgram(kKorvel, {"--limit-cycles=20", "--fixed", "16.15", "--quantise-at", "sums",
                           "--round", "truncate", "--values", values, kExamples + "DF2.PSC"});
  EXPECT_EQ(none.out,
            "Zero-input limit cycles: seed 1, 20 trials of up to 10000 samples\n"
            "None in 20 trials of up to 10000 samples\n");

  // Shared by the simulation and the emitted code, because their outputs can be equal only with
  // the same word format and coefficients.
  const std::vector<std::string> format = {"--fixed", "16.15", "--values", values};
  std::vector<std::string> simulate = {"--simulate", "--input", "noise:5", "--samples", "200"};
  simulate.insert(simulate.end(), format.begin(), format.end());
  simulate.push_back(kExamples + "DF2.PSC");
  const ProgramResult simulated = RunProgram(kKorvel, simulate);
  ASSERT_EQ(simulated.exitCode, 0) << simulated.err;
  // The name becomes the prefix of the emitted identifiers; the main function below relies on
  // df2_word, df2_state, df2_init and df2_run.
  std::vector<std::string> emit = {"--emit", "c", "--name", "df2"};
  emit.insert(emit.end(), format.begin(), format.end());
  emit.push_back(kExamples + "DF2.PSC");
  const ProgramResult code = RunProgram(kKorvel, emit);
  ASSERT_EQ(code.exitCode, 0) << code.err;
  // The same input as noise:5, as words.
  std::vector<std::string> input = {
      "--simulate", "--input", "noise:5", "--samples",
      "200",        "--set",   "K=1",     WriteFile("line.psc", "IN 1\nOUT 2\nK 1 2\n")};
  // A single gain of 1 without --fixed passes the noise through unchanged, which makes the input
  // samples readable from the output.
  const ProgramResult noise = RunProgram(kKorvel, input);
  std::string words;
  std::istringstream lines(noise.out);
  for (std::string line; std::getline(lines, line) && line[0] != '#';) {
    // Scales by 2^15 and rounds to the nearest integer, so 0.5 becomes 16384. These words have to
    // agree with what the fixed-point simulation makes of the same input, or the outputs would
    // differ. The comma after the last word is allowed in a C initialiser.
    words += std::to_string(std::lround(std::ldexp(std::stod(line), 15))) + ",";
  }
  const std::string program = TempPath("df2");
  std::ofstream(program + ".c")
      << code.out << "#include <stdio.h>\nint main(void) {\n"
      << "  static const df2_word in[] = {" << words << "};\n"
      << "  df2_word out[200];\n  df2_state s;\n  int k;\n"
      << "  df2_init(&s);\n  df2_run(&s, in, out, 200);\n"
      << "  for (k = 0; k < 200; ++k) printf(\"%.17g\\n\", out[k] / 32768.0);\n"
      << "  return 0;\n}\n";
  // With -Werror a mere warning in the emitted C fails the test. A failed build stops here, before
  // an absent program is run.
  ASSERT_EQ(
      std::system(
          ("cc -O2 -std=c99 -Wall -Wextra -Werror -o " + program + " " + program + ".c").c_str()),
      0);
  const ProgramResult run = RunProgram(program, {});
  std::istringstream expected(simulated.out);
  std::istringstream got(run.out);
  // Counts the pairs compared. The loop ends at the shorter output or at the summary, so without
  // the check for 200 an empty output would pass.
  int compared = 0;
  for (std::string a, b; std::getline(expected, a) && a[0] != '#' && std::getline(got, b);
       ++compared) {
    // Compares numbers, not text, since the two programs may print the same value with different
    // digits. No tolerance is needed: both are multiples of 1/32768, which a double holds exactly,
    // and 17 digits bring it back unchanged.
    EXPECT_EQ(std::stod(a), std::stod(b)) << compared;
  }
  EXPECT_EQ(compared, 200);
  for (const std::string& file : {values, program, program + ".c", TempPath("line.psc")}) {
    std::filesystem::remove(file);
  }
}

}  // namespace
}  // namespace e2e
