#include "analyser/engine/word_hash.h"

namespace korvel {
namespace {

// The finaliser of the splitmix64 generator: a bijection that scatters consecutive inputs.
std::uint64_t Scatter(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

WordHash HashOfWord(int rank) {
  const auto r = static_cast<std::uint64_t>(rank);
  return {Scatter(2 * r), Scatter(2 * r + 1)};
}

WordHash HashOfWords(std::span<const int> ranks) {
  WordHash sum;
  for (const int rank : ranks) sum += HashOfWord(rank);
  return sum;
}

}  // namespace korvel
