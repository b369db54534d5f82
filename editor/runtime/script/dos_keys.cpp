/*
 * Derives DOS key codes by arithmetic: a position within a keyboard row, a place in the alphabet,
 * or a base plus the function key's number. The functions share no state, and input outside their
 * ranges gives nullopt.
 */
#include "editor/runtime/script/dos_keys.h"

#include <string_view>

namespace pellan {

namespace {
// Scan codes by keyboard row: the letters of each row have consecutive codes.
struct LetterRow {
  std::string_view letters;
  int firstScanCode;
};
constexpr LetterRow kLetterRows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::optional<int> AltLetterScanCode(char letter) {
  const char upper = Upper(letter);
  for (const LetterRow& row : kLetterRows) {
    // 'e' becomes 'E', at index 2 of the first row, so the result is 16 + 2 = 18.
    const auto position = row.letters.find(upper);
    if (position != std::string_view::npos) return row.firstScanCode + static_cast<int>(position);
  }
  return std::nullopt;
}

std::optional<int> CtrlLetterCode(char letter) {
  const char upper = Upper(letter);
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  return upper - 'A' + 1;
}

std::optional<int> FunctionKeyScanCode(int number, KeyModifier modifier) {
  if (number < 1 || number > 10) return std::nullopt;
  // Each base is one below the code of F1, so Shift-F3 is 83 + 3 = 86.
  switch (modifier) {
    case KeyModifier::kNone:
      return 58 + number;
    case KeyModifier::kShift:
      return 83 + number;
    case KeyModifier::kCtrl:
      return 93 + number;
    case KeyModifier::kAlt:
      return 103 + number;
  }
  return std::nullopt;
}

}  // namespace pellan
