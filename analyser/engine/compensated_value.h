#pragma once
// A real carried as a sum of two doubles, the second holding the rounding error of the first,
// so that long sums of products lose (nearly) nothing to rounding: exact transformations of
// a sum and a product into their rounded value and its error.
#include <cmath>

namespace korvel {

struct CompensatedValue {
  double high = 0.0;
  double low = 0.0;

  double Value() const { return high + low; }
};

inline CompensatedValue Normalised(double high, double low) {
  const double sum = high + low;
  return {sum, low - (sum - high)};
}

inline CompensatedValue operator+(const CompensatedValue& a, const CompensatedValue& b) {
  const double sum = a.high + b.high;
  const double virtualB = sum - a.high;
  const double error = (a.high - (sum - virtualB)) + (b.high - virtualB);
  return Normalised(sum, error + a.low + b.low);
}

inline CompensatedValue operator*(const CompensatedValue& a, double b) {
  const double product = a.high * b;
  const double error = std::fma(a.high, b, -product);
  return Normalised(product, error + a.low * b);
}

}  // namespace korvel
