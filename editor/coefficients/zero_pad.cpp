/*
 * Writes a signed number with its digits padded by leading zeros.
 */
#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {

std::string ZeroPad(long long n, int width) {
  // Negated as unsigned, because -n would overflow for the lowest long long.
  const unsigned long long magnitude =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  std::string digits = std::to_string(magnitude);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

}  // namespace pellan
