/*
 * Keeps a hash index from key to slot beside the slots, so that collecting a value needs no scan
 * over the terms.
 */
#include "analyser/terms/term_table.h"

#include <utility>

namespace korvel {

void TermSlots::Assign(std::vector<TermSlot> used) {
  slots = std::move(used);
  freeSlots = {};
  anyFreed = false;
  for (int t = 1; t <= Count(); ++t) {
    if ((*this)[t].value == 0.0) freeSlots.push(t);
  }
}

void TermTable::Clear() { Assign({}); }

void TermTable::Assign(std::vector<TermSlot> used) {
  slots.Assign(std::move(used));
  endMark = {};
  slotOfKey.clear();
  indexed = false;
}

bool TermTable::Collect(std::string_view key, double value) {
  if (!indexed) {
    for (int t = 1; t < NextSlot(); ++t) {
      if (Slot(t).value != 0.0) slotOfKey.emplace(Slot(t).key, t);
    }
    indexed = true;
  }
  const auto found = slotOfKey.find(key);
  if (found != slotOfKey.end()) {
    // The entry must go with the freed slot: a new key may take that slot, and later values of the
    // old key would then be added to the wrong term.
    if (!slots.Add(found->second, value)) slotOfKey.erase(found);
    return true;
  }
  const int t = slots.File(value, [key] { return std::string(key); });
  if (t == TermSlots::kNoRoom) return false;
  if (t != 0) slotOfKey.emplace(Slot(t).key, t);
  return true;
}

}  // namespace korvel
