#pragma once
// Searches along the exchange sequence of the permutation walk without walking every product:
// where the keys of a polynomial first appear, what the walk's sums of a few keys come to,
// and the last products it adds to them. A block of the sequence (the rows below a level over the columns left to them) is
// entered only where some key it can reach is still sought; otherwise it is passed over by
// its known net effect on the permutation. The keys a block can reach are those of its single
// products, collected once per set of columns, over the same entries in a banded order
// (banded; it may be entries itself).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analyser/engine/column_set.h"
#include "analyser/engine/minor_entries.h"
#include "analyser/engine/word_hash.h"

namespace korvel {

// The work allowed: additions of key hashes, and the key hashes kept for the blocks.
struct AppearanceLimits {
  std::uint64_t steps = 10'000'000;
  std::size_t keptKeys = 5'000'000;
};

// The key hashes in order of first appearance; nullopt when the limits do not suffice.
std::optional<std::vector<WordHash>> FirstAppearanceOrder(const MinorEntries& entries,
                                                          const MinorEntries& banded,
                                                          AppearanceLimits limits = {});

using KeyValues = std::unordered_map<WordHash, double, WordHashHasher>;

// The sums the permutation walk ends with for these keys (0.0 for a sum that vanished last),
// its single products of them added in its order by the term table's rule; sign is that of
// the first permutation. Only the blocks that reach one of the keys are entered. nullopt when
// the limits do not suffice.
std::optional<KeyValues> WalkSumsOf(const MinorEntries& entries, const MinorEntries& banded,
                                    const std::vector<WordHash>& keys, double sign,
                                    AppearanceLimits limits = {});

// For each of these keys, the magnitude of the last single product the walk adds to it,
// found by going through the sequence backwards until every key is met: less work than
// WalkSumsOf, which meets every product of the keys. nullopt when the limits do not suffice.
std::optional<KeyValues> LastProductMagnitudes(const MinorEntries& entries,
                                               const MinorEntries& banded,
                                               const std::vector<WordHash>& keys,
                                               AppearanceLimits limits = {});

}  // namespace korvel
