#pragma once
// The names of the files that match a typed name with the wildcards "*" and "?".
#include <string>
#include <string_view>
#include <vector>

namespace pellan {

inline constexpr int kMaxListedFiles = 128;

// Search results as the old directory search reported them.
inline constexpr int kSearchFull = 0;           // stopped because the list was full
inline constexpr int kSearchFileNotFound = 2;   // nothing matched
inline constexpr int kSearchPathNotFound = 3;   // the folder does not exist or cannot be read
inline constexpr int kSearchNoMoreFiles = 18;   // complete search

struct FileList {
  std::vector<std::string> names;  // without the folder part
  int error = kSearchFileNotFound;
};

// Ordinary files (no folders, no names starting with ".") in the pattern's folder (the part up
// to its last "/", else the current folder) whose names match the rest of the pattern: "?" is
// any one character, "*" any run of characters (also none); a pattern ending in ".*" also
// matches names without a dot. Letters a-z and A-Z match either case. Sorted by name ignoring
// case, at most maxNames of them.
FileList ListFiles(std::string_view pattern, int maxNames = kMaxListedFiles);

// The name-matching rule of ListFiles on its own.
bool NameMatches(std::string_view pattern, std::string_view name);

}  // namespace pellan
