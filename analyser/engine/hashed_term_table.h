#pragma once
// The term table's slots and rule (TermSlots) with keys found by their word hash, so that the
// key text of a product is spelt only when the key is new.
#include <utility>
#include <vector>

#include "analyser/engine/key_numbers.h"
#include "analyser/engine/word_hash.h"
#include "analyser/terms/term_table.h"

namespace korvel {

class HashedTermTable {
 public:
  // termLimit: the most slots in use at once, kNoTermLimit for no limit.
  explicit HashedTermTable(int termLimit) : slots(termLimit) {}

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
    int& slot = slotOfId[id];
    if (slot != 0) {
      if (!slots.Add(slot, value)) slot = 0;
      return true;
    }
    const int t = slots.File(value, std::forward<SpellKey>(spellKey));
    if (t == TermSlots::kNoRoom) return false;
    slot = t;
    return true;
  }

  // The sum of the key of this hash; 0.0 when it has none or it vanished.
  double Value(const WordHash& hash) {
    const int slot = slotOfId[KeyId(hash)];
    return slot == 0 ? 0.0 : slots[slot].value;
  }

  // True once a sum has vanished: from then on a new key may take an earlier slot than the
  // order of first appearance would give it.
  bool AnyFreed() const { return slots.AnyFreed(); }

  // The slots in order, free ones included, for TermTable::Assign.
  std::vector<TermSlot> TakeSlots() { return slots.Take(); }

 private:
  TermSlots slots;
  KeyNumbers keyIds;          // of every key met
  std::vector<int> slotOfId;  // by key id: the slot of a key whose value is not 0.0, else 0
};

}  // namespace korvel
