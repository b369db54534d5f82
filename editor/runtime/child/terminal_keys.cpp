/*
 * Turns one key string of the editor into the bytes a terminal would send for it. Extended keys
 * are looked up by scan code, the rest by their single byte, and both end in a libvterm keyboard
 * call. libvterm encodes the key and passes the bytes to the terminal's output callback, which for
 * a ChildTerminal queues them for the child.
 */
#include "editor/runtime/child/terminal_keys.h"

#include <optional>

#include "editor/runtime/script/dos_keys.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/mik.h"

namespace pellan {

namespace {

struct TerminalKey {
  VTermKey key;
  VTermModifier modifier;
};

// The table is tried first, then the function keys; nullopt leaves the scan code to the caller,
// which tries the Alt letters.
std::optional<TerminalKey> ExtendedToTerminal(int scanCode) {
  struct Entry {
    int scanCode;
    VTermKey key;
    VTermModifier modifier;
  };
  constexpr Entry kTable[] = {
      {scan::kUp, VTERM_KEY_UP, VTERM_MOD_NONE},
      {scan::kDown, VTERM_KEY_DOWN, VTERM_MOD_NONE},
      {scan::kLeft, VTERM_KEY_LEFT, VTERM_MOD_NONE},
      {scan::kRight, VTERM_KEY_RIGHT, VTERM_MOD_NONE},
      {scan::kHome, VTERM_KEY_HOME, VTERM_MOD_NONE},
      {scan::kEnd, VTERM_KEY_END, VTERM_MOD_NONE},
      {scan::kPgUp, VTERM_KEY_PAGEUP, VTERM_MOD_NONE},
      {scan::kPgDn, VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE},
      {scan::kIns, VTERM_KEY_INS, VTERM_MOD_NONE},
      {scan::kDel, VTERM_KEY_DEL, VTERM_MOD_NONE},
      {kShiftTabScanCode, VTERM_KEY_TAB, VTERM_MOD_SHIFT},
      {kCtrlLeftScanCode, VTERM_KEY_LEFT, VTERM_MOD_CTRL},
      {kCtrlRightScanCode, VTERM_KEY_RIGHT, VTERM_MOD_CTRL},
      {scan::kCtrlEnd, VTERM_KEY_END, VTERM_MOD_CTRL},
      {scan::kCtrlPgDn, VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL},
      {scan::kCtrlHome, VTERM_KEY_HOME, VTERM_MOD_CTRL},
      {scan::kCtrlPgUp, VTERM_KEY_PAGEUP, VTERM_MOD_CTRL},
  };
  for (const Entry& entry : kTable) {
    if (entry.scanCode == scanCode) return TerminalKey{entry.key, entry.modifier};
  }
  // The two arrays run in parallel: index m must mean the same modifier in both.
  constexpr KeyModifier kModifiers[] = {KeyModifier::kNone, KeyModifier::kShift, KeyModifier::kCtrl,
                                        KeyModifier::kAlt};
  constexpr VTermModifier kTerminalModifiers[] = {VTERM_MOD_NONE, VTERM_MOD_SHIFT, VTERM_MOD_CTRL,
                                                  VTERM_MOD_ALT};
  for (int m = 0; m < 4; ++m) {
    for (int n = 1; n <= 10; ++n) {
      // Searches backwards by computing the code of each combination: a match at m = 1, n = 3 is
      // Shift-F3.
      if (FunctionKeyScanCode(n, kModifiers[m]) == scanCode) {
        return TerminalKey{static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)), kTerminalModifiers[m]};
      }
    }
  }
  return std::nullopt;
}

void TypeExtended(VTerm* terminal, int scanCode) {
  if (const auto key = ExtendedToTerminal(scanCode)) {
    vterm_keyboard_key(terminal, key->key, key->modifier);
    return;
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (AltLetterScanCode(letter) == scanCode) {
      vterm_keyboard_unichar(terminal, static_cast<uint32_t>(letter), VTERM_MOD_ALT);
      return;
    }
  }
  // Keys a terminal has no sequence for (Ctrl-PrtSc) are dropped.
}

}  // namespace

void TypeKeyIntoTerminal(VTerm* terminal, const std::string& key) {
  if (key.empty()) return;
  if (IsExtendedKey(key)) {
    TypeExtended(terminal, KeyCode(key));
    return;
  }
  const unsigned char c = static_cast<unsigned char>(key[0]);
  // These four come before the ranges below: 8, 9 and 13 would otherwise go out as Ctrl-H, Ctrl-I
  // and Ctrl-M, and 27 lies in no range and would be dropped.
  switch (c) {
    case 13:
      vterm_keyboard_key(terminal, VTERM_KEY_ENTER, VTERM_MOD_NONE);
      return;
    case 8:
      vterm_keyboard_key(terminal, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE);
      return;
    case 9:
      vterm_keyboard_key(terminal, VTERM_KEY_TAB, VTERM_MOD_NONE);
      return;
    case 27:
      vterm_keyboard_key(terminal, VTERM_KEY_ESCAPE, VTERM_MOD_NONE);
      return;
    default:
      break;
  }
  // Control bytes count from Ctrl-A = 1, so 3 gives 'a' + 3 - 1 = 'c', sent as Ctrl-C. Bytes 0 and
  // 127 match no branch and send nothing.
  if (c >= 1 && c <= 26) {
    vterm_keyboard_unichar(terminal, 'a' + c - 1, VTERM_MOD_CTRL);
  } else if (c >= 32 && c < 127) {
    vterm_keyboard_unichar(terminal, c, VTERM_MOD_NONE);
  } else if (c >= 128) {
    vterm_keyboard_unichar(terminal, MikToUnicode(c), VTERM_MOD_NONE);
  }
}

}  // namespace pellan
