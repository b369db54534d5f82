/*
 * Sums values by key with one linear scan, which also notes the lowest free slot for a new key.
 */
#include "analyser/term_table.h"

#include <cmath>

namespace korvel {

bool TermTable::Collect(std::string_view key, double value) {
  int free = nextSlot;
  for (int t = 1; t < nextSlot; ++t) {
    TermSlot& slot = Slot(t);
    if (slot.value != 0.0 && slot.key == key) {
      const double sum = slot.value + value;
      // Adding -1.0 + 1e-12 to 1.0 leaves about 1e-12, so 0.0 is stored.
      slot.value = std::abs(value) * 1e-10 >= std::abs(sum) ? 0.0 : sum;
      return true;
    }
    if (slot.value == 0.0 && free == nextSlot) free = t;
  }
  if (free == nextSlot) {
    if (nextSlot == kTermSlots) return false;
    ++nextSlot;
  }
  Slot(free).key.assign(key);
  Slot(free).value = value;
  return true;
}

}  // namespace korvel
