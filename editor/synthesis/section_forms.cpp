#include "editor/synthesis/section_forms.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>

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
  // The denominators d_i in powers of w = z^-1, a conjugate pair as one real quadratic.
  PartialFractions form;
  std::vector<std::vector<double>> d;
  for (Complex p : *poles) {
    d.push_back(IsReal(p) ? std::vector<double>{1, -p.real()}
                          : std::vector<double>{1, -2 * p.real(), std::norm(p)});
  }
  // Their product, which is a up to the rounding of the poles, is what the structure divides
  // by; the fractions are fitted to b over it: b = q prod(d) + r, r of degree below n.
  std::vector<double> product{1.0};
  for (const auto& di : d) product = Multiply(product, di);
  const std::size_t n = product.size() - 1;
  std::vector<double> r = f.b;
  if (r.size() > n) {
    form.direct.assign(r.size() - n, 0.0);
    for (std::size_t k = r.size(); k-- > n;) {
      const double q = r[k] / product[n];
      form.direct[k - n] = q;
      for (std::size_t j = 0; j <= n; ++j) r[k - n + j] -= q * product[j];
    }
  }
  if (n == 0) return form;  // no poles: the direct term alone
  r.resize(n, 0.0);
  // sum_i N_i(w) prod_{j != i} d_j(w) = r(w): n equations (the powers of w below n) for the
  // n numerator coefficients. Solved as one system rather than from residues at the poles, so
  // that the sections sum to r to the rounding of the solve, also where poles lie close.
  gsl_matrix* m = gsl_matrix_calloc(n, n);
  std::size_t column = 0;
  for (std::size_t i = 0; i < d.size(); ++i) {
    std::vector<double> others{1.0};
    for (std::size_t j = 0; j < d.size(); ++j) {
      if (j != i) others = Multiply(others, d[j]);
    }
    for (std::size_t k = 0; k + 1 < d[i].size(); ++k, ++column) {
      for (std::size_t row = 0; row < others.size() && row + k < n; ++row) {
        gsl_matrix_set(m, row + k, column, others[row]);
      }
    }
  }
  gsl_matrix* lu = gsl_matrix_alloc(n, n);
  gsl_matrix_memcpy(lu, m);
  gsl_permutation* permutation = gsl_permutation_alloc(n);
  gsl_vector_view right = gsl_vector_view_array(r.data(), n);
  gsl_vector* x = gsl_vector_alloc(n);
  gsl_vector* work = gsl_vector_alloc(n);
  int sign = 0;
  gsl_error_handler_t* previous = gsl_set_error_handler_off();
  const bool solved = gsl_linalg_LU_decomp(lu, permutation, &sign) == GSL_SUCCESS &&
                      gsl_linalg_LU_solve(lu, permutation, &right.vector, x) == GSL_SUCCESS &&
                      gsl_linalg_LU_refine(m, lu, permutation, &right.vector, x, work) == GSL_SUCCESS;
  gsl_set_error_handler(previous);
  column = 0;
  for (const auto& di : d) {
    Section s;
    for (std::size_t k = 0; k < di.size(); ++k) s.a[k] = di[k];
    for (std::size_t k = 0; k + 1 < di.size(); ++k) s.b[k] = gsl_vector_get(x, column++);
    form.sections.push_back(s);
  }
  gsl_vector_free(work);
  gsl_vector_free(x);
  gsl_permutation_free(permutation);
  gsl_matrix_free(lu);
  gsl_matrix_free(m);
  if (!solved) {
    error = "the partial fractions could not be found";
    return std::nullopt;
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
