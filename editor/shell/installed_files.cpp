/*
 * Locates files installed beside the program, falling back to the plain logo name whenever the
 * installed copy is missing or its path cannot be used.
 */
#include "editor/shell/installed_files.h"

#include <filesystem>
#include <system_error>

#include "editor/runtime/mik.h"
#include "editor/ui/file_list.h"

namespace pellan {

namespace {
constexpr const char* kLogo = "LOGO.PSC";
}  // namespace

std::string InstalledShareFolder(const std::string& programFolder) {
  if (programFolder.empty()) return {};
  // For /usr/bin this gives /usr/share/pellan. The folder must come without a trailing slash,
  // since parent_path would then drop only the slash.
  const std::filesystem::path share =
      std::filesystem::path(programFolder).parent_path() / "share" / "pellan";
  // With an error code, an unreadable path counts as absent instead of throwing.
  std::error_code error;
  return std::filesystem::is_directory(share, error) ? share.string() : std::string();
}

std::string LogoFileName(const std::string& programFolder) {
  if (!ListFiles(kLogo).names.empty()) return kLogo;
  const std::string share = InstalledShareFolder(programFolder);
  if (share.empty()) return kLogo;
  const std::filesystem::path installed = std::filesystem::path(share) / kLogo;
  std::error_code error;
  const std::string mik = Mik(installed.string());
  // A folder name the editor cannot spell in MIK is not taken.
  if (!std::filesystem::is_regular_file(installed, error) || MikToUtf8(mik) != installed.string()) {
    return kLogo;
  }
  return mik;
}

}  // namespace pellan
