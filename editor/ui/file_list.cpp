/*
 * Turns a typed path with wildcards into a sorted list of file names. ListFiles splits the pattern
 * at its last slash, walks that one folder without descending and asks NameMatches about each
 * ordinary file. NameMatches tries GlobMatches first and then the rule for names without a dot.
 * Sorting comes before cutting, so a full list holds the first names in order, not whichever the
 * folder delivered first.
 */
#include "editor/ui/file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/file_names.h"
#include "editor/runtime/text_file.h"

namespace pellan {
namespace {

bool GlobMatches(std::string_view pattern, std::string_view name) {
  // Iterative matching with one back-track point for the last "*": linear in practice.
  std::size_t p = 0, n = 0;
  std::size_t starPattern = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || common::UpperLatin(pattern[p]) == common::UpperLatin(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starPattern = p++;
      starName = n;
    } else if (starPattern != std::string_view::npos) {
      // Mismatch after a star: the star takes one more character and matching resumes behind it.
      // With "*AB" against "AAB", B fails on the second A, so the star takes the first A and the
      // rest fits.
      p = starPattern + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool NameMatches(std::string_view pattern, std::string_view name) {
  if (GlobMatches(pattern, name)) return true;
  // "*.*" and "NAME.*" stand for names with any extension or none, as they always did.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos) {
    // For "README" and "*.*" this tries "*", which matches.
    return GlobMatches(pattern.substr(0, pattern.size() - 2), name);
  }
  return false;
}

FileList ListFiles(std::string_view pattern, int maxNames) {
  namespace fs = std::filesystem;
  FileList result;
  const std::size_t slash = pattern.rfind('/');
  const std::string_view namePattern = slash == std::string_view::npos ? pattern : pattern.substr(slash + 1);
  fs::path folder = ".";
  if (slash != std::string_view::npos) {
    // For "/X*" the part before the slash is empty, so the root is named directly.
    folder = slash == 0 ? fs::path("/") : fs::path(DiskName(pattern.substr(0, slash)));
  }

  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    result.error = kSearchPathNotFound;
    return result;
  }
  std::vector<std::string> names;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) break;
    // Names come back as MIK texts; a name that MIK cannot spell could not be opened again.
    const auto editorName = EditorName(entries->path().filename().string());
    if (!editorName) continue;
    const std::string& name = *editorName;
    if (name.empty() || name[0] == '.' || namePattern.empty()) continue;
    std::error_code statusError;
    if (!entries->is_regular_file(statusError) || statusError) continue;
    if (NameMatches(namePattern, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), common::ComesFirstInFileList);

  // A negative maximum counts as 0. Exactly `limit` matches still report a complete search; one
  // more reports a full list.
  const auto limit = static_cast<std::size_t>(std::max(maxNames, 0));
  if (names.empty()) {
    result.error = kSearchFileNotFound;
  } else if (names.size() > limit) {
    names.resize(limit);
    result.error = kSearchFull;
  } else {
    result.error = kSearchNoMoreFiles;
  }
  result.names = std::move(names);
  return result;
}

}  // namespace pellan
