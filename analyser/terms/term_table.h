#pragma once
// A polynomial as collected terms: value times the product of the words of a key.
#include <cmath>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvel {

constexpr int kTermSlots = 200;  // the original table: one slot is taken by the end mark
constexpr int kOriginalTermLimit = kTermSlots - 1;
constexpr int kNoTermLimit = 0;

// The one rule by which a sum of terms counts as zero: it is within 1e-10 of the last value
// added to it. The term table frees the slot of such a sum. The memoised expansion, which
// does not add single products one by one, finds the few sums that may vanish so by this rule
// against the sum of their products' magnitudes, and has those summed as the walk sums them.
inline bool SumVanishes(double sum, double lastAdded) {
  return std::abs(lastAdded) * 1e-10 >= std::abs(sum);
}

struct TermSlot {
  // Symbol words in ascending order, each followed by one blank ("A D D "); empty for a
  // pure number. Has no meaning while the value is 0.0 (free slot).
  std::string key;
  double value = 0.0;
};

// The slots of a term table, numbered from 1, and the rule that fills them: the values of a
// key add up in its slot, a sum that vanishes frees the slot, a new key takes the lowest free
// slot or, while the limit allows, a new one after the others. Which key is in which slot is
// for the caller to remember.
class TermSlots {
 public:
  static constexpr int kNoRoom = -1;

  // termLimit: the most slots that may be in use, kNoTermLimit for as many as memory holds.
  explicit TermSlots(int termLimit) : termLimit(termLimit) {}

  int Count() const { return static_cast<int>(slots.size()); }
  TermSlot& operator[](int t) { return slots[t - 1]; }
  const TermSlot& operator[](int t) const { return slots[t - 1]; }
  int TermLimit() const { return termLimit; }
  void SetTermLimit(int limit) { termLimit = limit; }

  // Adds value to the sum in slot t, which is in use. Returns false when the sum vanished:
  // the slot is free then.
  bool Add(int t, double value) {
    TermSlot& slot = (*this)[t];
    const double sum = slot.value + value;
    if (!SumVanishes(sum, value)) {
      slot.value = sum;
      return true;
    }
    slot.value = 0.0;
    freeSlots.push(t);
    anyFreed = true;
    return false;
  }

  // Files the first value of a key whose text spellKey() gives. Returns its slot; 0 for a
  // value of exactly 0.0, which is written but leaves the slot free (a zero value always marks
  // one); kNoRoom, changing nothing, when the limit of slots in use is reached.
  template <class SpellKey>
  int File(double value, SpellKey&& spellKey) {
    int t = 0;
    if (!freeSlots.empty()) {
      t = freeSlots.top();
    } else {
      if (termLimit != kNoTermLimit && Count() >= termLimit) return kNoRoom;
      slots.emplace_back();
      t = Count();
      freeSlots.push(t);
    }
    TermSlot& slot = (*this)[t];
    slot.key = spellKey();
    slot.value = value;
    if (value == 0.0) return 0;
    freeSlots.pop();
    return t;
  }

  // True once a sum has vanished: from then on a new key may take an earlier slot than the
  // order of first appearance would give it.
  bool AnyFreed() const { return anyFreed; }

  void Clear() { Assign({}); }
  // Exactly these slots, 1 .. used.size(), in this order (a slot with value 0.0 is free).
  void Assign(std::vector<TermSlot> used);
  std::vector<TermSlot> Take() { return std::move(slots); }

 private:
  int termLimit;
  bool anyFreed = false;
  std::vector<TermSlot> slots;  // slot t at t - 1
  // The free slots: the lowest is the one a new key takes.
  std::priority_queue<int, std::vector<int>, std::greater<>> freeSlots;
};

class TermTable {
 public:
  // termLimit: the most slots that may be in use, kNoTermLimit for as many as memory holds.
  explicit TermTable(int termLimit = kOriginalTermLimit) : slots(termLimit) {}

  // Slots are numbered 1 .. NextSlot(); slot NextSlot() holds the end mark once stored.
  TermSlot& Slot(int t) { return t == NextSlot() ? endMark : slots[t]; }
  const TermSlot& Slot(int t) const { return t == NextSlot() ? endMark : slots[t]; }
  int NextSlot() const { return slots.Count() + 1; }

  // Empties the table. Needed again before collecting into a table the printer has read,
  // since the printer changes keys and values directly.
  void Clear();
  void SetTermLimit(int limit) { slots.SetTermLimit(limit); }
  int TermLimit() const { return slots.TermLimit(); }

  // Adds value to the term with this key, or files it in the lowest free slot (the rule of
  // TermSlots). Returns false, changing nothing, when the key is new and the limit of slots
  // in use is reached.
  bool Collect(std::string_view key, double value);

  // Makes the table hold exactly these slots, 1 .. used.size(), in this order (a slot with
  // value 0.0 is free), as if they had been collected so.
  void Assign(std::vector<TermSlot> used);

  // Value 1.0 in slot NextSlot(): ends the scans of the printer.
  void StoreEndMark() { endMark.value = 1.0; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  TermSlots slots;
  TermSlot endMark;
  // The slot of every key whose value is not 0.0; made by the first Collect after Assign
  // (a table assigned whole, as the expansion fills it, is only printed).
  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> slotOfKey;
  bool indexed = true;
};

}  // namespace korvel
