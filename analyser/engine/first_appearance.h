#pragma once
// The order in which the keys of a polynomial first appear in the exchange sequence of the
// permutation walk, found without walking every product: a block of the sequence (the rows
// below a level over the columns left to them) is entered only while some key it can reach
// has not appeared yet; otherwise it is passed over by its known net effect on the
// permutation. The keys a block can reach are those of its single products, collected once
// per set of columns.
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
                                                          AppearanceLimits limits = {});

}  // namespace korvel
