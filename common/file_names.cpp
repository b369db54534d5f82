#include "common/file_names.h"

#include <algorithm>

namespace common {

char UpperLatin(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return UpperLatin(x) == UpperLatin(y); });
}

bool ComesFirstInFileList(std::string_view a, std::string_view b) {
  const auto upperLess = [](char x, char y) {
    return static_cast<unsigned char>(UpperLatin(x)) < static_cast<unsigned char>(UpperLatin(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), upperLess)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), upperLess)) return false;
  return a < b;
}

}  // namespace common
