/*
 * Gives std::to_chars no format or precision, so it picks the digits itself, independent of the
 * locale: 0.1 gives "0.1".
 */
#include "analyser/output/shortest_number.h"

#include <array>
#include <charconv>

namespace korvel {

std::string ShortestNumber(double x) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
  (void)error;  // 64 characters hold every double
  return std::string(buffer.data(), end);
}

}  // namespace korvel
