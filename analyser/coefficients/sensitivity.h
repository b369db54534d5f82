#pragma once
// How H(z) answers a change of each coefficient symbol k: dH/dk as a fraction of polynomials
// and, with every symbol valued, the poles' and zeros' velocities dp/dk and the largest
// |d|H(e^jw)|/dk| over 0..pi.
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "analyser/coefficients/response_peak.h"
#include "analyser/output/numeric_results.h"
#include "analyser/terms/result_model.h"

namespace korvel {

struct RootMove {
  Root root;  // as the numeric results give it
  // dp/dk. Infinite parts: the copies of a multiple root split apart (as a root of the change).
  std::complex<double> perUnit;
  int staying = 0;  // copies of a multiple root that stay while the others move at perUnit
};

struct CoefficientSensitivity {
  std::string word;        // in the netlist's code page, with its blank ("B0 ")
  std::string name;        // as korvel prints it
  ResultModel derivative;  // dH/dk, its common factors taken out
  // With every symbol valued:
  double value = 0.0;
  std::vector<RootMove> zeros;
  std::vector<RootMove> poles;
  ResponsePeak largestSlope;  // max |d|H(e^jw)|/dk|
};

struct Sensitivities {
  std::vector<CoefficientSensitivity> coefficients;  // by word
  std::vector<std::string> unvalued;                 // symbols without value: no numeric parts
  std::string problem;  // why H(z) has no numeric results although valued (else empty)
  bool Numeric() const { return unvalued.empty() && problem.empty(); }
};

// values: by printed name, only names that H(z) holds.
Sensitivities ComputeSensitivities(const ResultModel& model,
                                   const std::map<std::string, double>& values);

// The largest |dp/dk| of the roots, infinite when one splits.
double LargestMove(const std::vector<RootMove>& moves);

// The coefficients' indices, the largest max |d|H|/dk| first.
std::vector<std::size_t> RankedByEffect(const Sensitivities& sensitivities);

}  // namespace korvel
