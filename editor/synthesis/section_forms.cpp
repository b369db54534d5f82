#include "editor/synthesis/section_forms.h"

#include <cmath>
#include <complex>

namespace pellan {
namespace {

using Complex = std::complex<double>;
using common::IsReal;

std::vector<double> Multiply(const std::vector<double>& p, const std::vector<double>& q) {
  std::vector<double> r(p.size() + q.size() - 1, 0.0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    for (std::size_t j = 0; j < q.size(); ++j) r[i + j] += p[i] * q[j];
  }
  return r;
}

std::vector<double> WithoutTrailingZeros(std::vector<double> v) {
  while (v.size() > 1 && v.back() == 0) v.pop_back();
  return v;
}

}  // namespace

std::optional<ZerosPolesGain> ToZerosPolesGain(const TransferFunction& f, std::string& error) {
  if (f.b.empty() || f.b[0] == 0) {
    error = "b[0] is 0: a delay before the first zero has no place in the sections; give them "
            "with --sos";
    return std::nullopt;
  }
  auto zpk = common::ZerosPolesGainOf(f.b, f.a);
  if (!zpk) error = "the roots of b or a could not be found";
  return zpk;
}

std::optional<PartialFractions> ToPartialFractions(const TransferFunction& f, std::string& error) {
  PartialFractions form;
  const int n = static_cast<int>(f.a.size()) - 1;
  // b = q a + r in powers of w = z^-1, r of degree below n.
  std::vector<double> r = f.b;
  if (static_cast<int>(r.size()) > n) {
    form.direct.assign(r.size() - n, 0.0);
    for (int k = static_cast<int>(r.size()) - 1; k >= n; --k) {
      const double q = r[k] / f.a[n];
      form.direct[k - n] = q;
      for (int j = 0; j <= n; ++j) r[k - n + j] -= q * f.a[j];
    }
    r.resize(n);
  }
  const auto found = common::RootsOf(f.a);
  const auto poles = found ? common::ComplexThenReal(*found) : std::nullopt;
  if (!poles) {
    error = "the poles could not be found";
    return std::nullopt;
  }
  Roots all;  // each pole of the upper half with its conjugate
  for (Complex p : *poles) {
    all.push_back(p);
    if (!IsReal(p)) all.push_back(std::conj(p));
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (std::abs(all[i] - all[j]) <= 1e-6 * std::abs(all[i])) {
        error = "a repeated pole has no partial fraction of its own: the parallel form needs "
                "distinct poles";
        return std::nullopt;
      }
    }
  }
  for (Complex p : *poles) {
    // The residue of r(w) / prod(1 - p_j w) at w = 1 / p, multiplied through by p^(n-1) so
    // that no power of 1 / p (large for a pole near 0) is formed.
    Complex value = 0;
    for (double c : r) value = value * p + c;
    for (std::size_t k = r.size(); k < static_cast<std::size_t>(n); ++k) value *= p;
    for (Complex q : all) {
      if (q != p) value /= p - q;
    }
    Section s;
    if (IsReal(p)) {
      s.b = {value.real(), 0, 0};
      s.a = {1, -p.real(), 0};
    } else {
      s.b = {2 * value.real(), -2 * (value * std::conj(p)).real(), 0};
      s.a = {1, -2 * p.real(), std::norm(p)};
    }
    form.sections.push_back(s);
  }
  return form;
}

TransferFunction Product(const std::vector<Section>& sections) {
  std::vector<double> b{1.0}, a{1.0};
  for (const Section& s : sections) {
    b = Multiply(b, {s.b.begin(), s.b.end()});
    a = Multiply(a, {s.a.begin(), s.a.end()});
  }
  return {WithoutTrailingZeros(b), WithoutTrailingZeros(a)};
}

}  // namespace pellan
