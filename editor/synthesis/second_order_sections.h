#pragma once
// Zeros, poles and gain of a transfer function, and their grouping into second-order
// sections with the pairing and ordering of scipy.signal.zpk2sos (pairing "nearest").
#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "editor/synthesis/structures.h"

namespace pellan {

using Roots = std::vector<std::complex<double>>;

struct ZerosPolesGain {
  Roots zeros, poles;
  double gain = 0;
};

// The roots of b and a as polynomials in z (b[0] = the highest power), the gain b[0] / a[0].
// Fails, with the reason in `error`, when b[0] is 0 or a root cannot be found.
std::optional<ZerosPolesGain> ToZerosPolesGain(const TransferFunction& f, std::string& error);

// The sections, the poles nearest the unit circle in the last one, the gain in the first.
// Fails when a complex zero or pole has no conjugate.
std::optional<std::vector<Section>> ToSections(const ZerosPolesGain& zpk, std::string& error);

// H(z) as the direct term (ascending powers of z^-1, empty when b is shorter than a) plus
// sections of first order for the real poles and of second order for the complex pairs,
// each b0 + b1 z^-1 over its denominator. Fails on repeated poles.
struct PartialFractions {
  std::vector<double> direct;
  std::vector<Section> sections;
};
std::optional<PartialFractions> ToPartialFractions(const TransferFunction& f, std::string& error);

// The real coefficients of the monic polynomial with these roots, highest power first.
std::vector<double> PolynomialOf(const Roots& roots);

// b and a of the sections' product.
TransferFunction Product(const std::vector<Section>& sections);

}  // namespace pellan
