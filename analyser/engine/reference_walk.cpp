/*
 * Expands the determinant of a matrix, or of one of its minors, into signed single products for
 * the term builder. ExpandCofactor moves the dropped row and column to the edge, parses the
 * entries once and starts the recursion in Permute. At each leaf FindZeroRow either records a zero
 * in stopRow, which tells the outer levels how much to skip, or leaves it 0 so that AddProduct
 * multiplies the factors out. A failed AddTerm sets overflow, which ends every level.
 */
#include "analyser/engine/reference_walk.h"

#include <charconv>
#include <span>
#include <utility>

#include "analyser/engine/exchange_sequence.h"

namespace korvel {

// With "+0 -5 " it returns "0 " with sign +1.0 and leaves "-5 " in sum. Empty input gives an empty
// term with sign -1.0.
SumTerm NextTerm(std::string_view& sum) {
  SumTerm result;
  result.sign = !sum.empty() && sum[0] == '+' ? 1.0 : -1.0;
  if (!sum.empty()) sum.remove_prefix(1);
  const std::size_t next = sum.find_first_of("+-");
  result.term = sum.substr(0, next);
  sum = next == std::string_view::npos ? std::string_view() : sum.substr(next);
  return result;
}

std::vector<Reference> ParseEntry(std::string_view text) {
  const std::size_t open = text.find('(');
  if (open != std::string_view::npos) {
    const std::size_t close = text.find(')', open);
    text = text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
  }
  std::vector<Reference> references;
  // Each term ends in a blank, so a text without one holds no further term; from_chars stops at
  // that blank.
  while (text.find(' ') != std::string_view::npos) {
    const SumTerm term = NextTerm(text);
    Reference reference;
    reference.sign = term.sign;
    std::from_chars(term.term.data(), term.term.data() + term.term.size(), reference.branch);
    references.push_back(reference);
  }
  return references;
}

bool Expansion::ExpandCofactor(int p, int q, double sign) {
  const int n = matrix.size;
  const bool minor = p != 0 && q != 0;
  size = minor ? n - 1 : n;
  if (minor) {
    // Neighbour swaps carry row p to the end and keep the others in order: p = 1, n = 3 turns rows
    // 1, 2, 3 into 2, 3, 1.
    for (int r = p; r <= n - 1; ++r) SwapRows(r);
    for (int k = q; k <= n - 1; ++k) SwapColumns(k);
  }
  references.assign(static_cast<std::size_t>(size) * size, {});
  for (int r = 1; r <= size; ++r) {
    for (int c = 1; c <= size; ++c) {
      references[(r - 1) * size + c - 1] = ParseEntry(matrix.At(r, c).text);
    }
  }
  perm.assign(size + 1, 0);
  factorSlots.assign(size + 1, nullptr);
  prefix.assign(size, 0);
  for (int k = 1; k <= size; ++k) perm[k] = k;
  stopRow = 0;
  productSign = sign;
  overflow = false;
  if (minor && size == 0) {
    // The minor of a one-node matrix is empty; its determinant is 1.
    sink.CountProduct(mode);
    overflow = !builder.AddTerm(table, {}, 1.0, productSign);
  } else {
    Permute(size);
  }
  if (minor) {
    // Undone in the reverse order, and only after the walk, because FindZeroRow reads the moved
    // matrix.
    for (int k = n - 1; k >= q; --k) SwapColumns(k);
    for (int r = n - 1; r >= p; --r) SwapRows(r);
  }
  return !overflow;
}

void Expansion::SwapRows(int r) {
  for (int c = 1; c <= matrix.size; ++c) std::swap(matrix.At(r, c), matrix.At(r + 1, c));
}

void Expansion::SwapColumns(int k) {
  for (int r = 1; r <= matrix.size; ++r) std::swap(matrix.At(r, k), matrix.At(r, k + 1));
}

void Expansion::Permute(int m) {
  if (m == 1) {
    FindZeroRow();
    if (stopRow == 0) {
      AddProduct();
      productSign = -productSign;
    }
    return;
  }
  for (int i = 1; i <= m && !overflow; ++i) {
    Permute(m - 1);
    // With a zero in row 3 at size 3, level 2 sees 3 > 2 and returns at once, and level 3 passes
    // over 2! = 2 products.
    const int s = stopRow;
    if (s == 1 || s == 2) {
      stopRow = 0;
      productSign = -productSign;  // one product was skipped
    } else if (s > m) {
      return;  // the zero stays in place for this whole block
    } else if (s >= 3) {
      // The skipped rest of the block holds an even number of products: the sign stays.
      stopRow = 0;
      PassOverBlock(perm, m);
    }
    ExchangeAfterBlock(perm, i, m);
  }
}

void Expansion::FindZeroRow() {
  // Searching from the last row finds the zero that stays in place longest, so the largest block
  // is skipped.
  for (int k = size; k >= 1; --k) {
    if (!matrix.At(k, perm[k]).nonZero) {
      stopRow = k;
      return;
    }
  }
}

void Expansion::AddProduct() {
  sink.CountProduct(mode);
  for (int k = 1; k <= size; ++k) factorSlots[k] = &references[(k - 1) * size + perm[k] - 1];
  ExpandProduct(size, 1.0);
}

void Expansion::ExpandProduct(int level, double x) {
  if (level == 0) {
    overflow = overflow || !builder.AddTerm(table, std::span<const int>(prefix.data(), size), x,
                                            productSign);
    return;
  }
  for (const Reference& reference : *factorSlots[level]) {
    if (overflow) return;
    prefix[size - level] = reference.branch;
    ExpandProduct(level - 1, x * reference.sign);
  }
}

}  // namespace korvel
