/*
 * Compares and orders names with only a-z folded, byte by byte whatever the locale, and asks the
 * file system about links and file types. UpperLatin is the one folding rule under both
 * comparisons, so equality and order agree on case.
 */
#include "common/file_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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
  // Reached only when the folded names are equal: "A" comes before "a", so two different names
  // never tie.
  return a < b;
}

std::string FinalLinkTarget(const std::string& name) {
  namespace fs = std::filesystem;
  constexpr int kMostLinks = 40;
  fs::path path = name;
  std::error_code error;
  for (int hop = 0; hop < kMostLinks && fs::is_symlink(path, error); ++hop) {
    const fs::path link = fs::read_symlink(path, error);
    if (error) break;
    // A relative target counts from the link's own folder: dir/a pointing to b gives dir/b.
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path.string();
}

std::string OrdinaryFileRefusal(const std::string& name, std::uintmax_t largest) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) return std::strerror(errno);
  if (!S_ISREG(status.st_mode)) return "not an ordinary file";
  if (static_cast<std::uintmax_t>(status.st_size) > largest) {
    // The shift rounds down to whole MB: a limit of 1572864 bytes reads as 1 MB.
    return "larger than " + std::to_string(largest >> 20) + " MB";
  }
  return {};
}

}  // namespace common
