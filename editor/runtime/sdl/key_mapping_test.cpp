/*
 * Checks the two halves of keyboard input against each other: MapKeyPress for presses that are
 * keys by themselves, and MapTextInput for characters that arrive as typed text. A stroke should
 * come out of one half only, so plain letters are expected to give nothing as a press, and text
 * typed with Ctrl or Alt held is expected to give nothing as text. Both functions keep no state,
 * so the cases can stand in any order.
 */
#include "editor/runtime/sdl/key_mapping.h"

#include <gtest/gtest.h>

#include "editor/runtime/keys.h"

namespace pellan {
namespace {

// One press and the key text it should give; an empty text means that the press gives no key.
struct PressCase {
  const char* what;
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 modifiers;
  // A std::string, because an extended key begins with code 0 and would look empty as a C string.
  std::string expected;
};

// The function keys show how a modifier picks a block of scan codes: F1 is 59 plain, 84 with Shift
// and 104 with Alt, and the number counts up inside the block, so F3 is 59 + 2 = 61 and Ctrl-F3 to
// Ctrl-F6 are 96 to 99. Ctrl with a letter gives its place in the alphabet instead: Q is the 17th
// letter, hence 0x11. Ctrl-Shift-Z is the exception, with the 0x19 of Ctrl-Y rather than the 0x1a
// of Ctrl-Z.
TEST(KeyMappingTest, KeyPressesBecomeTheEditorsKeyTexts) {
  // The keypad rows fix an order of tests: Alt is looked at before NumLock, so Alt with keypad 8
  // gives character 8 even with NumLock on, while NumLock without Alt leaves the digit to text
  // input.
  const PressCase cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, "\r"},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, "\r"},
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, "\x1b"},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\b"},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, "\t"},
      {"Shift-Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, ExtendedKey(15)},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, ExtendedKey(72)},
      {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, ExtendedKey(80)},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, ExtendedKey(75)},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, ExtendedKey(77)},
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, ExtendedKey(71)},
      {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, ExtendedKey(79)},
      {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, ExtendedKey(73)},
      {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, ExtendedKey(81)},
      {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, ExtendedKey(83)},
      {"Alt-Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT, "\x08"},
      {"Alt-Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_RALT, "\x02"},
      {"Alt-Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT, "\x04"},
      {"Alt-Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LALT, "\x06"},
      {"Alt-keypad 8", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_LALT | KMOD_NUM, "\x08"},
      {"Alt-keypad 2", SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_LALT, "\x02"},
      {"keypad 8 without NumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, ExtendedKey(72)},
      {"keypad 3 without NumLock", SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, ExtendedKey(81)},
      {"keypad . without NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE,
       ExtendedKey(83)},
      {"keypad 8 with NumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, ""},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, ExtendedKey(59)},
      {"F3", SDLK_F3, SDL_SCANCODE_F3, KMOD_NONE, ExtendedKey(61)},
      {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, ExtendedKey(68)},
      {"Ctrl-F3", SDLK_F3, SDL_SCANCODE_F3, KMOD_LCTRL, ExtendedKey(96)},
      {"Ctrl-F4", SDLK_F4, SDL_SCANCODE_F4, KMOD_RCTRL, ExtendedKey(97)},
      {"Ctrl-F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_LCTRL, ExtendedKey(98)},
      {"Ctrl-F6", SDLK_F6, SDL_SCANCODE_F6, KMOD_LCTRL, ExtendedKey(99)},
      {"Shift-F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, ExtendedKey(84)},
      {"Alt-F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, ExtendedKey(104)},
      {"Ctrl-PrtSc", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_LCTRL, ExtendedKey(114)},
      {"Ctrl-F12 for Ctrl-PrtSc", SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL, ExtendedKey(114)},
      {"F12 alone", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, ""},
      {"Ctrl-Q", SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL, "\x11"},
      {"Ctrl-P", SDLK_p, SDL_SCANCODE_P, KMOD_RCTRL, "\x10"},
      {"Ctrl-Shift-Q", SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_LSHIFT, "\x11"},
      // Undo, and the two usual keys for redo.
      {"Ctrl-Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, "\x1a"},
      {"Ctrl-Y", SDLK_y, SDL_SCANCODE_Y, KMOD_RCTRL, "\x19"},
      {"Ctrl-Shift-Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_RSHIFT, "\x19"},
      {"Ctrl-Shift-Z on a Cyrillic layout", 0x437, SDL_SCANCODE_Z, KMOD_RCTRL | KMOD_LSHIFT,
       "\x19"},
      {"Alt-E", SDLK_e, SDL_SCANCODE_E, KMOD_LALT, ExtendedKey(18)},
      {"Alt-V", SDLK_v, SDL_SCANCODE_V, KMOD_LALT, ExtendedKey(47)},
      {"Alt-H", SDLK_h, SDL_SCANCODE_H, KMOD_LALT, ExtendedKey(35)},
      {"Alt-I", SDLK_i, SDL_SCANCODE_I, KMOD_LALT, ExtendedKey(23)},
      {"Alt-O", SDLK_o, SDL_SCANCODE_O, KMOD_LALT, ExtendedKey(24)},
      {"Alt-D", SDLK_d, SDL_SCANCODE_D, KMOD_LALT, ExtendedKey(32)},
      {"Alt-M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, ExtendedKey(50)},
      {"Alt-J", SDLK_j, SDL_SCANCODE_J, KMOD_LALT, ExtendedKey(36)},
      // A Cyrillic layout reports the letter's code; the key's position decides.
      {"Alt-H on a Cyrillic layout", 0x445, SDL_SCANCODE_H, KMOD_LALT, ExtendedKey(35)},
      {"Ctrl-Q on a Cyrillic layout", 0x44F, SDL_SCANCODE_Q, KMOD_LCTRL, "\x11"},
      // A layout that moves letters (Q where A is) follows the letter.
      {"Ctrl-Q on a moved layout", SDLK_q, SDL_SCANCODE_A, KMOD_LCTRL, "\x11"},
      {"plain letter comes as text", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, ""},
      {"shifted letter comes as text", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, ""},
      {"Space comes as text", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, ""},
      {"modifier alone", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, ""},
      {"Ctrl with a digit", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, ""},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a failure, and c.what names the
  // row that failed.
  for (const PressCase& c : cases) {
    EXPECT_EQ(MapKeyPress(c.key, c.scancode, c.modifiers), c.expected) << c.what;
  }
}

TEST(KeyMappingTest, TypedTextBecomesMikBytes) {
  // ASCII characters keep their codes, and each one becomes a key of its own.
  const std::vector<std::string> latin = {"a", "+", "1", " "};
  EXPECT_EQ(MapTextInput("a+1 ", KMOD_NONE), latin);
  // Two UTF-8 bytes go in for each letter and one MIK byte comes out. Shift does not hold text
  // back as Ctrl and Alt do.
  const std::vector<std::string> cyrillic = {"\x80", "\xBF"};  // А and я
  EXPECT_EQ(MapTextInput("Ая", KMOD_LSHIFT), cyrillic);
  // Only x survives: the first character takes three bytes and has no MIK byte, tab is below 32,
  // and DEL is 127. A dropped character must not end the loop, or x would be lost too.
  const std::vector<std::string> dropped = {"x"};
  EXPECT_EQ(MapTextInput("\xe2\x82\xac\tx\x7f", KMOD_NONE), dropped);  // €, tab, DEL
  EXPECT_TRUE(MapTextInput("e", KMOD_LALT).empty());
  EXPECT_TRUE(MapTextInput("q", KMOD_LCTRL).empty());
}

}  // namespace
}  // namespace pellan
