#pragma once
// The numbers of an H(z) without symbols: coefficient vectors, poles and zeros, stability and
// the gains at the band edges.
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "analyser/output/transfer_function.h"
#include "common/second_order_sections.h"

namespace korvel {

struct Root {
  std::complex<double> value;
  int multiplicity = 1;
};

struct NumericResults {
  // Empty when there are none; else why b and a cannot be given with a[0] = 1.
  std::string problem;
  std::vector<double> b;  // ascending powers of z^-1
  std::vector<double> a;  // ascending powers of z^-1, a[0] = 1
  std::vector<Root> zeros;  // roots in z, each distinct root once
  std::vector<Root> poles;
  bool stable = true;  // every pole strictly inside the unit circle
  double largestPoleRadius = 0.0;
  double dcGain = 0.0;  // H(1); infinite or NaN where the denominator vanishes
  double nyquistGain = 0.0;  // H(-1)
};

// Roots closer than this, relative to their size (at least 1), count as one multiple root:
// a computed root of multiplicity m spreads by about the m-th root of the rounding error.
constexpr double kRootTolerance = 1e-3;

// The roots of the polynomials already solved, by their ascending coefficients: many
// functions of one netlist share a denominator.
using RootMemo = std::map<std::vector<double>, std::vector<Root>>;

// The function must hold no symbols. With memo, a polynomial solved before is not solved
// again; without withZeros the zeros are left empty (the solving costs most of the time).
NumericResults ComputeNumericResults(const TransferFunction& function, RootMemo* memo = nullptr,
                                     bool withZeros = true);

// The filter as scipy.signal holds it: the zeros, poles and gain in z (every root listed
// singly, as tf2zpk lists them) and the second-order sections paired and ordered as zpk2sos
// does. A delay of d samples (b beginning with d zeros), which zpk2sos would lose, is d more
// poles at 0 and sections of z^-2 (and z^-1) after those of z^d H(z).
struct ScipyForm {
  common::ZerosPolesGain zpk;
  std::vector<common::Section> sections;
  std::string problem;  // why there are no sections, else empty
};

// From b and a in ascending powers of z^-1, a[0] = 1.
ScipyForm ToScipyForm(const std::vector<double>& b, const std::vector<double>& a);

// The section as a row of scipy's sos: b0 b1 b2 a0 a1 a2.
std::vector<double> SosRow(const common::Section& s);

// H(e^{j omega}) from ascending coefficient vectors.
std::complex<double> FrequencyResponse(const std::vector<double>& b, const std::vector<double>& a,
                                       double omega);

// The roots of c[0] + c[1] x + ... + c[n] x^n, each distinct one once.
std::vector<Root> PolynomialRoots(std::vector<double> ascending);

}  // namespace korvel
