#pragma once
// Two's complement words of W bits with F fraction bits: rounding a wider value to the word's
// fraction bits and bringing it into the word's range.
#include <cstdint>

namespace korvel {

using Wide = __int128;

enum class Rounding { kNearest, kTruncate, kConvergent };
enum class Overflow { kWrap, kSaturate };
enum class QuantiseAt { kProducts, kSums };

// "nearest", "truncate" or "convergent", as --round takes them.
inline const char* RoundingName(Rounding rounding) {
  switch (rounding) {
    case Rounding::kNearest:
      return "nearest";
    case Rounding::kTruncate:
      return "truncate";
    case Rounding::kConvergent:
      return "convergent";
  }
  return "";
}

struct FixedFormat {
  int wordBits = 16;         // W, 2 .. 64
  int fractionBits = 15;     // F, 0 .. W - 1
  int coefficientBits = 15;  // fraction bits of the coefficients, 0 .. 62
  Rounding rounding = Rounding::kNearest;
  Overflow overflow = Overflow::kSaturate;
  QuantiseAt quantiseAt = QuantiseAt::kProducts;
};

// value / 2^shift to a whole number: nearest with halves away from zero, truncate toward zero
// (magnitude truncation), convergent with halves to the even neighbour.
inline Wide RoundShift(Wide value, int shift, Rounding rounding) {
  if (shift == 0) return value;
  const Wide unit = Wide(1) << shift;
  const Wide half = unit >> 1;
  const bool negative = value < 0;
  const Wide magnitude = negative ? -value : value;
  Wide whole = magnitude >> shift;
  const Wide rest = magnitude - (whole << shift);
  switch (rounding) {
    case Rounding::kNearest:
      if (rest >= half) ++whole;
      break;
    case Rounding::kTruncate:
      break;
    case Rounding::kConvergent:
      if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
      break;
  }
  return negative ? -whole : whole;
}

// The value in a word of bits bits; overflowed is set when it did not fit.
inline std::int64_t IntoWord(Wide value, int bits, Overflow overflow, bool& overflowed) {
  const Wide largest = (Wide(1) << (bits - 1)) - 1;
  const Wide smallest = -largest - 1;
  if (value >= smallest && value <= largest) return static_cast<std::int64_t>(value);
  overflowed = true;
  if (overflow == Overflow::kSaturate) {
    return static_cast<std::int64_t>(value > largest ? largest : smallest);
  }
  using Unsigned = unsigned __int128;
  const Unsigned mask = (Unsigned(1) << bits) - 1;
  Unsigned low = static_cast<Unsigned>(value) & mask;
  if ((low >> (bits - 1)) != 0) low |= ~mask;  // the sign bit spreads upwards
  return static_cast<std::int64_t>(static_cast<Wide>(low));
}

}  // namespace korvel
