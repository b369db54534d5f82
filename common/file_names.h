#pragma once
// File names as both programs compare them: letters a-z match either case, every other byte
// only itself; the editor's file list order; where a chain of symbolic links ends.
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// a-z as A-Z, every other byte as it is.
char UpperLatin(char c);

// Equal but for the case of a-z.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// The file list's order: by name ignoring the case of a-z, then by the bytes.
bool ComesFirstInFileList(std::string_view a, std::string_view b);

// The file a name finally stands for, through its symbolic links (at most 40, as the system's
// own limit on a chain of links); the name itself when it is no link.
std::string FinalLinkTarget(const std::string& name);

// Why `name` may not be read as a file of at most `largest` bytes ("not an ordinary file",
// "larger than N MB", or the system's reason), or "" when it may. Asked before opening, so that
// a FIFO is never opened and waited on, nor a device read without end.
std::string OrdinaryFileRefusal(const std::string& name, std::uintmax_t largest);

}  // namespace common
