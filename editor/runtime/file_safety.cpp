#include "editor/runtime/file_safety.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor/runtime/mik.h"

namespace pellan {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as the system's own limit on a chain of links

std::string NotOrdinary() { return Mik("не е обикновен файл"); }
std::string WriteProtected() { return Mik("файлът е защитен срещу запис"); }
std::string TooLarge(std::uintmax_t largest) {
  return Mik("файлът е по-голям от ") + std::to_string(largest / (1024 * 1024)) +
         Mik(" MB и не е схема");
}

}  // namespace

FileCheck CheckFile(const std::string& name) {
  FileCheck check;
  struct stat status {};
  if (stat(DiskName(name).c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return check;  // kMissing
    check.state = FileState::kUnreachable;
    check.reason = std::strerror(errno);
    return check;
  }
  if (!S_ISREG(status.st_mode)) {
    check.state = FileState::kNotOrdinary;
    check.reason = NotOrdinary();
    return check;
  }
  check.state = FileState::kOrdinary;
  check.size = static_cast<std::uintmax_t>(status.st_size);
  return check;
}

std::string ReadRefusal(const std::string& name, std::uintmax_t largest) {
  const FileCheck check = CheckFile(name);
  if (check.state == FileState::kOrdinary && check.size > largest) return TooLarge(largest);
  return check.reason;
}

std::string ReplaceRefusal(const std::string& name) {
  const FileCheck check = CheckFile(name);
  if (check.state != FileState::kOrdinary) return check.reason;
  struct stat status {};
  const std::string disk = DiskName(name);
  if (stat(disk.c_str(), &status) != 0) return std::strerror(errno);
  // Root may write anything; a file whose permissions forbid writing stays protected anyway,
  // as editors treat it.
  if ((status.st_mode & 0222) == 0 || access(disk.c_str(), W_OK) != 0) return WriteProtected();
  return {};
}

std::string FinalTarget(const std::string& diskName) {
  fs::path path = diskName;
  std::error_code error;
  for (int hop = 0; hop < kMostLinks && fs::is_symlink(path, error); ++hop) {
    const fs::path link = fs::read_symlink(path, error);
    if (error) break;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return path.string();
}

bool ReplaceFile(const std::string& name, const std::function<bool(TextFile&)>& write,
                 std::string& error) {
  if (std::string refusal = ReplaceRefusal(name); !refusal.empty()) {
    error = refusal;
    return false;
  }
  const std::string target = FinalTarget(DiskName(name));
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0;
  const std::string temporary = target + ".~sv";
  unlink(temporary.c_str());  // a leftover of a run that died while saving (never a folder)
  TextFile file;
  if (!file.OpenDiskName(temporary, 'O')) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = write(file);
  const bool closed = file.Close();
  if (!written || !closed) {
    error = file.Error();
    std::remove(temporary.c_str());
    return false;
  }
  if (replacing) {
    // Owner first: a change of owner clears the set-id bits that chmod then puts back. Only
    // root may give a file away; otherwise the new file keeps our owner.
    if (chown(temporary.c_str(), old.st_uid, old.st_gid) != 0 && errno != EPERM) {
      error = std::strerror(errno);
      std::remove(temporary.c_str());
      return false;
    }
    if (chmod(temporary.c_str(), old.st_mode & 07777) != 0) {
      error = std::strerror(errno);
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace pellan
