#pragma once
// Code page MIK: 0x00-0x7F ASCII (with the code page 437 pictures for the control codes),
// 0x80-0xBF the Cyrillic letters А..я, 0xC0-0xDF box drawing, 0xE0-0xFF as code page 437.
// All texts inside the editor are MIK bytes; Unicode exists only at the edges.
#include <string>
#include <string_view>

namespace pellan {

// Unicode code point shown by a MIK byte.
char32_t MikToUnicode(unsigned char byte);

// MIK byte for a code point, or -1 when MIK has none.
int UnicodeToMik(char32_t codePoint);

// A UTF-8 source literal as MIK bytes; characters without a MIK byte become '?'.
std::string Mik(std::string_view utf8);

// MIK bytes as UTF-8 (reports, terminal output, tests).
std::string MikToUtf8(std::string_view mik);

// Upper case of a-z only (other bytes unchanged).
std::string UpperCase(std::string_view text);

}  // namespace pellan
