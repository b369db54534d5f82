/*
 * Turns a typed name into an ordinary file and reads its lines. LookUp tries the name as typed and
 * then with the extension, and Resolve does the search for each of the two: the exact name first,
 * then the folder's entries without regard to case. Both public functions go through LookUp, so
 * finding and reading agree on the file.
 */
#include "analyser/netlist/netlist_file_name.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "analyser/netlist/netlist_file.h"
#include "common/file_names.h"

namespace korvel {
namespace {

constexpr const char* kSchematicExtension = ".PSC";

// What a name stands for: the ordinary file, or none and whether some other entry (a folder,
// a FIFO, a device) bears the name.
struct Lookup {
  std::optional<std::string> file;
  bool otherEntry = false;
};

bool IsOtherEntry(const std::filesystem::file_status& status) {
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

Lookup Resolve(const std::string& name) {
  if (FileExists(name)) return {name};
  std::error_code error;
  Lookup lookup;
  // The error_code overload does not throw; a name that does not exist simply leaves otherEntry
  // false.
  lookup.otherEntry = IsOtherEntry(std::filesystem::status(name, error));
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  // The folder keeps its slash, so it can be joined to a match directly: "sub/deep" splits into
  // "sub/" and "deep".
  const std::string last = name.substr(folder.size());
  if (last.empty()) return lookup;

  namespace fs = std::filesystem;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
  if (error) return lookup;
  std::vector<std::string> matches;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) break;
    const std::string entry = entries->path().filename().string();
    if (entry.empty() || entry[0] == '.' || !common::EqualIgnoringCase(entry, last)) continue;
    std::error_code statusError;
    const fs::file_status status = entries->status(statusError);
    if (statusError) continue;
    if (fs::is_regular_file(status)) {
      matches.push_back(entry);
    } else if (IsOtherEntry(status)) {
      lookup.otherEntry = true;
    }
  }
  if (matches.empty()) return lookup;
  // Directory entries come in no fixed order, so the smallest match is taken to give the same file
  // each time.
  return {folder + *std::min_element(matches.begin(), matches.end(), common::ComesFirstInFileList)};
}

Lookup LookUp(const std::string& typed) {
  if (typed.empty() || typed.find_first_of("?*") != std::string::npos) return {};
  Lookup lookup = Resolve(typed);
  if (lookup.file) return lookup;
  const std::size_t lastStart = typed.rfind('/') == std::string::npos ? 0 : typed.rfind('/') + 1;
  // Only the part after the last slash is searched for a dot: "a.b/net" still gets the extension,
  // "biquad.ps" does not.
  if (typed.find('.', lastStart) != std::string::npos || lastStart == typed.size()) {
    return lookup;
  }
  Lookup withExtension = Resolve(typed + kSchematicExtension);
  // Keeps what the first search saw: for a folder "sub" without any "sub.PSC", the answer stays
  // "Not an ordinary file".
  withExtension.otherEntry = withExtension.otherEntry || lookup.otherEntry;
  return withExtension;
}

}  // namespace

std::optional<std::string> FindNetlistFile(const std::string& typed) { return LookUp(typed).file; }

NetlistText ReadNamedNetlist(const std::string& typed, int maxLines) {
  const Lookup lookup = LookUp(typed);
  if (lookup.file) return ReadNetlistLines(*lookup.file, maxLines);
  NetlistText text;
  text.status = lookup.otherEntry ? ReadStatus::kNotOrdinary : ReadStatus::kNotFound;
  text.message = lookup.otherEntry ? "Not an ordinary file" : "File not found";
  return text;
}

}  // namespace korvel
