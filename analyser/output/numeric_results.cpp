#include "analyser/output/numeric_results.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// Σ sign^k c_k without cancellation (Shewchuk's exact partial sums, added from the largest):
// a sum that is 0 in exact arithmetic comes out as 0, and one that is not never does, so
// H(±1) is infinite only where the denominator truly vanishes there.
double Sum(const std::vector<double>& c, double sign) {
  std::vector<double> partials;  // non-overlapping, by increasing size
  double s = 1.0;
  for (const double term : c) {
    double x = s * term;
    s *= sign;
    std::size_t kept = 0;
    for (double y : partials) {
      if (std::abs(x) < std::abs(y)) std::swap(x, y);
      const double high = x + y;
      const double low = y - (high - x);
      if (low != 0.0) partials[kept++] = low;
      x = high;
    }
    partials.resize(kept);
    partials.push_back(x);
  }
  double sum = 0.0;
  for (std::size_t i = partials.size(); i-- > 0;) sum += partials[i];
  return sum;
}

// p(z) / p'(z) for c[0] + ... + c[n] z^n; outside the unit circle from the reversed
// polynomial in 1/z, so that large roots do not overflow: p(z) = z^n r(1/z).
std::complex<double> NewtonStep(const std::vector<double>& c, std::complex<double> z) {
  const std::size_t n = c.size() - 1;
  std::complex<double> value = 0.0;
  std::complex<double> slope = 0.0;
  if (std::abs(z) <= 1.0) {
    for (std::size_t k = c.size(); k-- > 0;) {
      slope = slope * z + value;
      value = value * z + c[k];
    }
    return value / slope;
  }
  const std::complex<double> w = 1.0 / z;
  for (const double x : c) {
    slope = slope * w + value;
    value = value * w + x;
  }
  return z * value / (static_cast<double>(n) * value - w * slope);
}

// log |p(z)|, in the same overflow-free way.
double LogResidual(const std::vector<double>& c, std::complex<double> z) {
  std::complex<double> value = 0.0;
  if (std::abs(z) <= 1.0) {
    for (std::size_t k = c.size(); k-- > 0;) value = value * z + c[k];
    return std::log(std::abs(value));
  }
  const std::complex<double> w = 1.0 / z;
  for (const double x : c) value = value * w + x;
  return static_cast<double>(c.size() - 1) * std::log(std::abs(z)) + std::log(std::abs(value));
}

// A few Newton steps on each simple root against the polynomial itself (an exact root such as
// a leading zero's stays as it is), each kept only while it lowers the residual and stays nearer this root than any other (it must not jump to a
// neighbour). A multiple root stays the mean of its cluster, which is more accurate than any
// of its members.
void Polish(const std::vector<double>& c, std::vector<Root>& roots) {
  constexpr int kSteps = 8;
  for (Root& root : roots) {
    if (root.multiplicity > 1) continue;
    double nearest = INFINITY;
    for (const Root& other : roots) {
      if (&other != &root) nearest = std::min(nearest, std::abs(other.value - root.value));
    }
    std::complex<double> z = root.value;
    double residual = LogResidual(c, z);
    for (int step = 0; step < kSteps && std::isfinite(residual); ++step) {
      const std::complex<double> next = z - NewtonStep(c, z);
      const double nextResidual = LogResidual(c, next);
      if (!(nextResidual < residual) || !(std::abs(next - root.value) < nearest / 2)) break;
      z = next;
      residual = nextResidual;
    }
    root.value = z;
  }
}

// Roots of about one size: `count` of them, the `first` smallest roots left below them; in
// x = z / 2^exponent they are found as in a well-scaled polynomial.
struct RootGroup {
  std::size_t first = 0;
  std::size_t count = 0;
  int exponent = 0;
};

// From the Newton polygon of c (c[0] and c[n] not 0), the upper convex hull of the points
// (k, log2 |c_k|): an edge from k to m stands for the m - k roots after the k smallest, each
// about 2^-slope in size. Neighbouring edges whose sizes lie within 2^64 of each other are one
// group, solved together as without scaling; only sizes farther apart than that (where the
// companion matrix would lose the smaller roots or overflow) are solved apart. A group's
// exponent is 0 when 1 lies within its sizes, else that of the size nearest 1.
std::vector<RootGroup> GroupsBySize(const std::vector<double>& c) {
  constexpr double kGroupBits = 64.0;
  auto height = [&c](std::size_t k) { return std::log2(std::abs(c[k])); };
  auto slope = [&height](std::size_t k, std::size_t m) {
    return (height(m) - height(k)) / static_cast<double>(m - k);
  };
  std::vector<std::size_t> hull;
  for (std::size_t k = 0; k < c.size(); ++k) {
    if (c[k] == 0.0) continue;
    while (hull.size() >= 2 && slope(hull[hull.size() - 2], hull.back()) <= slope(hull.back(), k)) {
      hull.pop_back();
    }
    hull.push_back(k);
  }
  std::vector<RootGroup> groups;
  double smallest = 0.0;  // log2 of the group's smallest size
  for (std::size_t i = 0; i + 1 < hull.size(); ++i) {
    const double size = -slope(hull[i], hull[i + 1]);
    if (groups.empty() || size - smallest > kGroupBits) {
      groups.push_back({hull[i], 0, 0});
      smallest = size;
    }
    groups.back().count = hull[i + 1] - groups.back().first;
    groups.back().exponent = static_cast<int>(std::lround(std::clamp(0.0, smallest, size)));
  }
  return groups;
}

// The roots of a group in x = z / 2^exponent, from the part of c that the group's edges span
// (the other groups' roots are so much smaller or larger that they shift these by about 2^-64
// of their size at most): that polynomial in x, scaled to a largest coefficient of about 1,
// by GSL's companion-matrix solver. NaN where the solver fails.
std::vector<std::complex<double>> GroupRoots(const std::vector<double>& c, const RootGroup& group) {
  std::vector<double> scaled(c.begin() + static_cast<long>(group.first),
                             c.begin() + static_cast<long>(group.first + group.count + 1));
  int top = std::numeric_limits<int>::min();
  for (std::size_t k = 0; k < scaled.size(); ++k) {
    if (scaled[k] != 0.0) top = std::max(top, std::ilogb(scaled[k]) + group.exponent * static_cast<int>(k));
  }
  for (std::size_t k = 0; k < scaled.size(); ++k) {
    scaled[k] = std::ldexp(scaled[k], group.exponent * static_cast<int>(k) - top);
  }
  if (group.count == 1) return {-scaled[0] / scaled[1]};
  std::vector<double> packed(2 * group.count);
  gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(scaled.size());
  gsl_error_handler_t* previous = gsl_set_error_handler_off();
  const int status = gsl_poly_complex_solve(scaled.data(), scaled.size(), workspace, packed.data());
  gsl_set_error_handler(previous);
  gsl_poly_complex_workspace_free(workspace);
  std::vector<std::complex<double>> roots;
  for (std::size_t i = 0; i < group.count; ++i) {
    if (status == GSL_SUCCESS) {
      roots.emplace_back(packed[2 * i], packed[2 * i + 1]);
    } else {
      roots.emplace_back(NAN, NAN);
    }
  }
  return roots;
}

}  // namespace

std::vector<Root> PolynomialRoots(std::vector<double> ascending) {
  TrimHighZeros(ascending);
  std::vector<Root> distinct;
  // Roots at zero exactly, rather than as the solver's tiny numbers.
  const std::size_t atZero = LeadingZeros(ascending);
  if (atZero > 0) distinct.push_back({0.0, static_cast<int>(atZero)});
  const std::vector<double> rest(ascending.begin() + static_cast<long>(atZero), ascending.end());
  for (const RootGroup& group : GroupsBySize(rest)) {
    for (Root root : Clustered(GroupRoots(rest, group))) {
      root.value = {std::ldexp(root.value.real(), group.exponent),
                    std::ldexp(root.value.imag(), group.exponent)};
      distinct.push_back(root);
    }
  }
  Polish(ascending, distinct);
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

NumericResults ComputeNumericResults(const TransferFunction& function, RootMemo* memo,
                                     bool withZeros) {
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
  const std::size_t shift =
      zeroNumerator ? LeadingZeros(a) : std::min(LeadingZeros(a), LeadingZeros(b));
  a.erase(a.begin(), a.begin() + static_cast<long>(shift));
  if (!zeroNumerator) b.erase(b.begin(), b.begin() + static_cast<long>(shift));
  if (a[0] == 0.0) {
    results.problem = "the denominator has no constant term, so H(z) has no causal form";
    return results;
  }
  const double a0 = a[0];
  for (double& x : a) x /= a0;
  for (double& x : b) x /= a0;
  results.b = b;
  results.a = a;

  // Both polynomials times z^M give polynomials in z whose ascending coefficients are the
  // vectors reversed after padding to one length.
  const std::size_t length = std::max(a.size(), b.size());
  auto inZ = [&](std::vector<double> c) {
    c.resize(length, 0.0);
    std::reverse(c.begin(), c.end());
    return c;
  };
  auto roots = [memo](const std::vector<double>& ascending) {
    if (memo == nullptr) return PolynomialRoots(ascending);
    const auto known = memo->find(ascending);
    if (known != memo->end()) return known->second;
    return memo->emplace(ascending, PolynomialRoots(ascending)).first->second;
  };
  if (!zeroNumerator && withZeros) results.zeros = roots(inZ(b));
  results.poles = roots(inZ(a));
  for (const Root& pole : results.poles) {
    const double radius = std::abs(pole.value);
    // A root the solver could not find (NaN) leaves the stability unknown, so not stable.
    results.largestPoleRadius =
        std::isnan(radius) ? radius : std::max(results.largestPoleRadius, radius);
    if (std::isnan(radius)) break;
  }
  results.stable = results.largestPoleRadius < 1.0;
  results.dcGain = Sum(b, 1.0) / Sum(a, 1.0);
  results.nyquistGain = Sum(b, -1.0) / Sum(a, -1.0);
  return results;
}

std::vector<double> SosRow(const common::Section& s) {
  return {s.b[0], s.b[1], s.b[2], s.a[0], s.a[1], s.a[2]};
}

ScipyForm ToScipyForm(const std::vector<double>& b, const std::vector<double>& a) {
  ScipyForm form;
  const std::size_t delay = LeadingZeros(b);
  std::optional<common::ZerosPolesGain> zpk;
  if (delay == b.size()) {  // H(z) = 0: no zeros, the gain 0
    // Ascending powers of z^-1 are the powers of z from the highest down.
    const auto poles = common::RootsOf(a);
    if (poles) zpk = common::ZerosPolesGain{{}, *poles, 0.0};
  } else {
    zpk = common::ZerosPolesGainOf({b.begin() + static_cast<long>(delay), b.end()}, a);
  }
  if (!zpk) {
    form.problem = "the roots of b or a could not be found";
    return form;
  }
  form.zpk = *zpk;
  const auto sections = common::ToSections(*zpk, form.problem);
  if (!sections) return form;
  form.sections = *sections;
  if (delay == b.size()) return form;
  form.zpk.poles.insert(form.zpk.poles.end(), delay, 0.0);
  for (std::size_t left = delay; left > 0; left -= std::min<std::size_t>(left, 2)) {
    common::Section shift;  // z^-2, or z^-1 for an odd delay's last sample
    shift.b[std::min<std::size_t>(left, 2)] = 1;
    shift.a[0] = 1;
    form.sections.push_back(shift);
  }
  return form;
}

}  // namespace korvel
