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

// P(z) = z^(length-1) c(z^-1): c's coefficients, padded to length, are P's in descending powers
// of z. Its Taylor coefficients at p, P^(j)(p) / j! for j = 0 .. order, by repeated division by
// z - p; the padding only multiplies P by a power of z, which moves no root but 0.
std::vector<Complex> TaylorAt(const std::vector<double>& c, std::size_t length, Complex p,
                              int order) {
  std::vector<Complex> a(c.begin(), c.end());
  a.resize(length, 0.0);
  std::vector<Complex> taylor;
  for (int j = 0; j <= order && !a.empty(); ++j) {
    std::vector<Complex> quotient;
    Complex rest = 0.0;
    for (const Complex x : a) {
      rest = rest * p + x;
      quotient.push_back(rest);
    }
    taylor.push_back(rest);
    quotient.pop_back();
    a = std::move(quotient);
  }
  taylor.resize(static_cast<std::size_t>(order) + 1, 0.0);
  return taylor;
}

// sum |c_n| |p|^(length-1-n): the size against which P's values at p are small.
double MagnitudeSum(const std::vector<double>& c, std::size_t length, Complex p) {
  double sum = 0.0;
  for (std::size_t n = 0; n < c.size(); ++n) {
    sum += std::abs(c[n]) * std::pow(std::abs(p), static_cast<double>(length - 1 - n));
  }
  return sum;
}

std::size_t Degree(const std::vector<double>& c) {
  std::size_t degree = c.size();
  while (degree > 0 && c[degree - 1] == 0.0) --degree;
  return degree;
}

// How a root p of P(z) = z^(length-1) c(z^-1) moves, ck = dc/dk; length is the filter's, so
// that the roots at z = 0 count as the numeric results count them. A simple root moves at
// -P_k(p) / P'(p). An m-fold root of P + dk P_k where P_k vanishes there j times: for j < m - 1
// its copies split apart as the (m - j)-th root of dk (infinitely fast); for j = m - 1 one copy
// moves at -P_k^(m-1)(p) / (m-1)! / (P^(m)(p) / m!) and the others stay; for j >= m all stay.
RootMove Move(const std::vector<double>& c, const std::vector<double>& ck, std::size_t length,
              const Root& root) {
  const Complex splits(INFINITY, INFINITY);
  if (Degree(ck) == 0) return {root, 0.0};  // the polynomial does not hold k
  const Complex p = root.value;
  const int m = root.multiplicity;
  if (p != 0.0 && m == 1) return {root, -Evaluate(ck, p).value / Evaluate(c, p).slope};
  // k reaching a power of z^-1 beyond the filter's adds roots near 0, from nowhere.
  if (p == 0.0 && Degree(ck) > length) return {root, splits};
  length = std::max(length, ck.size());  // for p != 0 only a power of z more
  const std::vector<Complex> taylor = TaylorAt(c, length, p, m);
  const std::vector<Complex> change = TaylorAt(ck, length, p, m - 1);
  // A computed m-fold root is off by about the m-th root of the rounding error, and so are
  // the values that vanish there.
  const double small = 100 * std::pow(1e-16, 1.0 / m) * MagnitudeSum(ck, length, p);
  int vanishing = 0;
  while (vanishing < m && std::abs(change[static_cast<std::size_t>(vanishing)]) <= small) {
    ++vanishing;
  }
  if (vanishing == m) return {root, 0.0};
  if (vanishing < m - 1) return {root, splits};
  return {root, -change[static_cast<std::size_t>(m - 1)] / taylor[static_cast<std::size_t>(m)],
          m - 1};
}

std::vector<RootMove> Moves(const std::vector<Root>& roots, const std::vector<double>& c,
                            const std::vector<double>& ck, std::size_t length) {
  std::vector<RootMove> moves;
  for (const Root& root : roots) moves.push_back(Move(c, ck, length, root));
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
      const std::size_t length = std::max(Degree(n), Degree(d));
      k.zeros = Moves(numeric.zeros, n, nk, length);
      k.poles = Moves(numeric.poles, d, dk, length);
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
    largest = std::max(largest, std::abs(move.perUnit));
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
