#pragma once
// Key presses and typed text of the window as the editor's key texts (one character, or code 0
// and a scan code). Pure functions over SDL's key codes: no SDL calls.
#include <SDL2/SDL_keycode.h>

#include <string>
#include <string_view>
#include <vector>

namespace pellan {

// The key text of a key press; "" when the press has no key of its own (printable keys
// arrive as text input, which follows their press).
//   Ctrl-PrtSc is also Ctrl-F12, since desktops often take the PrtSc key for themselves.
//   Alt with the arrows (or the keypad's 8, 2, 4, 6) gives the characters 8, 2, 4, 6.
std::string MapKeyPress(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers);

// The keys of typed text: each character as its MIK byte (characters without one, and
// control characters, are dropped). Nothing while Ctrl or Alt is held: then the press
// itself was the key.
std::vector<std::string> MapTextInput(std::string_view utf8, Uint16 modifiers);

}  // namespace pellan
