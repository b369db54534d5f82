#pragma once
// DOS key codes shared by the key script and the window's key mapping: the scan codes of the
// Alt-letters and of the function keys with their shift states, and the Ctrl-letter codes.
#include <optional>
#include <string>

namespace pellan {

enum class KeyModifier { kNone, kShift, kCtrl, kAlt };

// Scan code of Alt with a letter (a-z or A-Z), e.g. 'E' -> 18; nothing for other characters.
std::optional<int> AltLetterScanCode(char letter);

// Character code of Ctrl with a letter, e.g. 'Q' -> 17; nothing for other characters.
std::optional<int> CtrlLetterCode(char letter);

// Scan code of F1..F10 with a modifier (F1 59, Shift-F1 84, Ctrl-F1 94, Alt-F1 104);
// nothing for other numbers.
std::optional<int> FunctionKeyScanCode(int number, KeyModifier modifier);

// Scan codes of extended keys the key table of keys.h does not name.
inline constexpr int kShiftTabScanCode = 15, kCtrlLeftScanCode = 115, kCtrlRightScanCode = 116;

// Ctrl-Shift-Z, the other usual key for redo, delivers what Ctrl-Y delivers.
inline constexpr char kCtrlShiftZ = 25;

// The characters that Alt with the arrow keys delivers (the keypad digits 8, 2, 4, 6).
inline constexpr char kAltUp = 8, kAltDown = 2, kAltLeft = 4, kAltRight = 6;

}  // namespace pellan
