#pragma once
// Zeros, poles and gain of a transfer function, and their grouping into second-order
// sections with the pairing and ordering of scipy.signal.zpk2sos (pairing "nearest").
#include <array>
#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace common {

using Roots = std::vector<std::complex<double>>;

// Zeros and poles in z, as many of each (a pole or zero at z = 0 included), and the gain.
struct ZerosPolesGain {
  Roots zeros, poles;
  double gain = 0;
};

// A second-order section b0 + b1 z^-1 + b2 z^-2 over 1 + a1 z^-1 + a2 z^-2 (a[0] = 1); a
// first-order one has b2 = a2 = 0.
struct Section {
  std::array<double, 3> b{}, a{};
  int Order() const;
};

// The roots of the polynomial, highest power first; the roots at 0 exact. Nothing when the
// root finder fails.
std::optional<Roots> RootsOf(std::vector<double> highestFirst);

// The zeros and poles of b / a, both in ascending powers of z^-1 with b[0] and a[0] not 0: the
// shorter one is taken with zeros at its end, so that zeros and poles are as many. The gain is
// b[0] / a[0]. Nothing when the root finder fails.
std::optional<ZerosPolesGain> ZerosPolesGainOf(std::vector<double> b, std::vector<double> a);

// As scipy's _cplxreal: the complex roots of positive imaginary part (conjugates averaged)
// sorted by real part, then the real roots sorted. Nothing when a complex root has no
// conjugate.
std::optional<Roots> ComplexThenReal(Roots roots);

// Of no imaginary part; ComplexThenReal makes the nearly real roots so.
bool IsReal(std::complex<double> root);

// The sections, the poles nearest the unit circle in the last one, the gain in the first.
// Fails, with the reason in `error`, when a complex zero or pole has no conjugate.
std::optional<std::vector<Section>> ToSections(const ZerosPolesGain& zpk, std::string& error);

// The real coefficients of the monic polynomial with these roots, highest power first.
std::vector<double> PolynomialOf(const Roots& roots);

}  // namespace common
