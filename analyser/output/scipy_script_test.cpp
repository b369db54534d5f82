// The --format scipy script run by Debian's python3 against scipy.signal's own answers, and the
// JSON's sos beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "analyser/output/output_test_support.h"
#include "common/second_order_sections.h"

namespace korvel {
namespace {

using namespace korvel::testing;

// Reads cases of three lines (a name, the script's file, the JSON object of the same values)
// and prints "ok NAME" or "fault NAME: why" for each. Per case: the script's b and a and sos
// are the JSON's; z, p and k multiply out to b and a (a delay of d samples as d more poles at 0)
// and give their response; sos is zpk2sos of z, p and k without the delay's poles, then
// sections of z^-2 (z^-1) for it; sosfilt agrees with lfilter.
constexpr const char* kChecker = R"(
import sys, numpy as np, scipy.signal as s
lines = open(sys.argv[1]).read().split('\n')
rng = np.random.default_rng(7)
def delays(d):
    return [[0, 0, 1, 1, 0, 0]] * (d // 2) + [[0, 1, 0, 1, 0, 0]] * (d % 2)
def check(script, json_line):
    ns = {}
    try:
        exec(open(script).read(), ns)
    except SystemExit as e:
        return 'stopped: %s' % e
    import json
    j = json.loads(json_line)
    if list(ns['b']) != j['b'] or list(ns['a']) != j['a']:
        return 'b, a %s %s, JSON %s %s' % (ns['b'], ns['a'], j['b'], j['a'])
    sos = ns['sos']
    if sos.tolist() != j['sos']:
        return 'sos %s, JSON %s' % (sos.tolist(), j['sos'])
    b, a = np.array(j['b']), np.array(j['a'])
    z, p, k = ns['z'], ns['p'], ns['k']
    d = len(p) - len(z)  # the delay's poles at 0, last
    n = max(len(b), len(a))
    if not (np.allclose(np.r_[np.zeros(d), k * np.poly(z)], np.pad(b, (0, n - len(b))), rtol=0,
                        atol=1e-10 * np.max(np.abs(b))) and
            np.allclose(np.poly(p), np.pad(a, (0, n - len(a))), rtol=0, atol=1e-10 * np.max(np.abs(a)))):
        return 'z, p, k %s %s %s are not b and a' % (z, p, k)
    want = s.zpk2sos(z, p[:len(p) - d], k)
    want = np.vstack([want] + ([delays(d)] if d else []))
    if sos.shape != want.shape or not np.allclose(sos, want, rtol=1e-12, atol=1e-14 * np.max(np.abs(want))):
        return 'sos\n%s\nzpk2sos makes\n%s' % (sos, want)
    w = np.linspace(0.05, 3.1, 7)
    h = s.freqz(b, a, worN=w)[1]
    hz = s.freqz_zpk(z, p, k, worN=w)[1]
    if not np.allclose(hz, h, rtol=1e-9, atol=1e-12 * np.max(np.abs(h))):
        return 'z, p, k give %s, b and a %s' % (hz, h)
    x = rng.standard_normal(300)
    y, ys = s.lfilter(b, a, x), s.sosfilt(sos, x)
    if not np.allclose(ys, y, rtol=0, atol=1e-10 * np.max(np.abs(y))):
        return 'sosfilt differs from lfilter by %g' % np.max(np.abs(ys - y))
    return None
for i in range(0, len(lines) - 2, 3):
    why = check(lines[i + 1], lines[i + 2])
    print('ok ' + lines[i] if why is None else 'fault %s: %s' % (lines[i], why.replace('\n', ' ')))
)";

std::vector<std::string> Lines(const std::string& command) {
  std::vector<std::string> lines;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
    } else {
      lines.push_back(line);
      line.clear();
    }
  }
  pclose(pipe);
  return lines;
}

std::string Netlist(const std::string& name) { return ExamplePath(name + ".PSC"); }

// Random roots: `count` of them, complex pairs and a real one or more, of radius up to `radius`.
common::Roots RandomRoots(int count, double radius, std::mt19937& random) {
  std::uniform_real_distribution<double> size(0.1, radius), angle(0.05, 3.1), coin(0, 1);
  common::Roots roots;
  while (static_cast<int>(roots.size()) < count) {
    if (static_cast<int>(roots.size()) + 2 <= count && coin(random) < 0.7) {
      const std::complex<double> r = std::polar(size(random), angle(random));
      roots.insert(roots.end(), {r, std::conj(r)});
    } else {
      roots.emplace_back(coin(random) < 0.5 ? size(random) : -size(random));
    }
  }
  return roots;
}

// A direct form II netlist of b and a (ascending powers of z^-1, a[0] = 1), as the editor
// writes one: input 1, the summing node 2, the delays from node 3 on, the output last.
std::string DirectForm2Netlist(const std::vector<double>& b, const std::vector<double>& a) {
  const int n = static_cast<int>(std::max(b.size(), a.size())) - 1;
  const int output = n + 4;
  std::string text;
  char line[64];
  auto add = [&](const char* kind, int from, int to, const double* value) {
    std::snprintf(line, sizeof line, "%-2s%5d%5d", kind, from, to);
    text += line;
    if (value != nullptr) {
      std::snprintf(line, sizeof line, "   %+.8E", *value);
      text += line;
    }
    text += "\n";
  };
  const double one = 1;
  add("IN", 1, 0, nullptr);
  add("OUT", output, 0, nullptr);
  add("M", 1, 2, &one);
  add("M", 2, 3, &one);
  for (int k = 0; k <= n; ++k) {
    if (k < static_cast<int>(b.size()) && b[k] != 0) add("M", 3 + k, output, &b[k]);
    if (k > 0 && k < static_cast<int>(a.size())) {
      const double feedback = -a[k];
      add("M", 3 + k, 2, &feedback);
    }
    if (k < n) add("D", 3 + k, 4 + k, nullptr);
  }
  return text;
}

TEST(ScipyScript, AgreesWithScipyOnTheExamplesAndRandomValues) {
  if (std::system("/usr/bin/python3 -c 'import scipy.signal' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  }
  struct Case {
    std::string name;
    std::vector<std::string> arguments;  // the values and the netlist
  };
  std::vector<Case> cases = {{"DF2", {"--values", ExamplePath("DF2.values"), Netlist("DF2")}}};
  const char* synthesised[] = {"ALLPOLE", "CASCADE", "DF1", "DF2", "FIR", "LADDER",
                               "LATTICE", "PARALLEL", "TDF2", "TFIR"};
  for (const std::string name : synthesised) {
    const std::string path = "synthesised/" + name;
    cases.push_back({path, {"--values", ExamplePath(path + ".values"), Netlist(path)}});
  }
  // Random values for every symbol of every example: filters of orders 1 to 4, some unstable.
  std::mt19937 random(2027);
  std::uniform_real_distribution<double> value(-0.9, 0.9);
  const char* examples[] = {"FIRST", "DF1", "DF2", "TDF2", "CASCADE", "ALLPASS", "LATTICE", "FIR4",
                            "synthesised/CASCADE", "synthesised/PARALLEL", "synthesised/LADDER"};
  for (const std::string name : examples) {
    std::size_t i = 0;
    const Json symbolic = ReadJson(Korvel({"--format", "json", Netlist(name)}).out, i);
    for (int n = 0; n < 6; ++n) {
      Case c{name + " random " + std::to_string(n), {}};
      for (const Json& symbol : symbolic["symbols"].Array()) {
        c.arguments.push_back("--set=" + symbol.String() + "=" + std::to_string(value(random)));
      }
      c.arguments.push_back(Netlist(name));
      cases.push_back(c);
    }
  }
  // Higher orders, from their roots: up to six sections, real and complex roots mixed, zeros
  // inside and outside the unit circle, numerators shorter than denominators and longer.
  for (int n = 0; n < 12; ++n) {
    const int zeros = 2 + n % 9, poles = 1 + (n * 7) % 11;
    std::vector<double> b = common::PolynomialOf(RandomRoots(zeros, 1.5, random));
    const std::vector<double> a = common::PolynomialOf(RandomRoots(poles, 0.95, random));
    for (double& x : b) x *= 0.7;
    const std::string name = "random order " + std::to_string(zeros) + "/" + std::to_string(poles);
    cases.push_back({name, {Fixture("random" + std::to_string(n) + ".psc", DirectForm2Netlist(b, a))}});
  }
  // Delays of one and three samples before the first nonzero tap (b[0] = 0), which zpk2sos
  // alone would lose.
  cases.push_back({"FIR4 delayed 1", {"--set=B0=0", "--set=B1=1", "--set=B2=0.5", "--set=B3=-0.2",
                                      "--set=B4=0.3", Netlist("FIR4")}});
  cases.push_back({"FIR4 delayed 3", {"--set=B0=0", "--set=B1=0", "--set=B2=0", "--set=B3=2",
                                      "--set=B4=0.5", Netlist("FIR4")}});

  std::string manifest;
  for (std::size_t n = 0; n < cases.size(); ++n) {
    std::vector<std::string> scipy = {"--format", "scipy"}, json = {"--format", "json"};
    scipy.insert(scipy.end(), cases[n].arguments.begin(), cases[n].arguments.end());
    json.insert(json.end(), cases[n].arguments.begin(), cases[n].arguments.end());
    const KorvelRun script = Korvel(scipy);
    ASSERT_EQ(script.exitCode, 0) << cases[n].name << ": " << script.err;
    manifest += cases[n].name + "\n" + Fixture("scipy" + std::to_string(n) + ".py", script.out) +
                "\n" + Korvel(json).out;
  }
  const std::string checker = Fixture("scipy_check.py", kChecker);
  const std::vector<std::string> results =
      Lines("/usr/bin/python3 " + checker + " " + Fixture("scipy_cases.txt", manifest) + " 2>&1");
  ASSERT_EQ(results.size(), cases.size()) << (results.empty() ? manifest : results.back());
  for (std::size_t n = 0; n < cases.size(); ++n) {
    EXPECT_EQ(results[n], "ok " + cases[n].name);
  }
}

// Without the values, the script stops with the names of the symbols still wanted.
TEST(ScipyScript, WithoutValuesStopsNamingTheSymbols) {
  if (std::system("/usr/bin/python3 -c 'import scipy.signal' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  }
  const KorvelRun run = Korvel({"--format", "scipy", "--set=B0=0.5", Netlist("FIRST")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string script = Fixture("unvalued.py", run.out);
  const std::vector<std::string> out = Lines("/usr/bin/python3 " + script + " 2>&1; echo $?");
  ASSERT_EQ(out.size(), 2U) << run.out;
  EXPECT_EQ(out[0], Netlist("FIRST") + ": no value for A1 (give values with --set or --values)");
  EXPECT_EQ(out[1], "1");
}

}  // namespace
}  // namespace korvel
