#pragma once
// The exact number of single products the permutation walk would hand to the term table (the
// sum over the non-zero permutation products of the product of their factors' term counts),
// counted over minors without walking a permutation: a walk that would collect more than its
// budget is not begun.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "analyser/engine/minor_entries.h"

namespace korvel {

// nullopt when the count exceeds cap, or when counting would need more than maxMinors minors.
std::optional<std::uint64_t> CountSingleProducts(const MinorEntries& entries, std::uint64_t cap,
                                                 std::size_t maxMinors);

}  // namespace korvel
