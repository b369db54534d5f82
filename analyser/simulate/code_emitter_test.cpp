// The emitted C, compiled with the system's compiler, and the emitted Python reproduce the
// simulator bit for bit, in double and in every kind of fixed point, on random input.
#include "analyser/simulate/code_emitter.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>

#include "analyser/netlist/netlist_file.h"
#include "analyser/output/output_test_support.h"
#include "analyser/simulate/simulate_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

constexpr int kSamples = 100;
constexpr int kRandomNetlists = 20;

// A double entry leaves format at its defaults, and MakeCase then makes no use of the word length
// it reads from there.
struct Format {
  const char* label;
  bool fixed;
  FixedFormat format;
};

// Every rounding, overflow and quantisation, words from 8 to 64 bits, and coefficients with
// more and fewer fraction bits than the signal.
const Format kFormats[] = {
    {"double", false, {}},
    {"Q1.15 nearest saturate products",
     true,
     {16, 15, 15, Rounding::kNearest, Overflow::kSaturate, QuantiseAt::kProducts}},
    {"Q1.15 truncate wrap sums",
     true,
     {16, 15, 15, Rounding::kTruncate, Overflow::kWrap, QuantiseAt::kSums}},
    {"8.6 convergent wrap products",
     true,
     {8, 6, 7, Rounding::kConvergent, Overflow::kWrap, QuantiseAt::kProducts}},
    {"24.20 convergent saturate sums",
     true,
     {24, 20, 12, Rounding::kConvergent, Overflow::kSaturate, QuantiseAt::kSums}},
    {"32.28 nearest wrap products",
     true,
     {32, 28, 30, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kProducts}},
    {"64.60 nearest wrap sums",
     true,
     {64, 60, 40, Rounding::kNearest, Overflow::kWrap, QuantiseAt::kSums}},
    {"64.62 truncate saturate products",
     true,
     {64, 62, 0, Rounding::kTruncate, Overflow::kSaturate, QuantiseAt::kProducts}},
};

// One emitted function with everything needed to run and judge it. MakeCase fills it once, and the
// C and the Python test each build their program from the same fields.
struct Case {
  std::string name;  // of the code's functions
  std::string c;
  std::string python;
  std::vector<double> parameters;   // values of the symbols left to the code, in its order
  std::vector<std::int64_t> input;  // words, or the bits of doubles
  std::string expected;             // one output a line: a word, or the bits of a double
  bool fixed = false;
  std::string label;
};

// The decimal list without brackets fits both between the braces of a C initialiser and inside a
// Python list. An empty vector gives an empty string.
std::string Words(const std::vector<std::int64_t>& values) {
  std::string text;
  for (const std::int64_t v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text;
}

// code is emitted from codeGraph (where symbols may lack values), the expected output comes
// from graph.
Case MakeCase(const std::string& name, const SignalGraph& codeGraph, const SignalGraph& graph,
              const std::vector<double>& parameters, const Format& format,
              std::mt19937_64& random) {
  Case c{name, "", "", parameters, {}, "", format.fixed, format.label};
  // Two simulators: the first belongs to the graph the code is emitted from and is never stepped
  // here, the second has every value and produces the expected output. Both need the same UseFixed
  // call, or the code and the expectation would follow different formats.
  Simulator code(codeGraph);
  Simulator simulator(graph);
  if (format.fixed) {
    EXPECT_EQ(code.UseFixed(format.format), "");
    EXPECT_EQ(simulator.UseFixed(format.format), "");
  }
  const EmitRequest request{name, "test", format.fixed};
  c.c = EmitC(codeGraph, code, request);
  c.python = EmitPython(codeGraph, code, request);
  // The steps below carry state from sample to sample, so the run begins from a reset and the
  // inputs are stepped in the order in which they are stored.
  simulator.Reset();
  const int bits = format.format.wordBits;
  for (int k = 0; k < kSamples; ++k) {
    if (format.fixed) {
      // Over the whole word, so that sums overflow often.
      const std::int64_t word = static_cast<std::int64_t>(random()) >> (64 - bits);
      // The signed shift keeps the top bits of the draw and spreads the sign: with 8 bits it
      // shifts by 56, so a top byte of 0xFF becomes -1 and the range is -128 to 127. With 64 bits
      // the shift is 0 and the draw is the word.
      c.input.push_back(word);
      c.expected += std::to_string(simulator.StepFixed(word)) + "\n";
    } else {
      // The 53 bits left after the shift fit a double exactly. Scaled by 2^-52 they lie in [0, 2),
      // and after the subtraction in [-1, 1): a draw of 2^52 gives 1.0 and then 0.0.
      const double x = std::ldexp(static_cast<double>(random() >> 11), -52) - 1.0;
      c.input.push_back(std::bit_cast<std::int64_t>(x));
      // The bits are written as an integer because to_string on a double keeps only six decimals.
      // Comparing them also tells -0.0 from 0.0.
      c.expected += std::to_string(std::bit_cast<std::int64_t>(simulator.Step(x))) + "\n";
    }
  }
  return c;
}

// Builds 29 netlists, nine examples and twenty random ones, in eight formats, which makes 232
// cases, and adds eight cases with symbols left open, 240 in all. Netlists and inputs draw on one
// generator in sequence, so adding or moving a case changes the inputs of those after it.
std::vector<Case> AllCases() {
  std::vector<std::pair<std::string, std::map<std::string, double>>> netlists;
  for (const char* example :
       {"ALLPASS", "CASCADE", "DF1", "DF2", "FIR4", "FIRST", "LATTICE", "LOGO", "TDF2"}) {
    const NetlistText text = ReadNetlistLines(ExamplePath(std::string(example) + ".PSC"), 10000);
    std::string joined;
    for (const std::string& line : text.lines) joined += line + "\n";
    // Built without values only to learn which symbols the example leaves open.
    const SignalGraphResult symbols = BuildSignalGraph(text.lines, {});
    std::map<std::string, double> values;
    double next = 0.3;
    // The values alternate in sign and grow by a tenth: -0.33, 0.363, -0.3993 and so on, so
    // different symbols of one netlist get different values.
    for (const std::string& symbol : symbols.unvalued) values[symbol] = (next = -next * 1.1);
    netlists.emplace_back(joined, values);
  }
  // The constant seed gives both tests the same cases on every run.
  std::mt19937_64 random(4);
  for (int n = 0; n < kRandomNetlists; ++n) {
    const RandomNetlist netlist = MakeRandomNetlist(random);
    netlists.emplace_back(netlist.text, netlist.values);
  }
  std::vector<Case> cases;
  for (std::size_t n = 0; n < netlists.size(); ++n) {
    const SignalGraph graph = GraphOf(netlists[n].first, netlists[n].second);
    for (std::size_t f = 0; f < std::size(kFormats); ++f) {
      // Netlist and format number together make the name unique, which the C test needs because it
      // includes all emitted files in one translation unit.
      cases.push_back(MakeCase("f" + std::to_string(n) + "_" + std::to_string(f), graph, graph, {},
                               kFormats[f], random));
    }
  }
  // Symbols left to the code: parameters of its init, one of them also as a reciprocal.
  const std::string symbolic = "IN 1\nOUT 3\nK 1 2\nD 2 3 0.5\n!R 1 3\nR 2 3\nD 3 4\nQ 4 2\n";
  // Q gets its value here and so is no parameter; K and R stay open.
  const SignalGraphResult unvalued = BuildSignalGraph(Lines(symbolic), {{"Q", -0.25}});
  EXPECT_EQ(unvalued.unvalued, (std::vector<std::string>{"K", "R"}));
  const SignalGraph valued = GraphOf(symbolic, {{"K", 0.75}, {"R", -4.0}, {"Q", -0.25}});
  for (std::size_t f = 0; f < std::size(kFormats); ++f) {
    // The parameters follow the order of the unvalued list, K = 0.75 and then R = -4.0. The branch
    // named !R therefore has to come out as -0.25.
    cases.push_back(MakeCase("p" + std::to_string(f), unvalued.graph, valued, {0.75, -4.0},
                             kFormats[f], random));
  }
  return cases;
}

// The process number keeps test runs going on at the same time out of each other's files. A folder
// that already exists is simply used again.
std::string Folder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvel-emit-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return folder.string();
}

// Puts all cases into one program: the driver includes each emitted file, and main gets one block
// per case, so that s, in and out can be declared anew in each. The program prints its outputs in
// case order, which is the order expected is joined in.
TEST(EmittedCode, CompiledCReproducesTheSimulatorBitForBit) {
  const std::vector<Case> cases = AllCases();
  const std::string folder = Folder();
  std::string driver = "#include <stdio.h>\n#include <string.h>\n";
  std::string main = "int main(void) {\n";
  std::string expected;
  for (const Case& c : cases) {
    const std::string file = folder + "/" + c.name + ".c";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // compiler reads it.
    std::ofstream(file) << c.c;
    driver += "#include \"" + file + "\"\n";
    const std::string type = c.fixed ? c.name + "_word" : "double";
    main += "  {\n    " + c.name + "_state s;\n";
    if (c.fixed) {
      main += "    static const " + type + " in[] = {" + Words(c.input) + "};\n";
    } else {
      // Doubles travel as their 64 bits and are copied with memcpy, which avoids both decimal
      // rounding and C's aliasing rules.
      main += "    static const int64_t bits[] = {" + Words(c.input) + "};\n";
      main += "    double in[" + std::to_string(c.input.size()) + "];\n";
      main += "    memcpy(in, bits, sizeof in);\n";
    }
    main += "    " + type + " out[" + std::to_string(c.input.size()) + "];\n";
    std::string parameters;
    // to_string writes six decimals, which is exact for 0.75 and -4.0. A parameter needing more
    // digits would reach the code rounded and no longer match the simulator.
    for (const double v : c.parameters) parameters += ", " + std::to_string(v);
    main += "    size_t k;\n    " + c.name + "_init(&s" + parameters + ");\n";
    main += "    " + c.name + "_run(&s, in, out, " + std::to_string(c.input.size()) + ");\n";
    main += "    for (k = 0; k < " + std::to_string(c.input.size()) + "; ++k) {\n";
    main += c.fixed ? "      printf(\"%lld\\n\", (long long)out[k]);\n"
                    : "      int64_t b;\n      memcpy(&b, &out[k], sizeof b);\n"
                      "      printf(\"%lld\\n\", (long long)b);\n";
    main += "    }\n  }\n";
    expected += c.expected;
  }
  std::ofstream(folder + "/driver.c") << driver << main << "  return 0;\n}\n";
  // With -Werror a mere warning in the emitted code fails the test. The compiler's messages go to
  // a file so that the assertion below can show them.
  const int compiled = std::system(("cc -O2 -std=c99 -Wall -Wextra -Werror -o " + folder +
                                    "/driver " + folder + "/driver.c -lm 2>" + folder + "/cc.txt")
                                       .c_str());
  std::ifstream messages(folder + "/cc.txt");
  ASSERT_EQ(compiled, 0) << std::string((std::istreambuf_iterator<char>(messages)), {});
  const std::string output = RunOnce(folder + "/driver", "");
  // Does not stop the test, so that the loop below can still name the case.
  EXPECT_EQ(output.size(), expected.size());
  // The first case that differs, by name.
  std::size_t line = 0;
  for (const Case& c : cases) {
    const std::size_t length = c.expected.size();
    // Every earlier case matched in full length, so the offset never passes the end of the output;
    // output that stops early fails at the case where it stops.
    ASSERT_EQ(output.substr(line, length), c.expected) << c.name << " " << c.label;
    line += length;
  }
  // Reached only when every case matched: a failed assertion returns before this and leaves the
  // sources in place.
  std::filesystem::remove_all(folder);
}

TEST(EmittedCode, PythonReproducesTheSimulatorBitForBit) {
  if (std::system("/usr/bin/python3 -c 'import numpy' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with numpy is not installed";
  }
  const std::vector<Case> cases = AllCases();
  const std::string folder = Folder();
  // load takes the function that has the same name as its module, and looks for the module under
  // sys.argv[1], so the folder must be on the script's command line.
  std::string script =
      "import importlib.util, sys\nimport numpy as np\n"
      "def load(name):\n"
      "    spec = importlib.util.spec_from_file_location(name, sys.argv[1] + '/' + name + '.py')\n"
      "    module = importlib.util.module_from_spec(spec)\n"
      "    spec.loader.exec_module(module)\n"
      "    return getattr(module, name)\n";
  std::string expected;
  for (const Case& c : cases) {
    std::ofstream(folder + "/" + c.name + ".py") << c.python;
    script += "x = np.array([" + Words(c.input) + "], dtype=np.int64)\n";
    std::string parameters;
    for (const double v : c.parameters) parameters += ", " + std::to_string(v);
    // Fixed words are passed as the int64 array they are. For doubles, view reinterprets the same
    // bits without converting them, and the result is viewed back as integers for printing.
    script += c.fixed ? "y, _ = load('" + c.name + "')(x" + parameters + ")\n"
                      : "y, _ = load('" + c.name + "')(x.view(np.float64)" + parameters +
                            ")\n"
                            "y = y.view(np.int64)\n";
    // print ends the last line too, so the text of a case has the same form as its expected
    // string.
    script += "print('\\n'.join(str(int(v)) for v in y))\n";
    expected += c.expected;
  }
  std::ofstream(folder + "/check.py") << script;
  const std::string output = RunOnce("/usr/bin/python3 " + folder + "/check.py", folder);
  std::size_t line = 0;
  for (const Case& c : cases) {
    const std::size_t length = c.expected.size();
    ASSERT_EQ(output.substr(line, length), c.expected) << c.name << " " << c.label;
    line += length;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace korvel
