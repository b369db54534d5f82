#include "analyser/engine/first_appearance.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "analyser/engine/banded_blocks.h"
#include "analyser/engine/exchange_sequence.h"
#include "analyser/engine/hashed_term_table.h"

namespace korvel {
namespace {

// What both searches share: the permutation, the work spent and the keys each block reaches.
class SequenceSearch {
 protected:
  SequenceSearch(const MinorEntries& entries, const MinorEntries& banded, AppearanceLimits limits)
      : entries(entries),
        limits(limits),
        size(entries.Size()),
        perm(size + 1),
        blocks(entries, banded),
        reach(size + 1) {
    for (int k = 1; k <= size; ++k) perm[k] = k;
  }

  // Subtracting keeps the test from overflowing, since spent never passes the limit. With limit 10
  // and 7 spent, a request for 4 exceeds the 3 left: over is set, spent stays 7, and each later
  // call returns false.
  bool Spend(std::uint64_t steps) {
    if (steps > limits.steps - spent) over = true;
    spent += over ? 0 : steps;
    return !over;
  }

  // Keys of the single products of rows 1 .. rows over the columns perm[1 .. rows].
  const std::vector<WordHash>& ReachOfBlock(int rows) {
    static const std::vector<WordHash> kNone;
    const std::optional<ColumnSet> columns = blocks.Columns(perm, rows);
    return columns ? Reach(blocks.Rows(rows), *columns, rows) : kNone;
  }

  const MinorEntries& entries;
  AppearanceLimits limits;
  int size;
  std::vector<int> perm;
  bool over = false;

 private:
  // Keys of the single products of the block's first `left` rows (in banded places) over
  // these `left` banded columns, the last of those rows expanded first.
  const std::vector<WordHash>& Reach(const BandedBlocks::Block& block, const ColumnSet& columns,
                                     int left) {
    static const std::vector<WordHash> kUnit = {WordHash{}};
    if (left == 0) return kUnit;
    auto& memo = reach[block.owners[left]];
    const auto found = memo.find(columns);
    if (found != memo.end()) return found->second;
    const int row = block.places[left - 1];
    // Only whether a key is among them is asked: they are kept sorted, each once.
    std::vector<WordHash> keys;
    for (const int column : blocks.Choices(block, columns, left)) {
      if (over) break;
      const std::vector<WordHash>& rest = Reach(block, columns.Without(column), left - 1);
      const auto factors = blocks.Banded().At(row, column);
      if (!Spend(rest.size() * factors.size())) break;
      for (const Factor& factor : factors) {
        for (const WordHash& key : rest) keys.push_back(key + factor.hash);
      }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    keys.shrink_to_fit();
    kept += keys.size();
    if (kept > limits.keptKeys) over = true;
    return memo.emplace(columns, std::move(keys)).first->second;
  }

  BandedBlocks blocks;
  std::uint64_t spent = 0;
  std::size_t kept = 0;
  // By owner: the keys of each set of banded columns its first rows are left.
  std::vector<std::unordered_map<ColumnSet, std::vector<WordHash>, ColumnSet::Hasher>> reach;
};

class FirstAppearance : SequenceSearch {
 public:
  FirstAppearance(const MinorEntries& entries, const MinorEntries& banded, AppearanceLimits limits)
      : SequenceSearch(entries, banded, limits) {}

  std::optional<std::vector<WordHash>> Run() {
    if (size > 0) {
      // The search ends where the last key first appears.
      keyCount = ReachOfBlock(size).size();
      Permute(size, {WordHash{}});
    }
    if (over) return std::nullopt;
    return std::move(order);
  }

 private:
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

  bool AnyUnseen(const std::vector<WordHash>& partials, int rows) {
    const std::vector<WordHash>& keys = ReachOfBlock(rows);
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
    for (int i = 1; i <= m && !over && order.size() < keyCount; ++i) {
      bool entered = false;
      if (entries.NonZero(m, perm[m])) {
        const std::vector<WordHash> extended = Extended(partials, m);
        if (AnyUnseen(extended, m - 1)) {
          Permute(m - 1, extended);
          entered = true;
        }
      }
      if (!entered && m > 2) PassOverBlock(perm, m);
      ExchangeAfterBlock(perm, i, m);
    }
  }

  std::unordered_set<WordHash, WordHashHasher> seen;
  std::vector<WordHash> order;
  std::size_t keyCount = 0;  // of every single product
};

class WalkSums : SequenceSearch {
 public:
  WalkSums(const MinorEntries& entries, const MinorEntries& banded,
           const std::vector<WordHash>& keys, double sign, AppearanceLimits limits)
      : SequenceSearch(entries, banded, limits),
        sought(keys.begin(), keys.end()),
        productSign(sign) {}

  std::optional<KeyValues> Run() {
    if (size > 0) Permute(size, {{WordHash{}, 1.0}});
    if (over) return std::nullopt;
    KeyValues sums;
    for (const WordHash& key : sought) sums.emplace(key, table.Value(key));
    return sums;
  }

 private:
  struct Partial {
    WordHash hash;
    double value = 1.0;  // of the factors alone, multiplied as the walk multiplies them
  };

  // Every partial product extended by each factor of row m's entry, in the walk's order.
  std::vector<Partial> Extended(const std::vector<Partial>& partials, int m) {
    const auto factors = entries.At(m, perm[m]);
    std::vector<Partial> extended;
    if (!Spend(partials.size() * factors.size())) return extended;
    extended.reserve(partials.size() * factors.size());
    for (const Partial& partial : partials) {
      for (const Factor& factor : factors) {
        double value = partial.value * factor.sign;
        if (factor.coefficient != 0.0) value *= factor.coefficient;
        extended.push_back({partial.hash + factor.hash, value});
      }
    }
    return extended;
  }

  bool AnySought(const std::vector<Partial>& partials, int rows) {
    std::unordered_set<WordHash, WordHashHasher> hashes;
    for (const Partial& partial : partials) hashes.insert(partial.hash);
    const std::vector<WordHash>& keys = ReachOfBlock(rows);
    if (!Spend(hashes.size() * keys.size())) return false;
    for (const WordHash& hash : hashes) {
      for (const WordHash& key : keys) {
        if (sought.contains(hash + key)) return true;
      }
    }
    return false;
  }

  // The walk's exchange sequence and its signs: the block below level 2 is one product and
  // turns the sign; a larger block holds an even number of products and keeps it.
  void Permute(int m, const std::vector<Partial>& partials) {
    if (m == 1) {
      if (entries.NonZero(1, perm[1])) {
        for (const Partial& product : Extended(partials, 1)) {
          if (sought.contains(product.hash)) {
            table.Collect(product.hash, productSign * product.value, [] { return std::string(); });
          }
        }
      }
      productSign = -productSign;
      return;
    }
    for (int i = 1; i <= m && !over; ++i) {
      bool entered = false;
      if (entries.NonZero(m, perm[m])) {
        const std::vector<Partial> extended = Extended(partials, m);
        if (AnySought(extended, m - 1)) {
          Permute(m - 1, extended);
          entered = true;
        }
      }
      if (!entered && m == 2) productSign = -productSign;
      if (!entered && m > 2) PassOverBlock(perm, m);
      ExchangeAfterBlock(perm, i, m);
    }
  }

  std::unordered_set<WordHash, WordHashHasher> sought;
  double productSign;
  HashedTermTable table{kNoTermLimit};
};

class LastProducts : SequenceSearch {
 public:
  LastProducts(const MinorEntries& entries, const MinorEntries& banded,
               const std::vector<WordHash>& keys, AppearanceLimits limits)
      : SequenceSearch(entries, banded, limits), sought(keys.begin(), keys.end()) {}

  std::optional<KeyValues> Run() {
    if (size > 0) Permute(size, {{WordHash{}, 1.0}});
    if (over) return std::nullopt;
    return std::move(found);
  }

 private:
  struct Partial {
    WordHash hash;
    double magnitude = 1.0;  // of the product of the factors, multiplied as the walk does
  };

  // The partial products extended by the entry of row m, each key once with its last product,
  // in the order of those last products: the last product of a key extends the last partial
  // product that leads to it.
  std::vector<Partial> Extended(const std::vector<Partial>& partials, int m) {
    const auto factors = entries.At(m, perm[m]);
    std::vector<Partial> extended;
    if (!Spend(partials.size() * factors.size())) return extended;
    std::unordered_set<WordHash, WordHashHasher> present;
    for (auto partial = partials.rbegin(); partial != partials.rend(); ++partial) {
      for (auto factor = factors.rbegin(); factor != factors.rend(); ++factor) {
        const WordHash key = partial->hash + factor->hash;
        if (!present.insert(key).second) continue;
        const double magnitude = factor->coefficient != 0.0
                                     ? partial->magnitude * std::abs(factor->coefficient)
                                     : partial->magnitude;
        extended.push_back({key, magnitude});
      }
    }
    std::reverse(extended.begin(), extended.end());
    return extended;
  }

  bool AnySought(const std::vector<Partial>& partials, int rows) {
    const std::vector<WordHash>& keys = ReachOfBlock(rows);
    if (!Spend(partials.size() * keys.size())) return false;
    for (const Partial& partial : partials) {
      for (const WordHash& key : keys) {
        if (sought.contains(partial.hash + key)) return true;
      }
    }
    return false;
  }

  // The walk's exchange sequence from its end back to its start: perm is stepped forward to
  // the start of the last block, then back block by block, and is left as it was found (the
  // search ends at once when nothing more is sought).
  void Permute(int m, const std::vector<Partial>& partials) {
    if (m == 1) {
      if (!entries.NonZero(1, perm[1])) return;
      const std::vector<Partial> extended = Extended(partials, 1);
      for (auto product = extended.rbegin(); product != extended.rend(); ++product) {
        if (sought.erase(product->hash) != 0) found.emplace(product->hash, product->magnitude);
      }
      return;
    }
    for (int i = 1; i < m; ++i) {
      if (m > 2) PassOverBlock(perm, m);
      ExchangeAfterBlock(perm, i, m);
    }
    for (int i = m; i >= 1 && !over && !sought.empty(); --i) {
      if (i < m) {
        ExchangeAfterBlock(perm, i, m);
        if (m > 2) UndoPassOverBlock(perm, m);
      }
      if (!Spend(m) || !entries.NonZero(m, perm[m])) continue;
      const std::vector<Partial> extended = Extended(partials, m);
      if (AnySought(extended, m - 1)) Permute(m - 1, extended);
    }
  }

  std::unordered_set<WordHash, WordHashHasher> sought;
  KeyValues found;
};

}  // namespace

std::optional<std::vector<WordHash>> FirstAppearanceOrder(const MinorEntries& entries,
                                                          const MinorEntries& banded,
                                                          AppearanceLimits limits) {
  return FirstAppearance(entries, banded, limits).Run();
}

std::optional<KeyValues> WalkSumsOf(const MinorEntries& entries, const MinorEntries& banded,
                                    const std::vector<WordHash>& keys, double sign,
                                    AppearanceLimits limits) {
  return WalkSums(entries, banded, keys, sign, limits).Run();
}

std::optional<KeyValues> LastProductMagnitudes(const MinorEntries& entries,
                                               const MinorEntries& banded,
                                               const std::vector<WordHash>& keys,
                                               AppearanceLimits limits) {
  return LastProducts(entries, banded, keys, limits).Run();
}

}  // namespace korvel
