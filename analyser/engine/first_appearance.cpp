/*
 * Walks the permutation products row by row from the last row down to row 1, carrying the partial
 * keys of the rows already fixed, and notes each full key the first time row 1 completes it.
 * Before going down a level it combines the partial keys with the memoised keys of the remaining
 * columns and looks for one not yet seen. Coefficients play no part, so a key whose values cancel
 * still gets its place. All work draws on one budget; once that is exceeded, the loops wind down
 * and the result is nullopt.
 */
#include "analyser/engine/first_appearance.h"

#include <utility>

#include "analyser/engine/exchange_sequence.h"

namespace korvel {
namespace {

class AppearanceWalk {
 public:
  AppearanceWalk(const MinorEntries& entries, AppearanceLimits limits)
      : entries(entries), limits(limits), size(entries.Size()), perm(size + 1) {}

  std::optional<std::vector<WordHash>> Run() {
    for (int k = 1; k <= size; ++k) perm[k] = k;
    // With size 0 nothing is walked and the order comes back empty, which is distinct from
    // nullopt.
    if (size > 0) Permute(size, {WordHash{}});
    if (over) return std::nullopt;
    return std::move(order);
  }

 private:
  // Subtracting keeps the test from overflowing, since spent never passes the limit. With limit 10
  // and 7 spent, a request for 4 exceeds the 3 left: over is set, spent stays 7, and each later
  // call returns false.
  bool Spend(std::uint64_t steps) {
    if (steps > limits.steps - spent) over = true;
    spent += over ? 0 : steps;
    return !over;
  }

  // The partial keys of the rows fixed so far extended by the entry of row m, in the order
  // the walk multiplies them out (earlier partial keys first), each once.
  std::vector<WordHash> Extended(const std::vector<WordHash>& partials, int m) {
    std::vector<WordHash> extended;
    std::unordered_set<WordHash, WordHashHasher> present;
    const auto factors = entries.At(m, perm[m]);
    Spend(partials.size() * factors.size());
    for (const WordHash& partial : partials) {
      for (const Factor& factor : factors) {
        const WordHash key = partial + factor.hash;
        if (present.insert(key).second) extended.push_back(key);
      }
    }
    return extended;
  }

  // Keys of the single products of rows 1 .. |columns| over these columns.
  const std::vector<WordHash>& Reach(const ColumnSet& columns, int rows) {
    static const std::vector<WordHash> kUnit = {WordHash{}};
    if (rows == 0) return kUnit;
    const auto found = reach.find(columns);
    if (found != reach.end()) return found->second;
    std::vector<WordHash> keys;
    std::unordered_set<WordHash, WordHashHasher> present;
    for (const int column : entries.ColumnsOf(rows)) {
      if (!columns.Has(column) || over) continue;
      // This reference outlives the insertions made deeper down, because unordered_map keeps its
      // elements in place when it rehashes.
      const std::vector<WordHash>& rest = Reach(columns.Without(column), rows - 1);
      const auto factors = entries.At(rows, column);
      if (!Spend(rest.size() * factors.size())) break;
      for (const Factor& factor : factors) {
        for (const WordHash& key : rest) {
          // The order of these keys is immaterial, as AnyUnseen only tests membership.
          if (present.insert(key + factor.hash).second) keys.push_back(key + factor.hash);
        }
      }
    }
    kept += keys.size();
    if (kept > limits.keptKeys) over = true;
    return reach.emplace(columns, std::move(keys)).first->second;
  }

  bool AnyUnseen(const std::vector<WordHash>& partials, int rows) {
    ColumnSet columns(size);
    for (int k = 1; k <= rows; ++k) columns.Add(perm[k]);
    const std::vector<WordHash>& keys = Reach(columns, rows);
    if (!Spend(partials.size() * keys.size())) return false;
    for (const WordHash& partial : partials) {
      for (const WordHash& key : keys) {
        if (!seen.contains(partial + key)) return true;
      }
    }
    return false;
  }

  // The walk's exchange sequence; a block passed over leaves perm as the whole block would.
  void Permute(int m, const std::vector<WordHash>& partials) {
    if (m == 1) {
      if (!entries.NonZero(1, perm[1])) return;
      for (const WordHash& key : Extended(partials, 1)) {
        if (seen.insert(key).second) order.push_back(key);
      }
      return;
    }
    for (int i = 1; i <= m && !over; ++i) {
      bool entered = false;
      if (entries.NonZero(m, perm[m])) {
        const std::vector<WordHash> extended = Extended(partials, m);
        if (AnyUnseen(extended, m - 1)) {
          Permute(m - 1, extended);
          entered = true;
        }
      }
      // Later exchanges go by position, so a skipped block must still move perm: for m = 3 it
      // swaps perm[1] and perm[2]. At m = 2 the block is one product and moves nothing.
      if (!entered && m > 2) PassOverBlock(perm, m);
      ExchangeAfterBlock(perm, i, m);
    }
  }

  const MinorEntries& entries;
  AppearanceLimits limits;
  int size;
  std::vector<int> perm;
  std::uint64_t spent = 0;
  std::size_t kept = 0;
  bool over = false;
  std::unordered_map<ColumnSet, std::vector<WordHash>, ColumnSet::Hasher> reach;
  std::unordered_set<WordHash, WordHashHasher> seen;
  std::vector<WordHash> order;
};

}  // namespace

std::optional<std::vector<WordHash>> FirstAppearanceOrder(const MinorEntries& entries,
                                                          AppearanceLimits limits) {
  return AppearanceWalk(entries, limits).Run();
}

}  // namespace korvel
