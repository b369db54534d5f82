#include "analyser/engine/permutation_walk.h"

#include <algorithm>
#include <utility>

#include "analyser/engine/exchange_sequence.h"

namespace korvel {
ExpansionStatus PermutationWalk::Expand(double sign, TermTable& table, std::uint64_t stepBudget) {
  stepsLeft = stepBudget;
  HashedTermTable collected(table.TermLimit());
  terms = &collected;
  status = ExpansionStatus::kDone;
  size = entries.Size();
  productSign = sign;
  perm.assign(size + 1, 0);
  for (int k = 1; k <= size; ++k) perm[k] = k;
  prefix.assign(size, 0);
  levels.resize(size + 2);
  levels[size + 1].Start();
  validFrom = size + 1;
  if (entries.IsMinor() && size == 0) {
    // The minor of a one-node matrix is empty; its determinant is 1.
    sink.CountProduct(mode);
    if (!collected.Collect(WordHash{}, productSign, [] { return std::string(); })) {
      status = ExpansionStatus::kTooManyTerms;
    }
  } else if (size > 0) {
    Permute(size);
  }
  anyFreed = collected.AnyFreed();
  if (status == ExpansionStatus::kOverBudget) {
    table.Clear();
  } else {
    table.Assign(collected.TakeSlots());
  }
  return status;
}

// The reference walk tests every row once a permutation is complete and, finding the highest
// zero row s, leaves the block below level s at its first product. Here rows above m are known
// to be non-zero, so when row m is zero the block below is never entered; what the reference
// does on leaving it (one sign change for s of 1 or 2, else a reordering of perm[1 .. m-1] that
// keeps the sign) is done at once, perm being unchanged on the way down to the bottom level.
// A block that holds no product at all is passed over the same way: walking it would only
// have led perm through it to the same end.
void PermutationWalk::Permute(int m) {
  if (m == 1) {
    if (entries.NonZero(1, perm[1])) AddProduct();
    productSign = -productSign;
    return;
  }
  for (int i = 1; i <= m && status == ExpansionStatus::kDone; ++i) {
    if (stepsLeft-- == 0) {
      status = ExpansionStatus::kOverBudget;
      return;
    }
    // A long stretch of zero blocks finds no product, so the walk asks now and then itself.
    if ((stepsLeft & 0xFFF) == 0 && sink.StopRequested()) {
      status = ExpansionStatus::kStopped;
      return;
    }
    if (entries.NonZero(m, perm[m]) &&
        (m - 1 < kTestedRows || blocks.AnyProduct(perm, m - 1))) {
      validFrom = std::max(validFrom, m + 1);
      Permute(m - 1);
    } else if (m == 2) {
      productSign = -productSign;  // one product was skipped
    } else {
      PassOverBlock(perm, m);
    }
    ExchangeAfterBlock(perm, i, m);
  }
}

void PermutationWalk::AddProduct() {
  sink.CountProduct(mode);
  if (sink.StopRequested()) {
    status = ExpansionStatus::kStopped;
    return;
  }
  // Where a permutation has many single products, its last rows are multiplied out per product
  // of the level above them rather than kept: the largest levels are then never filled.
  std::size_t singleProducts = levels[validFrom].Products().size();
  for (int row = validFrom - 1; row >= 1 && singleProducts < kManySingleProducts; --row) {
    singleProducts *= entries.At(row, perm[row]).size();
  }
  int tail = 1;
  std::size_t combinations = entries.At(1, perm[1]).size();
  while (singleProducts >= kManySingleProducts && tail < kMaxTailRows && tail < size) {
    const std::size_t k = entries.At(tail + 1, perm[tail + 1]).size();
    if (combinations * k > kMaxTailCombinations) break;
    combinations *= k;
    ++tail;
  }
  // Only a row that leads to a product is multiplied out; most of the sequence finds none.
  while (validFrom > tail + 1 &&
         levels[validFrom - 1].Extend(levels[validFrom],
                                      entries.At(validFrom - 1, perm[validFrom - 1]), partialLimit)) {
    --validFrom;
  }
  if (validFrom <= tail + 1) {
    if (tail == 1) {
      CollectLastRow();
    } else {
      CollectTail(tail, combinations);
    }
    return;
  }
  const int top = validFrom;
  const PartialLevel& level = levels[top];
  for (std::size_t p = 0; p < level.Products().size(); ++p) {
    if (status != ExpansionStatus::kDone) return;
    const PartialProduct& product = level.Products()[p];
    FillPrefix(top, product.keyClass);
    ExpandProduct(top - 1, product.value, level.ClassHashes()[product.keyClass]);
  }
}

// The reference walk multiplies sign by the signs of the terms first and then by the
// coefficients in prefix order. A change of sign is exact, so a product carried from 1.0 and
// given the permutation's sign at the end has the same value, and so has one that carries the
// signs of the terms along with the coefficients.
void PermutationWalk::CollectLastRow() {
  const PartialLevel& level = levels[2];
  const std::span<const Factor> factors = entries.At(1, perm[1]);
  const std::size_t k = factors.size();
  keyIds.resize(level.ClassHashes().size() * k);
  for (std::size_t c = 0; c < level.ClassHashes().size(); ++c) {
    for (std::size_t f = 0; f < k; ++f) {
      keyIds[c * k + f] = terms->KeyId(level.ClassHashes()[c] + factors[f].hash);
    }
  }
  for (std::size_t p = 0; p < level.Products().size(); ++p) {
    const PartialProduct& product = level.Products()[p];
    for (std::size_t f = 0; f < k; ++f) {
      if (stepsLeft-- == 0) {
        status = ExpansionStatus::kOverBudget;
        return;
      }
      double value = product.value * factors[f].sign;
      if (factors[f].coefficient != 0.0) value *= factors[f].coefficient;
      const auto spell = [&] {
        FillPrefix(2, product.keyClass);
        prefix[size - 1] = factors[f].branch;
        return SpellKey();
      };
      if (!terms->CollectKey(keyIds[product.keyClass * k + f], productSign * value, spell)) {
        status = ExpansionStatus::kTooManyTerms;
        return;
      }
    }
  }
}

// Rows tail .. 1 for every product of levels[tail + 1], each key found once per class and
// choice of factors, the values as in CollectLastRow.
void PermutationWalk::CollectTail(int tail, std::size_t combinations) {
  // For every choice of a factor in rows tail .. 1 (row tail's choice the slowest): its words,
  // and what multiplies the value, row by row. A sign times a coefficient is the same factor
  // as the two one after the other, a change of sign being exact; a factor of exactly 1.0
  // changes nothing and is left out.
  tailHashes.assign(1, WordHash{});
  tailMultipliers.clear();
  tailMultiplierEnds.assign(1, 0);
  for (int row = tail; row >= 1; --row) {
    const std::span<const Factor> factors = entries.At(row, perm[row]);
    longerHashes.clear();
    longerMultipliers.clear();
    longerMultiplierEnds.clear();
    for (std::size_t t = 0; t < tailHashes.size(); ++t) {
      for (const Factor& factor : factors) {
        longerHashes.push_back(tailHashes[t] + factor.hash);
        const std::size_t begin = t == 0 ? 0 : tailMultiplierEnds[t - 1];
        longerMultipliers.insert(longerMultipliers.end(), tailMultipliers.begin() + begin,
                                 tailMultipliers.begin() + tailMultiplierEnds[t]);
        const double multiplier =
            factor.coefficient != 0.0 ? factor.sign * factor.coefficient : factor.sign;
        if (multiplier != 1.0) longerMultipliers.push_back(multiplier);
        longerMultiplierEnds.push_back(longerMultipliers.size());
      }
    }
    tailHashes.swap(longerHashes);
    tailMultipliers.swap(longerMultipliers);
    tailMultiplierEnds.swap(longerMultiplierEnds);
  }
  const PartialLevel& level = levels[tail + 1];
  keyIds.resize(level.ClassHashes().size() * combinations);
  for (std::size_t c = 0; c < level.ClassHashes().size(); ++c) {
    for (std::size_t t = 0; t < combinations; ++t) {
      keyIds[c * combinations + t] = terms->KeyId(level.ClassHashes()[c] + tailHashes[t]);
    }
  }
  for (const PartialProduct& product : level.Products()) {
    const int* ids = &keyIds[product.keyClass * combinations];
    std::size_t begin = 0;
    for (std::size_t t = 0; t < combinations; ++t) {
      if (stepsLeft-- == 0) {
        status = ExpansionStatus::kOverBudget;
        return;
      }
      double value = product.value;
      const std::size_t end = tailMultiplierEnds[t];
      for (std::size_t m = begin; m < end; ++m) value *= tailMultipliers[m];
      begin = end;
      const auto spell = [&] {
        FillPrefix(tail + 1, product.keyClass);
        std::size_t choice = t;
        for (int row = 1; row <= tail; ++row) {
          const std::span<const Factor> factors = entries.At(row, perm[row]);
          prefix[size - row] = factors[choice % factors.size()].branch;
          choice /= factors.size();
        }
        return SpellKey();
      };
      if (!terms->CollectKey(ids[t], productSign * value, spell)) {
        status = ExpansionStatus::kTooManyTerms;
        return;
      }
    }
  }
}

void PermutationWalk::ExpandProduct(int level, double value, WordHash hash) {
  if (level == 0) {
    if (stepsLeft-- == 0) {
      status = ExpansionStatus::kOverBudget;
      return;
    }
    if (!terms->Collect(hash, productSign * value, [this] { return SpellKey(); })) {
      status = ExpansionStatus::kTooManyTerms;
    }
    return;
  }
  for (const Factor& factor : entries.At(level, perm[level])) {
    if (status != ExpansionStatus::kDone) return;
    prefix[size - level] = factor.branch;
    double next = value * factor.sign;
    if (factor.coefficient != 0.0) next *= factor.coefficient;
    ExpandProduct(level - 1, next, hash + factor.hash);
  }
}

// The record numbers of rows Size() .. level of a product of this key class of levels[level].
void PermutationWalk::FillPrefix(int level, int keyClass) {
  for (int m = level; m <= size; ++m) {
    const ClassOrigin& origin = levels[m].ClassOrigins()[keyClass];
    prefix[size - m] = levels[m].Factors()[origin.factor].branch;
    keyClass = origin.parentClass;
  }
}

std::string PermutationWalk::SpellKey() {
  keyWords.clear();
  for (const int branch : prefix) {
    const std::vector<int>& words = builder.WordsOf(branch);
    keyWords.insert(keyWords.end(), words.begin(), words.end());
  }
  std::sort(keyWords.begin(), keyWords.end());
  std::string key;
  for (const int word : keyWords) key += builder.Word(word);
  return key;
}

}  // namespace korvel
