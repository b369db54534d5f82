#pragma once
// A set of matrix columns as bits, the key of a minor in the memo of the expansion.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvel {

class ColumnSet {
 public:
  explicit ColumnSet(int columns) : bits((columns + 63) / 64, 0) {}

  bool Has(int column) const { return (bits[Word(column)] >> Bit(column)) & 1u; }
  ColumnSet With(int column) const {
    ColumnSet result = *this;
    result.bits[Word(column)] |= std::uint64_t{1} << Bit(column);
    return result;
  }
  // How many columns below this one (1-based) are in the set.
  int CountBelow(int column) const {
    int count = 0;
    for (std::size_t w = 0; w < Word(column); ++w) count += std::popcount(bits[w]);
    const std::uint64_t below = (std::uint64_t{1} << Bit(column)) - 1;
    return count + std::popcount(bits[Word(column)] & below);
  }

  ColumnSet Without(int column) const {
    ColumnSet result = *this;
    result.bits[Word(column)] &= ~(std::uint64_t{1} << Bit(column));
    return result;
  }
  void Add(int column) { bits[Word(column)] |= std::uint64_t{1} << Bit(column); }
  // True when every column of other is in this set.
  bool Contains(const ColumnSet& other) const {
    for (std::size_t w = 0; w < bits.size(); ++w) {
      if ((other.bits[w] & ~bits[w]) != 0) return false;
    }
    return true;
  }

  friend bool operator==(const ColumnSet&, const ColumnSet&) = default;

  struct Hasher {
    std::size_t operator()(const ColumnSet& set) const {
      std::uint64_t hash = 0x9E3779B97F4A7C15ull;
      for (const std::uint64_t word : set.bits) {
        hash ^= word + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
      }
      return static_cast<std::size_t>(hash);
    }
  };

 private:
  static std::size_t Word(int column) { return static_cast<std::size_t>(column - 1) / 64; }
  static int Bit(int column) { return (column - 1) % 64; }

  std::vector<std::uint64_t> bits;
};

}  // namespace korvel
