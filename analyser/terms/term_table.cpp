#include "analyser/terms/term_table.h"

#include <cmath>
#include <utility>

namespace korvel {

void TermTable::Clear() {
  nextSlot = 1;
  slotOfKey.clear();
  freeSlots = {};
}

void TermTable::Assign(std::vector<TermSlot> used) {
  Clear();
  slots = std::move(used);
  nextSlot = static_cast<int>(slots.size()) + 1;
  slots.emplace_back();
  for (int t = 1; t < nextSlot; ++t) {
    if (Slot(t).value == 0.0) {
      freeSlots.push(t);
    } else {
      slotOfKey.emplace(Slot(t).key, t);
    }
  }
}

bool TermTable::Collect(std::string_view key, double value) {
  const auto found = slotOfKey.find(key);
  if (found != slotOfKey.end()) {
    TermSlot& slot = Slot(found->second);
    const double sum = slot.value + value;
    if (std::abs(value) * 1e-10 >= std::abs(sum)) {
      slot.value = 0.0;
      freeSlots.push(found->second);
      slotOfKey.erase(found);
    } else {
      slot.value = sum;
    }
    return true;
  }
  int free = nextSlot;
  if (!freeSlots.empty()) {
    free = freeSlots.top();
  } else {
    if (termLimit != kNoTermLimit && nextSlot > termLimit) return false;
    ++nextSlot;
    if (static_cast<int>(slots.size()) < nextSlot) slots.resize(nextSlot);
    freeSlots.push(free);  // taken below unless the value is 0.0
  }
  TermSlot& slot = Slot(free);
  slot.key.assign(key);
  slot.value = value;
  // A value of exactly 0.0 leaves the slot free, as a zero value always marks one.
  if (value != 0.0) {
    freeSlots.pop();
    slotOfKey.emplace(slot.key, free);
  }
  return true;
}

}  // namespace korvel
