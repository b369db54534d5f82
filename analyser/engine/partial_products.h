#pragma once
// The products of the rows fixed so far in the walk, one for every choice of a factor in each
// of those rows, in the order the expansion meets them, each with the value the expansion
// computes for it. Products with equal word hashes share a key class, so that the key of a
// longer product is found once for each class and factor rather than once for each product;
// values are never merged, so every single product keeps its own rounding.
#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "analyser/engine/minor_entries.h"
#include "analyser/engine/word_hash.h"

namespace korvel {

struct PartialProduct {
  double value = 1.0;  // of the factors alone: the permutation's sign comes last
  int keyClass = 0;
};

// How a key class was first reached: a class of the level above and one of this level's
// factors. Every product of the class has the same words, so this one spells them all.
struct ClassOrigin {
  int parentClass = 0;
  int factor = 0;
};

class PartialLevel {
 public:
  // The empty product, value 1.0.
  void Start();
  // Every product of the parent level times each of these factors, parent by parent. Returns
  // false, leaving the level unusable, when that would be more than limit products.
  bool Extend(const PartialLevel& parent, std::span<const Factor> factors, std::size_t limit);

  const std::vector<PartialProduct>& Products() const { return products; }
  const std::vector<WordHash>& ClassHashes() const { return classHashes; }
  const std::vector<ClassOrigin>& ClassOrigins() const { return classOrigins; }
  std::span<const Factor> Factors() const { return factors; }

 private:
  int ClassOf(const WordHash& hash, ClassOrigin origin);

  std::span<const Factor> factors;
  std::vector<PartialProduct> products;
  std::vector<WordHash> classHashes;
  std::vector<ClassOrigin> classOrigins;
  std::unordered_map<WordHash, int, WordHashHasher> classOfHash;  // once there are many classes
  std::vector<int> transitions;  // parent class * factors + factor -> class
};

}  // namespace korvel
