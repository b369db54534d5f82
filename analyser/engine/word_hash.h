#pragma once
// A hash of a multiset of words that is the sum of the hashes of its words, so that a product's
// key hash grows by one addition per factor and does not depend on the order of the factors.
// Two independent 64-bit sums make a clash of two different keys practically impossible.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>

namespace korvel {

struct WordHash {
  std::uint64_t first = 0;
  std::uint64_t second = 0;

  WordHash& operator+=(const WordHash& other) {
    first += other.first;
    second += other.second;
    return *this;
  }
  friend WordHash operator+(WordHash a, const WordHash& b) { return a += b; }
  friend auto operator<=>(const WordHash&, const WordHash&) = default;
};

struct WordHashHasher {
  std::size_t operator()(const WordHash& hash) const {
    return static_cast<std::size_t>(hash.first ^ (hash.second * 0x9E3779B97F4A7C15ull));
  }
};

// A fixed pseudo-random value per word rank, the same in every run.
WordHash HashOfWord(int rank);

// The sum over the words of a branch name.
WordHash HashOfWords(std::span<const int> ranks);

}  // namespace korvel
