#pragma once
// A set of matrix columns as bits, the key of a minor in the memo of the expansion.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvel {

class ColumnSet {
 public:
  explicit ColumnSet(int columns) : words((columns + 63) / 64) {
    if (words > kInlineWords) large.assign(words, 0);
  }

  bool Has(int column) const { return (Bits()[Word(column)] >> Bit(column)) & 1u; }
  ColumnSet With(int column) const {
    ColumnSet result = *this;
    result.Bits()[Word(column)] |= std::uint64_t{1} << Bit(column);
    return result;
  }
  // How many columns below this one (1-based) are in the set.
  int CountBelow(int column) const {
    const std::uint64_t* bits = Bits();
    int count = 0;
    for (std::size_t w = 0; w < Word(column); ++w) count += std::popcount(bits[w]);
    const std::uint64_t below = (std::uint64_t{1} << Bit(column)) - 1;
    return count + std::popcount(bits[Word(column)] & below);
  }

  ColumnSet Without(int column) const {
    ColumnSet result = *this;
    result.Bits()[Word(column)] &= ~(std::uint64_t{1} << Bit(column));
    return result;
  }
  void Add(int column) { Bits()[Word(column)] |= std::uint64_t{1} << Bit(column); }
  // True when every column of other is in this set.
  bool Contains(const ColumnSet& other) const {
    const std::uint64_t* bits = Bits();
    const std::uint64_t* others = other.Bits();
    for (std::size_t w = 0; w < words; ++w) {
      if ((others[w] & ~bits[w]) != 0) return false;
    }
    return true;
  }

  friend bool operator==(const ColumnSet& a, const ColumnSet& b) {
    return a.words == b.words && std::equal(a.Bits(), a.Bits() + a.words, b.Bits());
  }

  struct Hasher {
    std::size_t operator()(const ColumnSet& set) const {
      std::uint64_t hash = 0x9E3779B97F4A7C15ull;
      const std::uint64_t* bits = set.Bits();
      for (std::size_t w = 0; w < set.words; ++w) {
        hash ^= bits[w] + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
      }
      return static_cast<std::size_t>(hash);
    }
  };

 private:
  // Up to 128 columns are kept in place (no allocation for a key of the memo); more beside.
  static constexpr std::size_t kInlineWords = 2;

  static std::size_t Word(int column) { return static_cast<std::size_t>(column - 1) / 64; }
  static int Bit(int column) { return (column - 1) % 64; }
  std::uint64_t* Bits() { return words > kInlineWords ? large.data() : small; }
  const std::uint64_t* Bits() const { return words > kInlineWords ? large.data() : small; }

  std::size_t words;
  std::uint64_t small[kInlineWords] = {0, 0};
  std::vector<std::uint64_t> large;
};

}  // namespace korvel
