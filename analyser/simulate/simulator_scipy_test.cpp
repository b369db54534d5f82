// The simulator's impulse responses against scipy.signal.lfilter on korvel's own b and a, for
// every example and for random computable netlists; one Python process checks them all.
#include <gtest/gtest.h>

#include <fstream>

#include "analyser/output/output_test_support.h"
#include "analyser/output/shortest_number.h"
#include "analyser/simulate/signal_run.h"
#include "analyser/simulate/simulate_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

constexpr int kScipySamples = 64;
constexpr int kScipyNetlists = 1000;

// Values of the examples' symbols: a stable filter for each.
const std::map<std::string, double> kExampleValues = {
    {"A", 0.45},   {"A1", 0.9},   {"A2", -0.6}, {"A11", 0.3}, {"A12", -0.5},
    {"A21", -0.8}, {"A22", -0.2}, {"B0", 0.2},  {"B1", 0.5},  {"B2", 0.3},
    {"B3", -0.4},  {"B4", 0.1},   {"B10", 1},   {"B11", 0.4}, {"B12", 0.2},
    {"B20", 0.5},  {"B21", -0.3}, {"B22", 0.8}, {"K1", 0.7},  {"K2", -0.35}};

// Writes a JSON array; no values give "[]", which the Python script replaces by a single zero for
// b.
std::string List(const std::vector<double>& values) {
  std::string text;
  for (const double x : values) text += (text.empty() ? "" : ",") + ShortestNumber(x);
  return "[" + text + "]";
}

// One line of the case file: korvel's b and a through its json output, and the impulse
// response of the simulator, for the netlist in file.
std::string CaseLine(const std::string& file, const std::map<std::string, double>& values) {
  std::vector<std::string> arguments = {"--format", "json", "--numeric"};
  for (const auto& [name, value] : values) arguments.push_back(name + "=" + ShortestNumber(value));
  // The symbol values start at index 3, after the fixed options, so the 3 must follow any change
  // to that list. The file name is added after this loop to stay without the prefix.
  for (std::size_t k = 3; k < arguments.size(); ++k) arguments[k] = "--set=" + arguments[k];
  arguments.push_back(file);
  const KorvelRun run = Korvel(arguments);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::size_t i = 0;
  const Json json = ReadJson(run.out, i);
  std::vector<double> b, a;
  for (const Json& x : json["b"].Array()) b.push_back(x.Number());
  for (const Json& x : json["a"].Array()) a.push_back(x.Number());

  // The simulator gets its graph from the netlist text and not from the b and a just read, so the
  // two sides of the comparison reach the response by different ways.
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Simulator simulator(GraphOf(text, values));
  std::vector<double> impulse(kScipySamples, 0.0);
  impulse[0] = 1.0;
  const SignalRun response = RunSignal(simulator, impulse, false, false);
  return "{\"file\":\"" + file + "\",\"b\":" + List(b) + ",\"a\":" + List(a) +
         ",\"h\":" + List(response.output) + "}\n";
}

// Gathers one JSON line per netlist and has Python filter the same impulse with each b and a, so
// that scipy is started for one check of the whole set.
TEST(SimulatorAgainstScipy, ImpulseResponsesEqualLfilterOnKorvelsCoefficients) {
  if (!HavePythonWithScipy()) GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  std::string cases;
  for (const char* name :
       {"ALLPASS", "CASCADE", "DF1", "DF2", "FIR4", "FIRST", "LATTICE", "LOGO", "TDF2"}) {
    const std::string file = ExamplePath(std::string(name) + ".PSC");
    std::map<std::string, double> values;
    // This run without values only tells which symbols the example uses. A symbol that is not in
    // kExampleValues makes at() throw, so a new example may need an entry there.
    const KorvelRun symbolic = Korvel({"--format", "json", file});
    std::size_t i = 0;
    const Json json = ReadJson(symbolic.out, i);
    for (const Json& symbol : json["symbols"].Array()) {
      values[symbol.String()] = kExampleValues.at(symbol.String());
    }
    cases += CaseLine(file, values);
  }
  std::mt19937_64 random(20);
  for (int n = 0; n < kScipyNetlists; ++n) {
    const RandomNetlist netlist = MakeRandomNetlist(random);
    const std::string file = Fixture("random.PSC", netlist.text);
    cases += CaseLine(file, netlist.values);
    // Each round writes under the same fixture name and CaseLine has read the file before the next
    // one, so a single removal at the end is enough.
    if (n == kScipyNetlists - 1) std::filesystem::remove(file);
  }
  const std::string caseFile = Fixture("impulse_cases.json", cases);
  // The error is measured against the largest expected sample, but at least 1: a peak of 50 allows
  // 5e-11, a peak of 0.1 still 1e-12. The test is "not error <= 1e-12" so that a NaN counts as a
  // failure.
  const std::string script = Fixture("impulse_check.py", R"(
import json, sys
import numpy as np
from scipy.signal import lfilter
checked = 0
failed = 0
for line in open(sys.argv[1]):
    case = json.loads(line)
    h = np.array(case["h"])
    x = np.zeros(len(h)); x[0] = 1.0
    b = case["b"] or [0.0]
    expected = lfilter(b, case["a"], x)
    scale = max(1.0, np.max(np.abs(expected)))
    error = np.max(np.abs(h - expected)) / scale
    if not error <= 1e-12:
        failed += 1
        if failed <= 5:
            print("case %d (%s): relative error %g" % (checked, case["file"], error))
    checked += 1
print("checked", checked, "failed", failed)
)");
  const std::string report = RunOnce("/usr/bin/python3 " + script, caseFile);
  // The count proves that the script reached the last case, and a printed failure breaks the match
  // and shows up in the message. The 9 is the number of example names above and must change with
  // them.
  EXPECT_EQ(report, "checked " + std::to_string(9 + kScipyNetlists) + " failed 0\n");
  std::filesystem::remove(caseFile);
  std::filesystem::remove(script);
}

}  // namespace
}  // namespace korvel
