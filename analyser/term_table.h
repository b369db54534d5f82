#pragma once
// A polynomial as collected terms: value times the product of the words of a key.
#include <array>
#include <string>
#include <string_view>

namespace korvel {

constexpr int kTermSlots = 200;  // one of them is taken by the end mark

struct TermSlot {
  // Symbol words in ascending order, each followed by one blank ("A D D "); empty for a
  // pure number. Has no meaning while the value is 0.0 (free slot).
  std::string key;
  double value = 0.0;
};

class TermTable {
 public:
  // Slots are numbered 1 .. kTermSlots.
  TermSlot& Slot(int t) { return slots[t - 1]; }
  const TermSlot& Slot(int t) const { return slots[t - 1]; }
  int NextSlot() const { return nextSlot; }

  void Clear() { nextSlot = 1; }

  // Adds value to the term with this key, or files it in the lowest free slot. A sum within
  // 1e-10 of the value added counts as zero and frees its slot. Returns false, changing
  // nothing, when the table already holds 199 terms and the key is new.
  bool Collect(std::string_view key, double value);

  // Value 1.0 in slot nextSlot: ends the scans of the printer.
  void StoreEndMark() { Slot(nextSlot).value = 1.0; }

 private:
  std::array<TermSlot, kTermSlots> slots;
  int nextSlot = 1;  // one more than the highest slot used so far
};

}  // namespace korvel
