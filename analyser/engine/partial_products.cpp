/*
 * Builds the products of one more row from those of the level above, keeping each product's value
 * apart while sharing the work on keys. Start makes the level that a chain begins with, and Extend
 * derives each further level from its parent. ClassOf numbers the distinct word hashes of a level,
 * and a product carries just that number.
 */
#include "analyser/engine/partial_products.h"

#include <algorithm>

namespace korvel {
namespace {

// Up to this many classes a scan finds a hash faster than a map.
constexpr std::size_t kScannedClasses = 8;

}  // namespace

void PartialLevel::Start() {
  factors = {};
  products.assign(1, PartialProduct{});
  classHashes.assign(1, WordHash{});
  classOrigins.assign(1, ClassOrigin{});
  classOfHash.clear();
}

// The parent must be another level, since this one is emptied before the parent is read. The
// factors are viewed, not copied, so they must outlive the level.
bool PartialLevel::Extend(const PartialLevel& parent, std::span<const Factor> levelFactors,
                          std::size_t limit) {
  factors = levelFactors;
  products.clear();
  classHashes.clear();
  classOrigins.clear();
  // An empty map also tells ClassOf that it has not been built for this level.
  if (!classOfHash.empty()) classOfHash.clear();
  const std::size_t k = factors.size();
  if (parent.products.size() * k > limit) return false;
  if (k == 1) {
    // One factor adds the same words to every class: the classes stay apart, one to one.
    const Factor& factor = factors[0];
    for (std::size_t c = 0; c < parent.classHashes.size(); ++c) {
      classHashes.push_back(parent.classHashes[c] + factor.hash);
      classOrigins.push_back({static_cast<int>(c), 0});
    }
    products.resize(parent.products.size());
    for (std::size_t p = 0; p < products.size(); ++p) {
      double value = parent.products[p].value * factor.sign;
      if (factor.coefficient != 0.0) value *= factor.coefficient;
      products[p] = {value, parent.products[p].keyClass};
    }
    return true;
  }
  // Each class meets each factor once here, however many products share the class. With 3 factors,
  // parent class 2 and factor 1 use cell 2 * 3 + 1 = 7.
  transitions.resize(parent.classHashes.size() * k);
  for (std::size_t c = 0; c < parent.classHashes.size(); ++c) {
    for (std::size_t f = 0; f < k; ++f) {
      transitions[c * k + f] = ClassOf(parent.classHashes[c] + factors[f].hash,
                                       {static_cast<int>(c), static_cast<int>(f)});
    }
  }
  products.reserve(parent.products.size() * k);
  for (const PartialProduct& above : parent.products) {
    for (std::size_t f = 0; f < k; ++f) {
      double value = above.value * factors[f].sign;
      if (factors[f].coefficient != 0.0) value *= factors[f].coefficient;
      products.push_back({value, transitions[above.keyClass * k + f]});
    }
  }
  return true;
}

// A hash already known keeps its first origin; the new one is dropped.
int PartialLevel::ClassOf(const WordHash& hash, ClassOrigin origin) {
  if (classHashes.size() < kScannedClasses) {
    const auto found = std::find(classHashes.begin(), classHashes.end(), hash);
    if (found != classHashes.end()) return static_cast<int>(found - classHashes.begin());
  } else {
    // The first call that finds eight classes enters them all; from then on new classes go into
    // the map as they come.
    if (classOfHash.empty()) {
      for (std::size_t c = 0; c < classHashes.size(); ++c) {
        classOfHash.emplace(classHashes[c], static_cast<int>(c));
      }
    }
    // The number offered is the index that the push_back below will fill, so the ninth distinct
    // hash becomes class 8.
    const auto [found, inserted] =
        classOfHash.try_emplace(hash, static_cast<int>(classHashes.size()));
    if (!inserted) return found->second;
  }
  classHashes.push_back(hash);
  classOrigins.push_back(origin);
  return static_cast<int>(classHashes.size()) - 1;
}

}  // namespace korvel
