/*
 * Checks the numeric results of a transfer function, from single roots up to the whole program.
 * The first tests build polynomials or lists of monomials in memory and call PolynomialRoots or
 * ComputeNumericResults directly. The last one runs korvel on example netlists, reads b, a, roots
 * and gains back from its JSON output, and writes a Python script that computes the same
 * quantities from the same coefficients. That test is skipped where SciPy cannot be imported.
 */
#include "analyser/output/numeric_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analyser/output/frequency_response.h"
#include "analyser/output/output_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;
using Complex = std::complex<double>;

// The script spaces the samples as pi * k / 1023, so that the first lies on 0 and the last on pi.
constexpr int kDelayPoints = 1024;  // as the plot samples the delay

// Ascending coefficients of the product of (x - r) over the roots.
std::vector<double> FromRoots(const std::vector<Complex>& roots) {
  // Starts from the constant 1 and multiplies one factor in at a time: times x moves a coefficient
  // up one place, times -r scales it where it is. Roots 2 and 3 give {1}, then {-2, 1}, then {6,
  // -5, 1}, which is x^2 - 5x + 6.
  std::vector<Complex> c = {1.0};
  for (const Complex& r : roots) {
    std::vector<Complex> next(c.size() + 1, 0.0);
    for (std::size_t i = 0; i < c.size(); ++i) {
      next[i + 1] += c[i];
      next[i] -= r * c[i];
    }
    c = next;
  }
  // Only the real parts are kept, so complex roots have to be given in conjugate pairs; otherwise
  // the result is a polynomial with other roots.
  std::vector<double> real;
  for (const Complex& x : c) real.push_back(x.real());
  return real;
}

TEST(PolynomialRoots, FindsEachDistinctRootOnceWithItsMultiplicity) {
  const Complex j(0.0, 1.0);
  struct Case {
    std::vector<Complex> roots;
    std::vector<std::pair<Complex, int>> expected;
  };
  // The results are compared by index, so the expected lists also fix the order: -0.2 comes before
  // 0.6, and of a conjugate pair the root with the negative imaginary part comes first. The last
  // case holds two close roots that must not be merged into one double root.
  const Case cases[] = {
      {{0.5}, {{0.5, 1}}},
      {{-1.0, -1.0}, {{-1.0, 2}}},
      {{0.9, 0.9, 0.9}, {{0.9, 3}}},
      {{0.0, 0.0, 0.3}, {{0.0, 2}, {0.3, 1}}},
      {{0.6 + 0.3 * j, 0.6 - 0.3 * j, -0.2}, {{-0.2, 1}, {0.6 - 0.3 * j, 1}, {0.6 + 0.3 * j, 1}}},
      {{0.9, 0.9, 0.9, 0.9}, {{0.9, 4}}},
      {{2.0, 2.01}, {{2.0, 1}, {2.01, 1}}},
  };
  for (const Case& c : cases) {
    const std::vector<Root> roots = PolynomialRoots(FromRoots(c.roots));
    // The loop below indexes the expected list with the size of the result, so a different size
    // has to end the test here.
    ASSERT_EQ(roots.size(), c.expected.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
      // Rounding the coefficients by about 1e-16 can spread a fourfold root by about the fourth
      // root of that, 1e-4. The bound of 1e-6 therefore asks for more than four roots found singly
      // near 0.9.
      EXPECT_LT(std::abs(roots[i].value - c.expected[i].first), 1e-6) << roots[i].value;
      EXPECT_EQ(roots[i].multiplicity, c.expected[i].second) << c.expected[i].first;
    }
  }
}

// Roots hundreds of decades apart: each is found to its own precision, none becomes 0 or is
// lost in the largest one's rounding. The polynomials are built from their roots.
TEST(PolynomialRoots, BadlyScaledPolynomialsKeepEveryRootToItsOwnPrecision) {
  const Complex j(0.0, 1.0);
  const std::vector<Complex> cases[] = {
      {1e300, -1.0},                         // z^2 - 1e300 z - 1e300, as DF2 with every value 1e300
      {1e150, 1e-150},                       // z^2 - 1e150 z + 1
      {-3e200, 2e-100, 0.5},
      {1e100, 1.0, 1e-100},
      {4e-150, -7e-151},
      {2e150 + 1e150 * j, 2e150 - 1e150 * j, -1e-3},
  };
  for (const std::vector<Complex>& expected : cases) {
    const std::vector<Root> roots = PolynomialRoots(FromRoots(expected));
    // The roots within a case are all distinct, so a shorter list means that some were merged or
    // lost.
    ASSERT_EQ(roots.size(), expected.size()) << expected[0];
    for (const Complex& r : expected) {
      // The distance is taken relative to the expected root. In absolute terms a 0 would pass for
      // 1e-150, being only 1e-150 away; divided by the root's size that distance is 1 and fails.
      double nearest = INFINITY;
      for (const Root& root : roots) nearest = std::min(nearest, std::abs(root.value - r) / std::abs(r));
      EXPECT_LT(nearest, 1e-12) << r << " among the roots of the case of " << expected[0];
    }
  }
}

// A plain number times a power of z^-1: Term(-1, 1) is -z^-1.
Monomial Term(double factor, int delays) { return {factor, delays, {}}; }

TEST(NumericResults, NormalisesSoThatTheDenominatorStartsWithOne) {
  struct Case {
    std::vector<Monomial> numerator, denominator;
    Monomial denominatorFactor;
    std::vector<double> b, a;
    std::string problem;
  };
  const Case cases[] = {
      // 2 (1 + z^-1) / (2 - z^-1): a[0] = 1 by dividing both by 2.
      {{Term(2, 0), Term(2, 1)}, {Term(2, 0), Term(-1, 1)}, {}, {1, 1}, {1, -0.5}, ""},
      // A common z^-1 in front cancels.
      {{Term(1, 1)}, {Term(1, 1), Term(-0.5, 2)}, {}, {1}, {1, -0.5}, ""},
      // The denominator's factor z^-1 with a numerator that does not hold it: not causal.
      {{Term(1, 0)}, {Term(1, 0)}, Term(1, 1), {}, {}, "no causal form"},
      // A zero numerator stays [0].
      {{}, {Term(4, 0), Term(1, 1)}, {}, {0}, {1, 0.25}, ""},
      {{Term(1, 0)}, {}, {}, {}, {}, "denominator is zero"},
  };
  for (const Case& c : cases) {
    TransferFunction function;
    function.numerator = c.numerator;
    function.denominator = c.denominator;
    function.denominatorFactor = c.denominatorFactor;
    const NumericResults results = ComputeNumericResults(function);
    // The expected problem is only a part of the message. Where one is expected, b and a are not
    // looked at, so their empty lists in the case say nothing about the result.
    if (!c.problem.empty()) {
      EXPECT_NE(results.problem.find(c.problem), std::string::npos) << results.problem;
      continue;
    }
    EXPECT_EQ(results.problem, "");
    // Exact equality is fair here: the cases divide by 1, 2 or 4, and binary floating point holds
    // those quotients exactly, such as 1 / 4 = 0.25.
    EXPECT_EQ(results.b, c.b);
    EXPECT_EQ(results.a, c.a);
  }
}

TEST(NumericResults, StabilityAndGainsAtTheBandEdges) {
  struct Case {
    std::vector<double> b, a;
    bool stable;
    double radius, dc, nyquist;
  };
  // At z = 1 the gain is the sum of b over the sum of a; at z = -1 the signs alternate. So b = {1}
  // and a = {1, -0.5} give 1 / 0.5 = 2 and 1 / 1.5. In the last two cases a plain sum from left to
  // right would lose the 1: 1 - 1e300 + 1e300 comes out as 0 in doubles, while the expected
  // Nyquist gains need it to be 1.
  const Case cases[] = {
      {{1}, {1, -0.5}, true, 0.5, 2.0, 1.0 / 1.5},
      {{1, 1}, {1, -1}, false, 1.0, INFINITY, 0.0},  // a pole on the circle is not stable
      {{1}, {1, 1}, false, 1.0, 0.5, INFINITY},
      {{1, 0, -1}, {1, 0, 1.21}, false, 1.1, 0.0, 0.0},
      {{3}, {1}, true, 0.0, 3.0, 3.0},
      // Large, not infinite: H(-1) = (1e300 - 1e300 + 1e300) / (1 + 1e300 - 1e300).
      {{1e300, 1e300, 1e300}, {1, -1e300, -1e300}, false, 1e300, -1.5, 1e300},
      {{1, 1e300, 1e300}, {1, 0.5}, true, 0.5, 1e300 / 0.75, 2.0},
  };
  // Equal, or within 1e-12 of the value's size.
  auto near = [](double x, double expected) {
    return x == expected || std::abs(x - expected) <= 1e-12 * std::max(1.0, std::abs(expected));
  };
  for (const Case& c : cases) {
    TransferFunction function;
    for (std::size_t k = 0; k < c.b.size(); ++k) function.numerator.push_back(Term(c.b[k], k));
    for (std::size_t k = 0; k < c.a.size(); ++k) function.denominator.push_back(Term(c.a[k], k));
    // Zero coefficients are taken out, so that the function holds terms with a factor only. Each
    // term carries its own delay, so {1, 0, -1} still means 1 - z^-2 afterwards.
    std::erase_if(function.numerator, [](const Monomial& m) { return m.factor == 0.0; });
    std::erase_if(function.denominator, [](const Monomial& m) { return m.factor == 0.0; });
    const NumericResults results = ComputeNumericResults(function);
    EXPECT_EQ(results.stable, c.stable) << c.radius;
    EXPECT_TRUE(near(results.largestPoleRadius, c.radius)) << results.largestPoleRadius;
    EXPECT_TRUE(near(results.dcGain, c.dc)) << results.dcGain << " for " << c.dc;
    EXPECT_TRUE(near(results.nyquistGain, c.nyquist)) << results.nyquistGain << " for " << c.nyquist;
  }
}

// Everything the examples give with values, against SciPy's freqz, tf2zpk and group_delay.
TEST(NumericResults, AgreeWithScipyOnTheExamples) {
  if (std::system("/usr/bin/python3 -c 'import scipy.signal' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  }
  const std::string values = Fixture("values.txt",
                                     "# a little of everything\n"
                                     "B0 = 0.2\nB1 = 0.5\nB2 = 0.3\nB3 = -0.4\nB4 = 0.1\n"
                                     "A1 = 0.9\nA2 = -0.6\nA = 0.45\nK1 = 0.7\nK2 = -0.35\n"
                                     "B10 = 1\nB11 = 0.4\nB12 = 0.2\nB20 = 0.5\nB21 = -0.3\n"
                                     "B22 = 0.8\nA11 = 0.3\nA12 = -0.5\nA21 = -0.8\nA22 = -0.2\n");
  const std::string doubleZeros = Fixture("double_zeros.txt",
                                          "# (1 + z^-1 + z^-2)^2: double zeros on the circle\n"
                                          "B0 = 1\nB1 = 2\nB2 = 3\nB3 = 2\nB4 = 1\n");
  const std::pair<const char*, std::string> runs[] = {
      {"FIRST", values},   {"DF1", values},     {"DF2", values},  {"TDF2", values},
      {"CASCADE", values}, {"ALLPASS", values}, {"LATTICE", values}, {"FIR4", values},
      {"FIR4", doubleZeros}};
  for (const auto& [name, valueFile] : runs) {
    SCOPED_TRACE(std::string(name) + " with " + valueFile);
    std::vector<std::pair<std::string, double>> given;
    ASSERT_EQ(ReadValueFile(valueFile, given), "");
    // Only the names the netlist has: the others would be errors.
    const KorvelRun symbolic = Korvel({"--format", "json", ExamplePath(std::string(name) + ".PSC")});
    std::size_t i = 0;
    const Json names = ReadJson(symbolic.out, i);
    std::vector<std::string> arguments = {"--format", "json"};
    // One value file serves several structures and holds more names than a single netlist uses.
    // The first run, without values, lists the symbols, and only those are given to the second
    // run.
    for (const Json& n : names["symbols"].Array()) {
      for (const auto& [symbol, value] : given) {
        // std::to_string writes six decimals, which is enough for the values above: -0.35 goes out
        // as -0.350000 and is read back as the same double.
        if (symbol == n.String()) arguments.push_back("--set=" + symbol + "=" + std::to_string(value));
      }
    }
    arguments.push_back(ExamplePath(std::string(name) + ".PSC"));
    const KorvelRun run = Korvel(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The second output is read from its own start, so the position goes back to 0.
    i = 0;
    const Json json = ReadJson(run.out, i);
    // Writes a Python list, in which a comma after the last element is allowed: 1 and 0.5 become
    // [1.000000,0.500000,]. SciPy sees six decimals of each coefficient, so the examples must need
    // no more for the bound of 1e-9 below to hold.
    auto list = [](const Json& array) {
      std::string out;
      for (const Json& x : array.Array()) out += std::to_string(x.Number()) + ",";
      return "[" + out + "]";
    };
    std::vector<double> b, a;
    for (const Json& x : json["b"].Array()) b.push_back(x.Number());
    for (const Json& x : json["a"].Array()) a.push_back(x.Number());
    // SciPy gets b and a padded to one length, which makes tf2zpk count the roots at z = 0.
    const std::string script =
        "import numpy, scipy.signal as s\nb = numpy.array(" + list(json["b"]) +
        ")\na = numpy.array(" + list(json["a"]) +
        ")\nn = max(len(a), len(b))\nb = numpy.pad(b, (0, n - len(b)))\n"
        "a = numpy.pad(a, (0, n - len(a)))\nz, p, k = s.tf2zpk(b, a)\n"
        "w, h = s.freqz(b, a, worN=[0.0, 0.7, 1.9, numpy.pi])\n"
        "for r in z: print('zero', r.real, r.imag)\nfor r in p: print('pole', r.real, r.imag)\n"
        "for x in h: print('h', x.real, x.imag)\n"
        "w, gd = s.group_delay((b, a), w=numpy.pi * numpy.arange(" + std::to_string(kDelayPoints) +
        ") / " + std::to_string(kDelayPoints - 1) + ")\nfor x in gd: print('gd', repr(x), 0)\n";
    const std::string file = Fixture("scipy.py", script);
    // SciPy warns on standard error where it finds the delay undefined.
    std::FILE* pipe = popen(("/usr/bin/python3 " + file + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<Complex> zeros, poles, responses, delays;
    char kind[8];
    double re = 0, im = 0;
    // Each line is read as a word and two numbers, and the first line of another shape ends the
    // loop. The width of 7 leaves room in kind for the terminating zero.
    while (std::fscanf(pipe, "%7s %lf %lf", kind, &re, &im) == 3) {
      const std::string k = kind;
      (k == "zero" ? zeros : k == "pole" ? poles : k == "h" ? responses : delays).emplace_back(re, im);
    }
    pclose(pipe);
    // Each of SciPy's roots is one of ours, and the counts agree with the multiplicities.
    auto check = [](const Json& ours, const Json& multiplicities, const std::vector<Complex>& theirs) {
      // SciPy repeats a multiple root while korvel lists it once: the double zeros on the circle
      // are two entries of multiplicity 2 here and four roots there. For FIR4, a = {1} padded to
      // five coefficients gives four poles at z = 0.
      int count = 0;
      for (const Json& m : multiplicities.Array()) count += static_cast<int>(m.Number());
      EXPECT_EQ(count, static_cast<int>(theirs.size()));
      for (const Complex& r : theirs) {
        double nearest = INFINITY;
        for (const Json& root : ours.Array()) {
          const Complex value(root.Array()[0].Number(), root.Array()[1].Number());
          nearest = std::min(nearest, std::abs(value - r));
        }
        EXPECT_LT(nearest, 1e-6) << r;
      }
    };
    check(json["zeros"], json["zeros_multiplicities"], zeros);
    check(json["poles"], json["poles_multiplicities"], poles);
    // If the script failed there are no responses, and the test has to end before they are
    // indexed.
    ASSERT_EQ(responses.size(), 4U);
    // The same frequencies in the same order as worN in the script, so responses[0] belongs to z =
    // 1 and responses[3] to z = -1.
    const double omegas[] = {0.0, 0.7, 1.9, M_PI};
    for (int k = 0; k < 4; ++k) {
      EXPECT_LT(std::abs(FrequencyResponse(b, a, omegas[k]) - responses[k]), 1e-9);
    }
    // With real coefficients the response at z = 1 and z = -1 is real, so comparing the real parts
    // is enough.
    EXPECT_LT(std::abs(json["dc_gain"].Number() - responses[0].real()), 1e-9);
    EXPECT_LT(std::abs(json["nyquist_gain"].Number() - responses[3].real()), 1e-9);
    // The plotted delay wherever it is drawn; SciPy's is rounding noise on the zeros of the
    // circle, which the plot leaves out.
    const SampledResponse response = SampleResponse(b, a, kDelayPoints);
    ASSERT_EQ(delays.size(), response.groupDelay.size());
    int differing = 0;
    int leftOut = 0;
    for (std::size_t k = 0; k < delays.size(); ++k) {
      const double ours = response.groupDelay[k];
      const double theirs = delays[k].real();
      // NaN marks a sample that the plot leaves out; such samples are counted, not compared.
      if (std::isnan(ours)) {
        ++leftOut;
      } else if (!(std::abs(ours - theirs) <= 1e-6 * std::max(1.0, std::abs(theirs)))) {
        // The negated <= also holds when SciPy's delay is NaN, so a sample that is drawn here but
        // undefined there counts as differing.
        ++differing;
        ADD_FAILURE() << "delay at sample " << k << ": " << ours << ", SciPy " << theirs;
      }
    }
    EXPECT_EQ(differing, 0);
    // The double zeros lie at the angle 2 pi / 3, which is exactly sample 682 of the script's
    // grid, since 1023 * 2 / 3 = 682. A few gaps are therefore expected, but a larger number would
    // hide samples from the comparison.
    EXPECT_LE(leftOut, 2);
  }
}

}  // namespace
}  // namespace korvel
