/*
 * Converts filter coefficients to zeros, poles and gain, and groups those into second-order
 * sections. RootsOf gets the roots from GSL, and PolynomialOf goes the other way, from roots to
 * coefficients. ToSections pads both root lists to one even length, puts them through
 * ComplexThenReal and then takes roots out of them, filling the sections from the last to the
 * first. From ComplexThenReal on, one complex entry stands for itself and its conjugate, so a list
 * can be shorter than the degree it describes.
 */
#include "common/second_order_sections.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace common {
namespace {

using Complex = std::complex<double>;

// Relative to a root's modulus, about 2.2e-14: smaller differences count as rounding error of the
// root finder.
constexpr double kTolerance = 100 * std::numeric_limits<double>::epsilon();

// The index of the root nearest the unit circle.
std::size_t Worst(const Roots& p, const std::vector<std::size_t>& among) {
  // On a tie the earlier index wins. `among` must not be empty, since the end iterator is
  // dereferenced otherwise.
  return *std::min_element(among.begin(), among.end(), [&](std::size_t i, std::size_t j) {
    return std::abs(1 - std::abs(p[i])) < std::abs(1 - std::abs(p[j]));
  });
}

enum class Which { kReal, kComplex, kAny };

// The index of the root of `from` nearest `to` among the real, the complex or all ones.
std::size_t Nearest(const Roots& from, Complex to, Which which) {
  std::vector<std::size_t> order(from.size());
  std::iota(order.begin(), order.end(), 0);
  // Stable, so roots at equal distance keep their list order and the choice is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    return std::abs(from[i] - to) < std::abs(from[j] - to);
  });
  for (std::size_t i : order) {
    if (which == Which::kAny || (which == Which::kReal) == IsReal(from[i])) return i;
  }
  // No root of the wanted kind: the nearest of the other kind is returned, so the caller cannot
  // rely on the kind. `from` must not be empty.
  return order.front();
}

// Erasing shifts the later roots down by one, so indices worked out before a call are stale after
// it.
Complex Take(Roots& roots, std::size_t i) {
  const Complex r = roots[i];
  roots.erase(roots.begin() + i);
  return r;
}

// The section with these (one or two) zeros and poles, its coefficients at the end of b and a
// as scipy's _single_zpksos puts them.
Section SectionOf(const Roots& zeros, const Roots& poles) {
  Section s;
  const std::vector<double> b = PolynomialOf(zeros), a = PolynomialOf(poles);
  // Aligned to the end: a single zero z1 gives b = {0, 1, -z1}, which keeps its power of z right
  // against a two-pole denominator.
  std::copy(b.begin(), b.end(), s.b.end() - b.size());
  std::copy(a.begin(), a.end(), s.a.end() - a.size());
  return s;
}

}  // namespace

int Section::Order() const {
  if (b[2] != 0 || a[2] != 0) return 2;
  return b[1] != 0 || a[1] != 0 ? 1 : 0;
}

// An exact test, which works because ComplexThenReal rebuilds nearly real roots from their real
// part alone.
bool IsReal(Complex z) { return z.imag() == 0; }

std::optional<Roots> RootsOf(std::vector<double> p) {
  Roots roots;
  // Each trailing zero coefficient is a factor z: {1, -0.5, 0} yields the root 0 here and leaves
  // {1, -0.5} for the solver.
  while (p.size() > 1 && p.back() == 0) {
    p.pop_back();
    roots.emplace_back(0.0);
  }
  if (p.size() <= 1) return roots;
  // GSL wants the lowest power first and a nonzero highest coefficient.
  std::vector<double> ascending(p.rbegin(), p.rend());
  std::vector<double> packed(2 * (ascending.size() - 1));
  gsl_poly_complex_workspace* workspace = gsl_poly_complex_workspace_alloc(ascending.size());
  // GSL's default handler aborts the program. The setting is global, so the previous handler is
  // put back right after the solve.
  gsl_error_handler_t* previous = gsl_set_error_handler_off();
  const int status =
      gsl_poly_complex_solve(ascending.data(), ascending.size(), workspace, packed.data());
  gsl_set_error_handler(previous);
  gsl_poly_complex_workspace_free(workspace);
  if (status != GSL_SUCCESS) return std::nullopt;
  for (std::size_t i = 0; i < packed.size(); i += 2) roots.emplace_back(packed[i], packed[i + 1]);
  return roots;
}

std::optional<Roots> ComplexThenReal(Roots z) {
  std::stable_sort(z.begin(), z.end(), [](Complex p, Complex q) {
    if (p.real() != q.real()) return p.real() < q.real();
    return std::abs(p.imag()) < std::abs(q.imag());
  });
  Roots real, positive, negative;
  for (Complex r : z) {
    if (std::abs(r.imag()) <= kTolerance * std::abs(r)) {
      real.emplace_back(r.real());
    } else {
      (r.imag() > 0 ? positive : negative).push_back(r);
    }
  }
  if (positive.size() != negative.size()) return std::nullopt;
  // Runs of (nearly) the same real part go by the size of the imaginary part.
  auto byImaginary = [](Complex p, Complex q) { return std::abs(p.imag()) < std::abs(q.imag()); };
  // Rounding can order nearly equal real parts differently in the two lists. Sorting each run by
  // imaginary size lines up positive[i] with its conjugate negative[i], which the comparison below
  // depends on.
  for (std::size_t start = 0; start < positive.size();) {
    std::size_t stop = start + 1;
    while (stop < positive.size() && positive[stop].real() - positive[stop - 1].real() <=
                                         kTolerance * std::abs(positive[stop - 1])) {
      ++stop;
    }
    std::stable_sort(positive.begin() + start, positive.begin() + stop, byImaginary);
    std::stable_sort(negative.begin() + start, negative.begin() + stop, byImaginary);
    start = stop;
  }
  Roots result;
  for (std::size_t i = 0; i < positive.size(); ++i) {
    if (std::abs(positive[i] - std::conj(negative[i])) > kTolerance * std::abs(negative[i])) {
      return std::nullopt;
    }
    result.push_back((positive[i] + std::conj(negative[i])) / 2.0);
  }
  result.insert(result.end(), real.begin(), real.end());
  return result;
}

std::vector<double> PolynomialOf(const Roots& roots) {
  std::vector<Complex> p{1.0};
  for (Complex r : roots) {
    p.push_back(0.0);
    // Multiplies by (z - r) in place, from the end down so that p[i - 1] still holds its old
    // value. Roots 0.5 and -0.5 give {1}, {1, -0.5}, {1, 0, -0.25}.
    for (std::size_t i = p.size() - 1; i > 0; --i) p[i] -= r * p[i - 1];
  }
  std::vector<double> real;
  // The imaginary parts cancel only if each complex root comes with its conjugate, so callers must
  // pass both.
  for (Complex c : p) real.push_back(c.real());
  return real;
}

std::optional<ZerosPolesGain> ZerosPolesGainOf(std::vector<double> b, std::vector<double> a) {
  // Both as polynomials in z of the same degree.
  const std::size_t size = std::max(b.size(), a.size());
  // b = {1} over a = {1, -0.5} becomes {1, 0} over {1, -0.5}: a zero at 0, a pole at 0.5.
  b.resize(size, 0.0);
  a.resize(size, 0.0);
  auto zeros = RootsOf(b);
  auto poles = RootsOf(a);
  if (!zeros || !poles) return std::nullopt;
  return ZerosPolesGain{*zeros, *poles, b[0] / a[0]};
}

std::optional<std::vector<Section>> ToSections(const ZerosPolesGain& zpk, std::string& error) {
  if (zpk.zeros.empty() && zpk.poles.empty()) {
    return std::vector<Section>{Section{{zpk.gain, 0, 0}, {1, 0, 0}}};
  }
  Roots z = zpk.zeros, p = zpk.poles;
  // Three poles and one zero become three of each, then four of each, for two sections. Roots
  // added at 0 on both sides cancel and leave the response unchanged.
  p.resize(std::max(p.size(), z.size()), 0.0);
  z.resize(p.size(), 0.0);
  const std::size_t count = (p.size() + 1) / 2;
  if (p.size() % 2 == 1) {
    p.emplace_back(0.0);
    z.emplace_back(0.0);
  }
  auto zs = ComplexThenReal(z), ps = ComplexThenReal(p);
  if (!zs || !ps) {
    error = "a complex zero or pole has no conjugate";
    return std::nullopt;
  }
  z = *zs;
  p = *ps;
  auto all = [](const Roots& r) {
    std::vector<std::size_t> i(r.size());
    std::iota(i.begin(), i.end(), 0);
    return i;
  };
  auto realCount = [](const Roots& r) { return std::count_if(r.begin(), r.end(), IsReal); };
  std::vector<Section> sections(count);
  // Runs backwards because the poles nearest the unit circle are taken first and belong in the
  // last section.
  for (std::size_t si = count; si-- > 0;) {
    const Complex p1 = Take(p, Worst(p, all(p)));
    if (IsReal(p1) && realCount(p) == 0) {
      // The last real pole.
      const Complex z1 = Take(z, Nearest(z, p1, Which::kReal));
      sections[si] = SectionOf({z1, 0.0}, {p1, 0.0});
    } else if (p.size() + 1 == z.size() && !IsReal(p1) && realCount(p) == 1 &&
               realCount(z) == 1) {
      // One real pole and one real zero left: the complex pole must take a complex zero.
      const Complex z1 = Take(z, Nearest(z, p1, Which::kComplex));
      sections[si] = SectionOf({z1, std::conj(z1)}, {p1, std::conj(p1)});
    } else {
      Complex p2 = std::conj(p1);
      // A real pole needs a second real one, as a complex partner would leave its own conjugate
      // behind and make the coefficients complex.
      if (IsReal(p1)) {
        std::vector<std::size_t> real;
        for (std::size_t i = 0; i < p.size(); ++i) {
          if (IsReal(p[i])) real.push_back(i);
        }
        p2 = Take(p, Worst(p, real));
      }
      if (z.empty()) {
        sections[si] = SectionOf({}, {p1, p2});
        continue;
      }
      const Complex z1 = Take(z, Nearest(z, p1, Which::kAny));
      if (!IsReal(z1)) {
        sections[si] = SectionOf({z1, std::conj(z1)}, {p1, p2});
      } else if (!z.empty()) {
        // Still measured from p1, not from z1, and restricted to real zeros for the same reason as
        // the poles.
        const Complex z2 = Take(z, Nearest(z, p1, Which::kReal));
        sections[si] = SectionOf({z1, z2}, {p1, p2});
      } else {
        sections[si] = SectionOf({z1}, {p1, p2});
      }
    }
  }
  // Scaling one numerator scales the whole cascade, as the sections multiply.
  for (double& b : sections.front().b) b *= zpk.gain;
  return sections;
}

}  // namespace common
