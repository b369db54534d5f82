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

std::optional<std::string> Resolve(const std::string& name) {
  if (FileExists(name)) return name;
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  const std::string last = name.substr(folder.size());
  if (last.empty()) return std::nullopt;

  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : fs::path(folder), error);
  if (error) return std::nullopt;
  std::vector<std::string> matches;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    if (error) break;
    const std::string entry = entries->path().filename().string();
    if (entry.empty() || entry[0] == '.' || !common::EqualIgnoringCase(entry, last)) continue;
    std::error_code statusError;
    if (entries->is_regular_file(statusError) && !statusError) matches.push_back(entry);
  }
  if (matches.empty()) return std::nullopt;
  return folder + *std::min_element(matches.begin(), matches.end(), common::ComesFirstInFileList);
}

}  // namespace

std::optional<std::string> FindNetlistFile(const std::string& typed) {
  if (typed.empty() || typed.find_first_of("?*") != std::string::npos) return std::nullopt;
  if (std::optional<std::string> found = Resolve(typed)) return found;
  const std::size_t lastStart = typed.rfind('/') == std::string::npos ? 0 : typed.rfind('/') + 1;
  if (typed.find('.', lastStart) != std::string::npos || lastStart == typed.size()) {
    return std::nullopt;
  }
  return Resolve(typed + kSchematicExtension);
}

}  // namespace korvel
