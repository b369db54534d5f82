#include "editor/runtime/sdl/key_mapping.h"

#include <optional>

#include "editor/runtime/script/dos_keys.h"
#include "common/utf8.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/mik.h"

namespace pellan {

namespace {

std::string Character(int code) { return std::string(1, static_cast<char>(code)); }

// Keys that are the same whatever the keyboard layout: Enter, Esc, the movement block.
struct FixedKey {
  SDL_Keycode key;
  int plain;  // key text: the character, or the scan code when extended
  bool extended;
  int withCtrl;  // scan code with Ctrl, 0 when Ctrl changes nothing
  int withAlt;   // character with Alt, 0 when Alt changes nothing
};

constexpr FixedKey kFixedKeys[] = {
    {SDLK_RETURN, 13, false, 0, 0},
    {SDLK_KP_ENTER, 13, false, 0, 0},
    {SDLK_ESCAPE, 27, false, 0, 0},
    {SDLK_BACKSPACE, 8, false, 0, 0},
    {SDLK_TAB, 9, false, 0, 0},
    {SDLK_UP, scan::kUp, true, 0, kAltUp},
    {SDLK_DOWN, scan::kDown, true, 0, kAltDown},
    {SDLK_LEFT, scan::kLeft, true, kCtrlLeftScanCode, kAltLeft},
    {SDLK_RIGHT, scan::kRight, true, kCtrlRightScanCode, kAltRight},
    {SDLK_HOME, scan::kHome, true, scan::kCtrlHome, 0},
    {SDLK_END, scan::kEnd, true, scan::kCtrlEnd, 0},
    {SDLK_PAGEUP, scan::kPgUp, true, scan::kCtrlPgUp, 0},
    {SDLK_PAGEDOWN, scan::kPgDn, true, scan::kCtrlPgDn, 0},
    {SDLK_INSERT, scan::kIns, true, 0, 0},
    {SDLK_DELETE, scan::kDel, true, 0, 0},
};

// The keypad without NumLock is a second movement block; with Alt its digits give their
// character codes, as Alt with a keypad digit does on the original keyboard.
struct KeypadKey {
  SDL_Keycode key;
  SDL_Keycode movement;
  int digit;
};

constexpr KeypadKey kKeypad[] = {
    {SDLK_KP_1, SDLK_END, 1},
    {SDLK_KP_2, SDLK_DOWN, 2},
    {SDLK_KP_3, SDLK_PAGEDOWN, 3},
    {SDLK_KP_4, SDLK_LEFT, 4},
    {SDLK_KP_5, 0, 5},
    {SDLK_KP_6, SDLK_RIGHT, 6},
    {SDLK_KP_7, SDLK_HOME, 7},
    {SDLK_KP_8, SDLK_UP, 8},
    {SDLK_KP_9, SDLK_PAGEUP, 9},
    {SDLK_KP_0, SDLK_INSERT, 0},
    {SDLK_KP_PERIOD, SDLK_DELETE, 0},
};

std::optional<std::string> FixedKeyText(SDL_Keycode key, bool shift, bool ctrl, bool alt) {
  for (const FixedKey& entry : kFixedKeys) {
    if (entry.key != key) continue;
    if (alt && entry.withAlt != 0) return Character(entry.withAlt);
    if (ctrl && entry.withCtrl != 0) return ExtendedKey(entry.withCtrl);
    if (key == SDLK_TAB && shift) return ExtendedKey(kShiftTabScanCode);
    return entry.extended ? ExtendedKey(entry.plain) : Character(entry.plain);
  }
  return std::nullopt;
}

std::optional<std::string> FunctionKeyText(SDL_Keycode key, bool shift, bool ctrl, bool alt) {
  if (key == SDLK_PRINTSCREEN || key == SDLK_F12) {
    if (ctrl) return ExtendedKey(scan::kCtrlPrtSc);
    return std::nullopt;
  }
  if (key < SDLK_F1 || key > SDLK_F10) return std::nullopt;
  const int number = static_cast<int>(key - SDLK_F1) + 1;
  const KeyModifier modifier = alt     ? KeyModifier::kAlt
                               : ctrl  ? KeyModifier::kCtrl
                               : shift ? KeyModifier::kShift
                                       : KeyModifier::kNone;
  return ExtendedKey(*FunctionKeyScanCode(number, modifier));
}

// The letter of a press with Ctrl or Alt: from the layout when it is a Latin letter, else
// from the key's position (a Cyrillic layout still gives Alt-H on the H key).
std::optional<char> LetterOf(SDL_Keycode key, SDL_Scancode scancode) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<char>('a' + (key - SDLK_a));
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  }
  return std::nullopt;
}

}  // namespace

std::string MapKeyPress(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool numLock = (modifiers & KMOD_NUM) != 0;

  for (const KeypadKey& entry : kKeypad) {
    if (entry.key != key) continue;
    if (alt && key != SDLK_KP_0 && key != SDLK_KP_PERIOD) return Character(entry.digit);
    if (numLock || entry.movement == 0) return {};  // the digit arrives as text
    key = entry.movement;
  }
  if (auto text = FixedKeyText(key, shift, ctrl, alt)) return *text;
  if (auto text = FunctionKeyText(key, shift, ctrl, alt)) return *text;
  if (ctrl || alt) {
    if (const auto letter = LetterOf(key, scancode)) {
      if (ctrl && shift && *letter == 'z') return Character(kCtrlShiftZ);
      if (ctrl) return Character(*CtrlLetterCode(*letter));
      return ExtendedKey(*AltLetterScanCode(*letter));
    }
  }
  return {};
}

std::vector<std::string> MapTextInput(std::string_view utf8, Uint16 modifiers) {
  std::vector<std::string> keys;
  if (modifiers & (KMOD_CTRL | KMOD_ALT)) return keys;
  while (!utf8.empty()) {
    std::size_t length = 1;
    const auto codePoint = common::DecodeUtf8(utf8, length);
    utf8.remove_prefix(codePoint ? length : 1);
    if (!codePoint || *codePoint < 32 || *codePoint == 127) continue;
    const int mik = *codePoint < 0x80 ? static_cast<int>(*codePoint) : UnicodeToMik(*codePoint);
    if (mik >= 0) keys.push_back(Character(mik));
  }
  return keys;
}

}  // namespace pellan
