#pragma once
// The bytes of a netlist are in the editor's code page: names may hold Cyrillic letters and
// the multiplication dot that joins coefficients. This is how each byte is shown.
#include <string>

namespace korvel {

// The Unicode character shown for a byte, or U'?' for one without meaning here.
char32_t DisplayedCharacter(unsigned char byte);

// The character as UTF-8.
std::string DisplayedUtf8(unsigned char byte);

}  // namespace korvel
