#pragma once
// The collecting rules of the term table (equal keys add, a sum within 1e-10 of the value
// added frees its slot, a new key takes the lowest free slot), with keys found by their word
// hash, so that the key text of a product is spelt only when the key is new.
#include <cmath>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "analyser/engine/key_numbers.h"
#include "analyser/engine/word_hash.h"
#include "analyser/terms/term_table.h"

namespace korvel {

class HashedTermTable {
 public:
  // termLimit: the most slots in use at once, kNoTermLimit for no limit.
  explicit HashedTermTable(int termLimit) : termLimit(termLimit) {}

  // A number for the key of this hash, the same every time it is asked for.
  int KeyId(const WordHash& hash) {
    const int id = keyIds.NumberOf(hash);
    if (id == static_cast<int>(slotOfId.size())) slotOfId.push_back(0);
    return id;
  }

  // spellKey() gives the key text; it is called only for a key not in the table. Returns
  // false, changing nothing, when the key is new and the limit is reached.
  template <class SpellKey>
  bool Collect(const WordHash& hash, double value, SpellKey&& spellKey) {
    return CollectKey(KeyId(hash), value, std::forward<SpellKey>(spellKey));
  }

  // As Collect, for the key of a KeyId.
  template <class SpellKey>
  bool CollectKey(int id, double value, SpellKey&& spellKey) {
    int& slotNumber = slotOfId[id];
    if (slotNumber != 0) {
      TermSlot& slot = slots[slotNumber - 1];
      const double sum = slot.value + value;
      if (std::abs(value) * 1e-10 >= std::abs(sum)) {
        slot.value = 0.0;
        anyFreed = true;
        freeSlots.push(slotNumber);
        slotNumber = 0;
      } else {
        slot.value = sum;
      }
      return true;
    }
    int free = 0;
    if (!freeSlots.empty()) {
      free = freeSlots.top();
    } else {
      if (termLimit != kNoTermLimit && static_cast<int>(slots.size()) >= termLimit) return false;
      slots.emplace_back();
      free = static_cast<int>(slots.size());
      freeSlots.push(free);  // taken below unless the value is 0.0
    }
    TermSlot& slot = slots[free - 1];
    slot.key = spellKey();
    slot.value = value;
    // A value of exactly 0.0 leaves the slot free, as a zero value always marks one.
    if (value != 0.0) {
      freeSlots.pop();
      slotNumber = free;
    }
    return true;
  }

  // True once a sum has vanished: from then on a new key may take an earlier slot than the
  // order of first appearance would give it.
  bool AnyFreed() const { return anyFreed; }

  // The slots in order, free ones included, for TermTable::Assign.
  std::vector<TermSlot> TakeSlots() { return std::move(slots); }

 private:
  int termLimit;
  bool anyFreed = false;
  std::vector<TermSlot> slots;                                  // slot t at t - 1
  KeyNumbers keyIds;          // of every key met
  std::vector<int> slotOfId;  // by key id: the slot of a key whose value is not 0.0, else 0
  std::priority_queue<int, std::vector<int>, std::greater<>> freeSlots;
};

}  // namespace korvel
