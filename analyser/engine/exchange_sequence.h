#pragma once
// The two moves of the exchange sequence over perm[1 .. m], the one definition used by the
// reference walk, the permutation walk and the searches along the walk's sequence.
#include <utility>
#include <vector>

namespace korvel {

// Leaves perm[1 .. m-1] as the walk through the whole block below level m would have left it
// (for m above 2; such a block holds an even number of products, so the sign stays).
inline void PassOverBlock(std::vector<int>& perm, int m) {
  if ((m - 1) % 2 == 1) {
    std::swap(perm[m - 2], perm[m - 1]);
  } else {
    for (int k = m - 1; k >= 2; --k) std::swap(perm[k], perm[k - 1]);
  }
}

// Undoes PassOverBlock(perm, m), for a search that goes through the sequence backwards.
inline void UndoPassOverBlock(std::vector<int>& perm, int m) {
  if ((m - 1) % 2 == 1) {
    std::swap(perm[m - 2], perm[m - 1]);
  } else {
    for (int k = 2; k <= m - 1; ++k) std::swap(perm[k], perm[k - 1]);
  }
}

// The exchange after the i-th block of level m: one swap, which undoes itself.
inline void ExchangeAfterBlock(std::vector<int>& perm, int i, int m) {
  if (i < m) {
    int j = m - 1;
    if (m % 2 == 0 && m > 2) j = i < m - 1 ? i : m - 2;
    std::swap(perm[j], perm[m]);
  }
}

}  // namespace korvel
