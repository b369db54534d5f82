#pragma once
// File names as both programs compare them: letters a-z match either case, every other byte
// only itself; the editor's file list order.
#include <string_view>

namespace common {

// a-z as A-Z, every other byte as it is.
char UpperLatin(char c);

// Equal but for the case of a-z.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The file list's order: by name ignoring the case of a-z, then by the bytes.
bool ComesFirstInFileList(std::string_view a, std::string_view b);

}  // namespace common
