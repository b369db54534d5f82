/*
 * Counts by expanding along the rows: each free column of a row contributes its entry's term count
 * times the count of the rows below. Results are kept per set of used columns, so column orders
 * that use the same set share one count. Passing a limit raises a flag that unwinds the recursion,
 * and the caller gets nullopt.
 */
#include "analyser/engine/product_count.h"

#include <unordered_map>

#include "analyser/engine/column_set.h"

namespace korvel {
namespace {

class Counter {
 public:
  Counter(const MinorEntries& entries, std::uint64_t cap, std::size_t maxMinors)
      : entries(entries), cap(cap), maxMinors(maxMinors) {}

  // Single products of rows row .. size over the columns not in used; sets over when the
  // count passes cap or the minors run out.
  std::uint64_t Count(int row, const ColumnSet& used) {
    if (row > entries.Size()) return 1;
    if (!used.Contains(entries.ClosedBefore(row))) return 0;
    // Each row above took one column, so the set's size fixes the row and the key can omit it.
    const auto found = memo.find(used);
    if (found != memo.end()) return found->second;
    if (memo.size() >= maxMinors) {
      over = true;
      return 0;
    }
    std::uint64_t total = 0;
    for (const int column : entries.ColumnsOf(row)) {
      if (used.Has(column)) continue;
      const std::uint64_t rest = Count(row + 1, used.With(column));
      if (over) return 0;
      const std::uint64_t terms = entries.At(row, column).size();
      // Division and subtraction keep this from wrapping: with cap 10 and rest 3, terms 4 exceeds
      // 10 / 3 = 3 and stops before 12 is formed.
      if (rest != 0 && (terms > cap / rest || total > cap - terms * rest)) {
        over = true;
        return 0;
      }
      total += terms * rest;
    }
    memo.emplace(used, total);
    return total;
  }

  bool Over() const { return over; }

 private:
  const MinorEntries& entries;
  std::uint64_t cap;
  std::size_t maxMinors;
  bool over = false;
  std::unordered_map<ColumnSet, std::uint64_t, ColumnSet::Hasher> memo;
};

}  // namespace

std::optional<std::uint64_t> CountSingleProducts(const MinorEntries& entries, std::uint64_t cap,
                                                 std::size_t maxMinors) {
  if (entries.Size() == 0) return entries.IsMinor() ? 1 : 0;
  Counter counter(entries, cap, maxMinors);
  const std::uint64_t count = counter.Count(1, ColumnSet(entries.Size()));
  if (counter.Over()) return std::nullopt;
  return count;
}

}  // namespace korvel
