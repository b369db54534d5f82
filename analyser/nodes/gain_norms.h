#pragma once
// The norms of a numeric transfer function b/a: l1 (the sum of |f[n]|), l2 and Linf (the peak
// of |F(e^jw)|), the bounds on a node's value that scaling the input is chosen by.
#include <map>
#include <utility>
#include <vector>

#include "analyser/output/numeric_results.h"

namespace korvel {

struct GainNorms {
  // Every pole that no zero cancels lies strictly inside the unit circle; the norms are
  // infinite when not.
  bool bounded = true;
  double l1 = 0.0;
  double l2 = 0.0;
  double linf = 0.0;
  double peakFrequency = 0.0;  // radians per sample where |F| is largest
};

// |A(e^jw)|^2 on the peak search's grid, by the grid's size and a: the functions of one
// netlist share their denominator, most of them.
using PeakGrids = std::map<std::pair<int, std::vector<double>>, std::vector<double>>;

// The numeric results must have no problem (b and a with a[0] = 1). With memo, a grid of the
// same size and a is not evaluated again.
GainNorms ComputeGainNorms(const NumericResults& numeric, PeakGrids* memo = nullptr);

}  // namespace korvel
