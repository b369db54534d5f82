/*
 * Reduces a symbol-free H(z) to numbers: normalised coefficient vectors, poles, zeros, stability
 * and two gains. ComputeNumericResults first trims and shifts the two vectors, then divides by
 * a[0]; only after that are the roots and gains taken, since they rely on the trimmed, causal
 * form. Roots pass from GSL through clustering and sorting, so multiple roots come out once and in
 * a fixed order. FrequencyResponse works on its own from finished vectors and keeps no state.
 */
#include "analyser/output/numeric_results.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

// The last entry must be non-zero afterwards, because PolynomialRoots takes the degree from the
// size and divides by that entry when the degree is 1; a zero polynomial becomes empty.
void TrimHighZeros(std::vector<double>& c) {
  while (!c.empty() && c.back() == 0.0) c.pop_back();
}

std::size_t LeadingZeros(const std::vector<double>& c) {
  std::size_t n = 0;
  while (n < c.size() && c[n] == 0.0) ++n;
  return n;
}

std::vector<Root> Clustered(const std::vector<std::complex<double>>& roots) {
  std::vector<Root> distinct;
  std::vector<std::complex<double>> sums;
  for (const std::complex<double>& r : roots) {
    bool joined = false;
    for (std::size_t i = 0; i < distinct.size() && !joined; ++i) {
      const std::complex<double> centre = sums[i] / static_cast<double>(distinct[i].multiplicity);
      // The margin is 0.001 up to size 1 and grows beyond it: around 2.0 it is 0.002, so 2.01
      // starts a cluster of its own. A NaN fails the comparison and is never merged.
      if (std::abs(r - centre) <= kRootTolerance * std::max(1.0, std::abs(centre))) {
        sums[i] += r;
        distinct[i].value = sums[i] / static_cast<double>(++distinct[i].multiplicity);
        joined = true;
      }
    }
    if (!joined) {
      distinct.push_back({r, 1});
      sums.push_back(r);
    }
  }
  return distinct;
}

// With sign 1 the value at z = 1, with sign -1 at z = -1: [1, -0.5] gives 0.5 and 1.5.
double Sum(const std::vector<double>& c, double sign) {
  double sum = 0.0;
  double s = 1.0;
  for (const double x : c) {
    sum += s * x;
    s *= sign;
  }
  return sum;
}

}  // namespace

std::vector<Root> PolynomialRoots(std::vector<double> ascending) {
  TrimHighZeros(ascending);
  std::vector<std::complex<double>> roots;
  // Roots at zero exactly, rather than as the solver's tiny numbers.
  const std::size_t atZero = LeadingZeros(ascending);
  roots.assign(atZero, 0.0);
  ascending.erase(ascending.begin(), ascending.begin() + static_cast<long>(atZero));
  const std::size_t degree = ascending.empty() ? 0 : ascending.size() - 1;
  if (degree == 1) {
    roots.push_back(-ascending[0] / ascending[1]);
  } else if (degree > 1) {
    std::vector<double> packed(2 * degree);
    gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(ascending.size());
    // GSL's default handler ends the program on failure; switched off, the failure comes back as
    // the status below. The handler is global, so the former one is put back.
    gsl_error_handler_t* previous = gsl_set_error_handler_off();
    const int status = gsl_poly_complex_solve(ascending.data(), ascending.size(), workspace,
                                              packed.data());
    gsl_set_error_handler(previous);
    gsl_poly_complex_workspace_free(workspace);
    if (status == GSL_SUCCESS) {
      for (std::size_t i = 0; i < degree; ++i) roots.emplace_back(packed[2 * i], packed[2 * i + 1]);
    } else {
      for (std::size_t i = 0; i < degree; ++i) roots.emplace_back(NAN, NAN);
    }
  }
  std::vector<Root> distinct = Clustered(roots);
  std::sort(distinct.begin(), distinct.end(), [](const Root& x, const Root& y) {
    if (x.value.real() != y.value.real()) return x.value.real() < y.value.real();
    return x.value.imag() < y.value.imag();
  });
  return distinct;
}

std::complex<double> FrequencyResponse(const std::vector<double>& b, const std::vector<double>& a,
                                       double omega) {
  // Horner in w = e^{-j omega}.
  const std::complex<double> w = std::polar(1.0, -omega);
  auto evaluate = [&](const std::vector<double>& c) {
    std::complex<double> sum = 0.0;
    for (std::size_t i = c.size(); i-- > 0;) sum = sum * w + c[i];
    return sum;
  };
  return evaluate(b) / evaluate(a);
}

NumericResults ComputeNumericResults(const TransferFunction& function) {
  NumericResults results;
  std::vector<double> b = Coefficients(function.numerator, function.numeratorFactor);
  std::vector<double> a = Coefficients(function.denominator, function.denominatorFactor);
  TrimHighZeros(b);
  TrimHighZeros(a);
  if (a.empty()) {
    results.problem = "the denominator is zero";
    return results;
  }
  if (b.empty()) b.push_back(0.0);
  // A common power of z^-1 cancels; what stays in front of the denominator must not.
  const bool zeroNumerator = b.size() == 1 && b[0] == 0.0;
  // b = [0, 1] and a = [0, 1, -0.5] both lose one entry, while b = [1] and a = [0, 1] lose none
  // and end in the causality problem below.
  const std::size_t shift =
      zeroNumerator ? LeadingZeros(a) : std::min(LeadingZeros(a), LeadingZeros(b));
  a.erase(a.begin(), a.begin() + static_cast<long>(shift));
  if (!zeroNumerator) b.erase(b.begin(), b.begin() + static_cast<long>(shift));
  if (a[0] == 0.0) {
    results.problem = "the denominator has no constant term, so H(z) has no causal form";
    return results;
  }
  // Copied first, as the loop overwrites a[0] on its first step.
  const double a0 = a[0];
  for (double& x : a) x /= a0;
  for (double& x : b) x /= a0;
  results.b = b;
  results.a = a;

  // Both polynomials times z^M give polynomials in z whose ascending coefficients are the
  // vectors reversed after padding to one length.
  const std::size_t length = std::max(a.size(), b.size());
  // b = [1] and a = [1, -0.5] become [0, 1] and [-0.5, 1]: a zero at 0 and a pole at 0.5. Without
  // the common length the zero at 0 would be lost.
  auto inZ = [&](std::vector<double> c) {
    c.resize(length, 0.0);
    std::reverse(c.begin(), c.end());
    return c;
  };
  results.zeros = zeroNumerator ? std::vector<Root>{} : PolynomialRoots(inZ(b));
  results.poles = PolynomialRoots(inZ(a));
  for (const Root& pole : results.poles) {
    const double radius = std::abs(pole.value);
    // A root the solver could not find (NaN) leaves the stability unknown, so not stable.
    results.largestPoleRadius =
        std::isnan(radius) ? radius : std::max(results.largestPoleRadius, radius);
    if (std::isnan(radius)) break;
  }
  // No poles leave the radius at 0, which counts as stable.
  results.stable = results.largestPoleRadius < 1.0;
  results.dcGain = Sum(b, 1.0) / Sum(a, 1.0);
  results.nyquistGain = Sum(b, -1.0) / Sum(a, -1.0);
  return results;
}

}  // namespace korvel
