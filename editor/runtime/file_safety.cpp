#include "editor/runtime/file_safety.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/file_names.h"
#include "editor/runtime/mik.h"

namespace pellan {
namespace {

namespace fs = std::filesystem;


std::string NotOrdinary() { return Mik("не е обикновен файл"); }
std::string WriteProtected() { return Mik("файлът е защитен срещу запис"); }
std::string TooLarge(std::uintmax_t largest) {
  return Mik("файлът е по-голям от ") + std::to_string(largest / (1024 * 1024)) +
         Mik(" MB и не е схема");
}

}  // namespace

FileCheck CheckFile(const std::string& name) { return CheckDiskFile(DiskName(name)); }

FileCheck CheckDiskFile(const std::string& diskName) {
  FileCheck check;
  struct stat status {};
  if (stat(diskName.c_str(), &status) != 0) {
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

std::string ReplaceRefusal(const std::string& name) { return DiskReplaceRefusal(DiskName(name)); }

std::string DiskReplaceRefusal(const std::string& disk) {
  const FileCheck check = CheckDiskFile(disk);
  if (check.state != FileState::kOrdinary) return check.reason;
  struct stat status {};
  if (stat(disk.c_str(), &status) != 0) return std::strerror(errno);
  // Root may write anything; a file whose permissions forbid writing stays protected anyway,
  // as editors treat it.
  if ((status.st_mode & 0222) == 0 || access(disk.c_str(), W_OK) != 0) return WriteProtected();
  return {};
}

ReplacementNames NamesForReplacing(const std::string& diskName, const char* suffix) {
  ReplacementNames names;
  names.target = common::FinalLinkTarget(diskName);
  names.temporary = names.target + suffix;
  const std::string folder = fs::path(names.target).parent_path().string();
  names.folder = folder.empty() ? "." : folder;
  return names;
}

int CreateTemporary(const ReplacementNames& names) {
  struct stat old {};
  const bool replacing = stat(names.target.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) return -1;
  if (replacing && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  const mode_t mode = replacing ? old.st_mode & 07777 : 0666;
  // O_EXCL: the name is a new file of ours, never a link planted there to another file.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
  int fd = open(names.temporary.c_str(), flags, mode & 0777);
  // A leftover of a run that died while writing (unlink takes a link itself, never a folder).
  if (fd < 0 && errno == EEXIST && unlink(names.temporary.c_str()) == 0) {
    fd = open(names.temporary.c_str(), flags, mode & 0777);
  }
  if (fd < 0 || !replacing) return fd;
  // Before a byte is written: the owner first, as a change of owner clears the set-id bits
  // that fchmod then puts back (and undoes the umask). Only root may give a file away;
  // otherwise the new file keeps our owner.
  if ((fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) || fchmod(fd, mode) != 0) {
    const int error = errno;
    close(fd);
    DropTemporary(names);
    errno = error;
    return -1;
  }
  return fd;
}

bool MoveIntoPlace(const ReplacementNames& names) {
  if (rename(names.temporary.c_str(), names.target.c_str()) != 0) {
    DropTemporary(names);
    return false;
  }
  // The file is in place now; a folder that cannot be synced only makes the new name less
  // durable, which is no reason to report the save as failed.
  const int folder = open(names.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

void DropTemporary(const ReplacementNames& names) {
  const int error = errno;
  unlink(names.temporary.c_str());
  errno = error;
}

bool ReplaceFile(const std::string& name, const std::function<bool(TextFile&)>& write,
                 std::string& error) {
  if (std::string refusal = ReplaceRefusal(name); !refusal.empty()) {
    error = refusal;
    return false;
  }
  const ReplacementNames names = NamesForReplacing(DiskName(name));
  const int fd = CreateTemporary(names);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  TextFile file;
  const bool written = file.OpenDescriptor(fd, names.temporary) && write(file) && file.Sync();
  const bool closed = file.Close();
  if (!written || !closed) {
    error = file.Error();
    DropTemporary(names);
    return false;
  }
  if (!MoveIntoPlace(names)) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace pellan
