#include "analyser/engine/permutation_walk.h"

#include <algorithm>
#include <utility>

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

// The original tests every row once a permutation is complete and, finding the highest zero
// row s, leaves the block below level s at its first product. Here rows above m are known to
// be non-zero, so when row m is zero the block below is never entered; what the original does
// on leaving it (one sign change for s of 1 or 2, else a reordering of perm[1 .. m-1] that
// keeps the sign) is done at once, perm being unchanged on the way down to the bottom level.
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
    if (entries.NonZero(m, perm[m])) {
      Permute(m - 1);
    } else if (m == 2) {
      productSign = -productSign;  // one product was skipped
    } else if ((m - 1) % 2 == 1) {
      std::swap(perm[m - 2], perm[m - 1]);
    } else {
      for (int k = m - 1; k >= 2; --k) std::swap(perm[k], perm[k - 1]);
    }
    if (i < m) {
      int j = m - 1;
      if (m % 2 == 0 && m > 2) j = i < m - 1 ? i : m - 2;
      std::swap(perm[j], perm[m]);
    }
  }
}

void PermutationWalk::AddProduct() {
  sink.CountProduct(mode);
  if (sink.StopRequested()) {
    status = ExpansionStatus::kStopped;
    return;
  }
  ExpandProduct(size, productSign, WordHash{});
}

// The original multiplies sign by the signs of the terms first and then by the coefficients
// in prefix order; a sign change is exact, so carrying both along gives the same value.
void PermutationWalk::ExpandProduct(int level, double value, WordHash hash) {
  if (level == 0) {
    if (stepsLeft-- == 0) {
      status = ExpansionStatus::kOverBudget;
      return;
    }
    if (!terms->Collect(hash, value, [this] { return SpellKey(); })) {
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
