// The sensitivities against finite differences of H(z) itself, computed here: dH/dk at points
// of the unit circle, the moves of the roots, and the largest |d|H|/dk| on a fine grid.
#include "analyser/coefficients/sensitivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "analyser/coefficients/coefficient_batch.h"
#include "analyser/coefficients/coefficient_test_support.h"
#include "analyser/coefficients/rational_terms.h"
#include "analyser/output/transfer_function.h"

namespace korvel {
namespace {

using namespace korvel::testing;
using Complex = std::complex<double>;
using Values = std::map<std::string, double>;

// Gives H(z) with numbers in place of its symbols, for a model and equally for a derivative's
// model. No symbol may be left, because At works on plain numbers; a failed check is reported but
// the test goes on.
TransferFunction Valued(const ResultModel& model, const Values& values) {
  TransferFunction function = MakeTransferFunction(model);
  ApplyValues(function, values);
  EXPECT_TRUE(SymbolNames(function).empty());
  return function;
}

// H at z by summing plain powers of z^-1, numerator over denominator, which shares no evaluation
// step with the Horner scheme in sensitivity.cpp. z must not be 0.
Complex At(const TransferFunction& function, Complex z) {
  const auto value = [&](const std::vector<Monomial>& terms, const Monomial& factor) {
    Complex sum = 0.0;
    const std::vector<double> c = Coefficients(terms, factor);
    // n is unsigned, so it becomes an int before the minus sign; negated as it stands it would
    // wrap to a huge exponent.
    for (std::size_t n = 0; n < c.size(); ++n) sum += c[n] * std::pow(z, -static_cast<int>(n));
    return sum;
  };
  return value(function.numerator, function.numeratorFactor) /
         value(function.denominator, function.denominatorFactor);
}

Values Moved(Values values, const std::string& name, double by) {
  values[name] += by;
  return values;
}

// The step is 1e-6 for values up to 1 in size and grows with larger ones: 0.5 gives 1e-6, 20 gives
// 2e-5. A central difference errs by the order of the step squared, plus rounding of about 1e-16 /
// 1e-6 = 1e-10 where H is near 1.
double Step(double value) { return 1e-6 * std::max(1.0, std::abs(value)); }

struct Coefficient {
  std::string example;
  ResultModel model;
  Values values;
  CoefficientSensitivity k;
};

// The examples, and a netlist with a reciprocal !R and a symbol on two branches (G).
std::vector<ValuedExample> ValuedNetlists() {
  std::vector<ValuedExample> netlists;
  for (ValuedExample example : ValuedExamples()) {
    example.file = ExampleFile(example.file);
    netlists.push_back(example);
  }
  const std::filesystem::path file = ScratchFile("RECIPROCAL.PSC");
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // analysed. Binary mode keeps the \r\n line ends as written.
  std::ofstream(file, std::ios::binary)
      << "IN 1 0\r\nOUT 4 0\r\n!R 1 2\r\nM 2 4 +1.0\r\nD 2 3 0.5\r\nG 3 2\r\nG 1 4\r\n";
  netlists.push_back({file.string(), {{"R", 2.0}, {"G", 0.6}}});
  return netlists;
}

// Every coefficient of every valued netlist with its sensitivity.
std::vector<Coefficient> AllCoefficients() {
  std::vector<Coefficient> all;
  for (const ValuedExample& example : ValuedNetlists()) {
    const ResultModel model = AnalysedModel(example.file);
    const Sensitivities s = ComputeSensitivities(model, example.values);
    EXPECT_TRUE(s.Numeric()) << example.file;
    // One coefficient per valued symbol, however many branches carry it: the reciprocal netlist
    // values R and G, so it must give 2, although G stands on two branches.
    EXPECT_EQ(s.coefficients.size(), example.values.size()) << example.file;
    for (const CoefficientSensitivity& k : s.coefficients) {
      all.push_back({example.file, model, example.values, k});
    }
  }
  std::filesystem::remove(ScratchFile("RECIPROCAL.PSC"));
  return all;
}

TEST(SensitivityTest, DerivativeAgreesWithCentralDifferencesOnTheUnitCircle) {
  for (const Coefficient& c : AllCoefficients()) {
    const double h = Step(c.k.value);
    const TransferFunction plus = Valued(c.model, Moved(c.values, c.k.name, h));
    const TransferFunction minus = Valued(c.model, Moved(c.values, c.k.name, -h));
    const TransferFunction derivative = Valued(c.k.derivative, c.values);
    for (const double omega : {0.0, 0.3, 1.1, 2.2, 3.0}) {
      const Complex z = std::polar(1.0, omega);
      const Complex difference = (At(plus, z) - At(minus, z)) / (2 * h);
      // The bound is relative for differences above 1 in size and absolute below, so a derivative
      // near 0 is not held to a relative bound that rounding alone would break.
      EXPECT_LT(std::abs(At(derivative, z) - difference),
                1e-6 * std::max(1.0, std::abs(difference)))
          << c.example << " d/d" << c.k.name << " at omega " << omega;
    }
  }
}

// How far the copies of an m-fold root p went: the farthest of the m roots nearest to it.
double Spread(const std::vector<Root>& roots, Complex p, int m) {
  std::vector<double> distances;
  // A root counts as often as its multiplicity, so copies that stay joined fill their places: for
  // m = 2 and distances 0.001, 0.001 and 1.9 the result is 0.001. With fewer than m roots, at()
  // throws.
  for (const Root& r : roots) distances.insert(distances.end(), r.multiplicity, std::abs(r.value - p));
  std::sort(distances.begin(), distances.end());
  return distances.at(static_cast<std::size_t>(m) - 1);
}

TEST(SensitivityTest, RootMovesAgreeWithTheRootsOfMovedCoefficients) {
  // These count the roots that went through each branch of the check. The expectations at the end
  // fail the test when a branch was hardly used, which would otherwise pass unnoticed.
  int simple = 0;
  int splitting = 0;
  int staying = 0;
  for (const Coefficient& c : AllCoefficients()) {
    const double h = Step(c.k.value);
    const NumericResults plus =
        ComputeNumericResults(Valued(c.model, Moved(c.values, c.k.name, h)));
    const NumericResults minus =
        ComputeNumericResults(Valued(c.model, Moved(c.values, c.k.name, -h)));
    // Pairs p with its moved self by distance, which holds while the step moves p far less than
    // the gap to the next root. The list must not be empty.
    const auto nearest = [](const std::vector<Root>& roots, Complex p) {
      Complex best = roots.front().value;
      for (const Root& r : roots) {
        if (std::abs(r.value - p) < std::abs(best - p)) best = r.value;
      }
      return best;
    };
    const auto check = [&](const std::vector<RootMove>& moves, const std::vector<Root>& up,
                           const std::vector<Root>& down, const char* what) {
      for (const RootMove& move : moves) {
        const Complex p = move.root.value;
        // An infinite speed has no difference quotient to compare with, so the distance is checked
        // instead. An m-fold root that splits fully moves by about h^(1/m): for a double root and
        // h = 1e-6 that is near 1e-3, well above the bound of 100 * h = 1e-4.
        if (std::isinf(move.perUnit.real())) {
          // A multiple root splits: of its copies, some move by about a root of the step.
          EXPECT_GT(std::max(Spread(up, p, move.root.multiplicity),
                             Spread(down, p, move.root.multiplicity)),
                    100 * h)
              << c.example << " " << what << " " << p << " d/d" << c.k.name;
          ++splitting;
          continue;
        }
        if (move.staying > 0) {
          // One copy moves, the others stay where they were. The step must part the copies
          // by more than the tolerance that joins roots into one.
          const Complex v = move.perUnit;
          const double step = 1e-2;
          const auto roots = [&](double by) {
            return ComputeNumericResults(Valued(c.model, Moved(c.values, c.k.name, by)));
          };
          const NumericResults far = roots(step);
          const NumericResults back = roots(-step);
          // The address of the list's storage tells whether poles or zeros are being checked, so
          // check must be passed plus's own vectors; a copy of the poles would be taken for zeros.
          const std::vector<Root>& farRoots = up.data() == plus.poles.data() ? far.poles : far.zeros;
          const std::vector<Root>& backRoots =
              up.data() == plus.poles.data() ? back.poles : back.zeros;
          // Copies stay at p, so a search around p would find one of them and give a speed of 0.
          // The search is therefore made where the predicted speed puts the moving copy: for v =
          // 0.5, at p + 0.005 and p - 0.005.
          const Complex difference =
              (nearest(farRoots, p + v * step) - nearest(backRoots, p - v * step)) / (2 * step);
          // The wide step costs accuracy, as the error grows with its square (1e-2 squared is
          // 1e-4), hence a looser bound than for the roots below.
          EXPECT_LT(std::abs(v - difference), 1e-3 * std::max(1.0, std::abs(v)))
              << c.example << " " << what << " " << p << " d/d" << c.k.name;
          EXPECT_LT(std::abs(nearest(farRoots, p) - p), 1e-9)
              << c.example << " " << what << " " << p << " d/d" << c.k.name << " stays";
          ++staying;
          continue;
        }
        const Complex difference = (nearest(up, p) - nearest(down, p)) / (2 * h);
        EXPECT_LT(std::abs(move.perUnit - difference), 1e-5 * std::max(1.0, std::abs(difference)))
            << c.example << " " << what << " " << p << " d/d" << c.k.name << ": " << move.perUnit
            << " against " << difference;
        // A root with speed 0 is compared like the others but not counted.
        simple += move.perUnit != 0.0;
      }
    };
    check(c.k.poles, plus.poles, minus.poles, "pole");
    check(c.k.zeros, plus.zeros, minus.zeros, "zero");
  }
  EXPECT_GT(simple, 50);    // roots that move
  EXPECT_GT(splitting, 2);  // the double zero at -1 of the low-pass, by each B
  // The equal sections' double poles by each A, their four zeros at 0 by B11 and B21.
  EXPECT_EQ(staying, 10);
}

TEST(SensitivityTest, LargestMagnitudeSlopeIsTheLargestOnAFineGrid) {
  for (const Coefficient& c : AllCoefficients()) {
    const double h = Step(c.k.value);
    const TransferFunction plus = Valued(c.model, Moved(c.values, c.k.name, h));
    const TransferFunction minus = Valued(c.model, Moved(c.values, c.k.name, -h));
    double largest = 0.0;
    // 8193 points with both ends of 0..pi, four times as fine as the 2048 steps LargestOver takes
    // by default.
    constexpr int kPoints = 1 << 13;
    for (int i = 0; i <= kPoints; ++i) {
      const Complex z = std::polar(1.0, std::numbers::pi * i / kPoints);
      largest =
          std::max(largest, std::abs(std::abs(At(plus, z)) - std::abs(At(minus, z))) / (2 * h));
    }
    const double reported = c.k.largestSlope.value;
    // A grid value may exceed the reported peak by no more than the error of the difference; the
    // 1e-9 serves slopes near 0. It may fall short by more, since the peak can lie between two
    // grid points.
    EXPECT_LE(largest, reported * (1 + 1e-6) + 1e-9) << c.example << " d/d" << c.k.name;
    EXPECT_GE(largest, reported * (1 - 1e-4)) << c.example << " d/d" << c.k.name;
  }
}

TEST(SensitivityTest, SymbolsWithoutValueLeaveTheDerivativesAlone) {
  const ResultModel model = AnalysedModel(ExampleFile("DF2.PSC"));
  const Sensitivities s = ComputeSensitivities(model, {{"A1", 1.0}});
  EXPECT_FALSE(s.Numeric());
  // One symbol without value switches off the numeric parts for the whole model, so even A1 has no
  // roots below, while its derivative is there as terms.
  EXPECT_EQ(s.unvalued, (std::vector<std::string>{"A2", "B0", "B1", "B2"}));
  ASSERT_EQ(s.coefficients.size(), 5u);
  for (const CoefficientSensitivity& k : s.coefficients) {
    EXPECT_TRUE(k.poles.empty() && k.zeros.empty()) << k.name;
    EXPECT_FALSE(k.derivative.numerator.empty()) << k.name;
  }
}

// The Python format's dH/dk against SymPy's own derivative of the script's H, at a point of
// its symbols and z: every example without values, in one Python process.
TEST(SensitivityTest, PythonDerivativesAgreeWithSymPy) {
  if (std::system("/usr/bin/python3 -c 'import sympy' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with sympy is not installed";
  }
  std::vector<std::string> scripts;
  for (const ValuedExample& example : ValuedExamples()) {
    OutputOptions output;
    output.format = OutputFormat::kPython;
    CoefficientOptions options;
    options.sensitivity = true;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCoefficientBatch({ExampleFile(example.file)}, options, output, {}, out, err), 0);
    scripts.push_back(out.str());
  }
  // Each script runs in a dictionary of its own, so H and dH of one cannot stand in for those
  // missing in the next. The fixed seed makes the points repeat from run to run, and comparing the
  // key lists catches a symbol without a derivative before its value is needed.
  std::string driver =
      "import random, sympy\n"
      "random.seed(5)\n"
      "checked = 0\n"
      "for script in SCRIPTS:\n"
      "    names = {}\n"
      "    exec(script, names)\n"
      "    H, dH = names['H'], names['dH']\n"
      "    symbols = sorted(H.free_symbols, key=str)\n"
      "    point = {s: random.uniform(0.2, 0.9) for s in symbols}\n"
      "    point[names['z']] = sympy.exp(sympy.I * 0.7)\n"
      "    assert sorted(dH) == sorted(str(s) for s in symbols if str(s) != 'z'), sorted(dH)\n"
      "    for s in symbols:\n"
      "        if str(s) == 'z':\n"
      "            continue\n"
      "        ours = complex(sympy.sympify(dH[str(s)]).evalf(subs=point))\n"
      "        theirs = complex(sympy.diff(H, s).evalf(subs=point))\n"
      "        assert abs(ours - theirs) <= 1e-9 * max(1, abs(theirs)), (str(s), ours, theirs)\n"
      "        checked += 1\n"
      "print(checked)\n";
  std::string list = "SCRIPTS = [";
  for (const std::string& script : scripts) {
    list += "r'''" + script + "''',\n";  // the scripts hold no '''
  }
  const std::filesystem::path file = ScratchFile("sympy.py");
  std::ofstream(file) << list << "]\n" << driver;
  const PythonRun run = RunPython(file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(run.status, 0) << run.output;
  // The driver prints how many derivatives it compared. Requiring one per valued symbol fails a
  // run that ended with status 0 but compared too few.
  std::size_t symbols = 0;
  for (const ValuedExample& example : ValuedExamples()) symbols += example.values.size();
  EXPECT_EQ(run.output, std::to_string(symbols) + "\n");
}

// The term arithmetic on keys: powers, reciprocals and their cancelling.
TEST(RationalTermsTest, DifferentiatesAndMultipliesKeys) {
  struct Case {
    Terms polynomial;
    std::string word;
    Terms expected;
  };
  // A leading ! makes a reciprocal: 2/R has the derivative -2/R^2, a key with two !R. The square
  // in 3 A^2 B D brings down its 2 and gives 6 A B D, and a term that loses its last symbol keeps
  // an empty key.
  const Case cases[] = {
      {{{"A A B D ", 3.0}}, "A ", {{"A B D ", 6.0}}},
      {{{"!R ", 2.0}}, "R ", {{"!R !R ", -2.0}}},
      {{{"B ", 1.0}, {"D ", 4.0}}, "B ", {{"", 1.0}}},
      {{{"D ", 4.0}}, "B ", {}},
      {{{"A B ", 1.0}, {"A C ", 1.0}}, "A ", {{"B ", 1.0}, {"C ", 1.0}}},
  };
  for (const Case& c : cases) {
    const Terms got = Differentiated(c.polynomial, c.word);
    ASSERT_EQ(got.size(), c.expected.size()) << c.word;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].key, c.expected[i].key);
      EXPECT_EQ(got[i].value, c.expected[i].value);
    }
  }
  // (2R + D)(3/R - D) = 6 - 2DR + 3D/R - D^2, with the first factor's terms taken in the outer
  // order. Words inside a key are sorted, and ! comes before the letters, hence "!R D ".
  const Terms product = Product({{"R ", 2.0}, {"D ", 1.0}}, {{"!R ", 3.0}, {"D ", -1.0}});
  ASSERT_EQ(product.size(), 4u);
  EXPECT_EQ(product[0].key, "");  // R times 1/R
  EXPECT_EQ(product[0].value, 6.0);
  EXPECT_EQ(product[1].key, "D R ");
  EXPECT_EQ(product[2].key, "!R D ");
  EXPECT_EQ(product[3].key, "D D ");
  // Equal terms must vanish from a difference, not stay with the value 0.
  EXPECT_TRUE(Difference(product, product).empty());
}

}  // namespace
}  // namespace korvel
