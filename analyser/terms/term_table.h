#pragma once
// A polynomial as collected terms: value times the product of the words of a key.
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvel {

constexpr int kTermSlots = 200;  // the original table: one slot is taken by the end mark
constexpr int kOriginalTermLimit = kTermSlots - 1;
constexpr int kNoTermLimit = 0;

struct TermSlot {
  // Symbol words in ascending order, each followed by one blank ("A D D "); empty for a
  // pure number. Has no meaning while the value is 0.0 (free slot).
  std::string key;
  double value = 0.0;
};

class TermTable {
 public:
  // termLimit: the most slots that may be in use, kNoTermLimit for as many as memory holds.
  explicit TermTable(int termLimit = kOriginalTermLimit) : termLimit(termLimit) {}

  // Slots are numbered 1 .. NextSlot(); slot NextSlot() holds the end mark once stored.
  TermSlot& Slot(int t) { return slots[t - 1]; }
  const TermSlot& Slot(int t) const { return slots[t - 1]; }
  int NextSlot() const { return nextSlot; }

  // Empties the table. Needed again before collecting into a table the printer has read,
  // since the printer changes keys and values directly.
  void Clear();
  void SetTermLimit(int limit) { termLimit = limit; }
  int TermLimit() const { return termLimit; }

  // Adds value to the term with this key, or files it in the lowest free slot. A sum within
  // 1e-10 of the value added counts as zero and frees its slot. Returns false, changing
  // nothing, when the key is new and the limit of slots in use is reached.
  bool Collect(std::string_view key, double value);

  // Makes the table hold exactly these slots, 1 .. used.size(), in this order (a slot with
  // value 0.0 is free), as if they had been collected so.
  void Assign(std::vector<TermSlot> used);

  // Value 1.0 in slot nextSlot: ends the scans of the printer.
  void StoreEndMark() { Slot(nextSlot).value = 1.0; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  int termLimit;
  // Always one slot beyond the highest used, for the end mark.
  std::vector<TermSlot> slots = std::vector<TermSlot>(1);
  int nextSlot = 1;  // one more than the highest slot used so far
  // The slot of every key whose value is not 0.0, and the free slots below nextSlot: the
  // lowest is the one a new key takes.
  std::unordered_map<std::string, int, KeyHash, std::equal_to<>> slotOfKey;
  std::priority_queue<int, std::vector<int>, std::greater<>> freeSlots;
};

}  // namespace korvel
