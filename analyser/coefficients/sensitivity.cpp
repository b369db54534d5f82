#include "analyser/coefficients/sensitivity.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "analyser/coefficients/rational_terms.h"
#include "analyser/output/transfer_function.h"

namespace korvel {
namespace {

using Complex = std::complex<double>;

// The terms with every symbol valued, as ascending coefficients of z^-1.
std::vector<double> Valued(const Terms& terms, const std::map<std::string, double>& values) {
  ResultModel model;
  model.numerator = terms;
  TransferFunction function = MakeTransferFunction(model);
  // A symbol that the common factors of both polynomials cancel is no coefficient of H(z).
  const std::vector<std::string> names = SymbolNames(function);
  ApplyValues(function, values);
  return Coefficients(function.numerator, function.numeratorFactor);
}

// c(z) = sum c_n z^-n and its slope dc/dz at z (not 0), by Horner in w = 1/z.
struct ValueAndSlope {
  Complex value;
  Complex slope;
};

ValueAndSlope Evaluate(const std::vector<double>& c, Complex z) {
  const Complex w = 1.0 / z;
  Complex value = 0.0;
  Complex dw = 0.0;  // dc/dw
  for (std::size_t n = c.size(); n-- > 0;) {
    dw = dw * w + value;
    value = value * w + c[n];
  }
  return {value, -dw * w * w};  // dw/dz = -1/z^2
}

double Magnitudes(const std::vector<double>& c, Complex z) {
  double sum = 0.0;
  for (std::size_t n = 0; n < c.size(); ++n)
    sum += std::abs(c[n]) * std::pow(std::abs(z), -double(n));
  return sum;
}

std::size_t Degree(const std::vector<double>& c) {
  std::size_t degree = c.size();
  while (degree > 0 && c[degree - 1] == 0.0) --degree;
  return degree;
}

// dp/dk of a root p of c(z) where ck = dc/dk: -ck(p) / c'(p) for a simple root.
Complex Velocity(const std::vector<double>& c, const std::vector<double>& ck, const Root& root) {
  constexpr double inf = INFINITY;
  if (Degree(ck) == 0) return 0.0;  // the polynomial does not hold k
  const Complex p = root.value;
  // Roots at z = 0 stand for the powers of z^-1 that the other polynomial has more of; they
  // stay while k reaches no higher power.
  if (p == 0.0) return Degree(ck) <= Degree(c) ? Complex(0.0) : Complex(inf, inf);
  const ValueAndSlope at = Evaluate(c, p);
  const Complex change = Evaluate(ck, p).value;
  if (root.multiplicity > 1) {
    if (std::abs(change) <= 1e-9 * Magnitudes(ck, p)) return {NAN, NAN};
    return {inf, inf};
  }
  return -change / at.slope;
}

std::vector<RootMove> Moves(const std::vector<Root>& roots, const std::vector<double>& c,
                            const std::vector<double>& ck) {
  std::vector<RootMove> moves;
  for (const Root& root : roots) moves.push_back({root, Velocity(c, ck, root)});
  return moves;
}

}  // namespace

Sensitivities ComputeSensitivities(const ResultModel& model,
                                   const std::map<std::string, double>& values) {
  Sensitivities result;
  TransferFunction function = MakeTransferFunction(model);
  // A symbol that the common factors of both polynomials cancel is no coefficient of H(z).
  const std::vector<std::string> names = SymbolNames(function);
  ApplyValues(function, values);
  result.unvalued = SymbolNames(function);
  NumericResults numeric;
  if (result.unvalued.empty()) {
    numeric = ComputeNumericResults(function);
    result.problem = numeric.problem;
  }
  std::vector<double> n;
  std::vector<double> d;
  if (result.Numeric()) {
    n = Valued(model.numerator, values);
    d = Valued(model.denominator, values);
  }
  for (const std::string& word : CoefficientWords(model)) {
    if (!std::binary_search(names.begin(), names.end(), WordName(word))) continue;
    CoefficientSensitivity k;
    k.word = word;
    k.name = WordName(word);
    k.derivative = DerivativeModel(model, word);
    TakeCommonFactors(k.derivative);
    if (result.Numeric()) {
      k.value = values.at(k.name);
      const std::vector<double> nk = Valued(Differentiated(model.numerator, word), values);
      const std::vector<double> dk = Valued(Differentiated(model.denominator, word), values);
      k.zeros = Moves(numeric.zeros, n, nk);
      k.poles = Moves(numeric.poles, d, dk);
      // d|H|/dk = Re(conj(H) dH/dk) / |H|; where H = 0, |dH/dk|.
      k.largestSlope = LargestOver(
          [&](double omega) {
            const Complex z = std::polar(1.0, omega);
            const Complex top = Evaluate(n, z).value;
            const Complex bottom = Evaluate(d, z).value;
            const Complex h = top / bottom;
            const Complex slope =
                (Evaluate(nk, z).value * bottom - top * Evaluate(dk, z).value) / (bottom * bottom);
            const double size = std::abs(h);
            return std::abs(size == 0.0 ? std::abs(slope) : std::real(std::conj(h) * slope) / size);
          },
          0.0, std::numbers::pi);
    }
    result.coefficients.push_back(std::move(k));
  }
  return result;
}

double LargestMove(const std::vector<RootMove>& moves) {
  double largest = 0.0;
  for (const RootMove& move : moves) {
    const double size = std::abs(move.perUnit);
    if (!std::isnan(size)) largest = std::max(largest, size);
  }
  return largest;
}

std::vector<std::size_t> RankedByEffect(const Sensitivities& sensitivities) {
  std::vector<std::size_t> order(sensitivities.coefficients.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return sensitivities.coefficients[x].largestSlope.value >
           sensitivities.coefficients[y].largestSlope.value;
  });
  return order;
}

}  // namespace korvel
