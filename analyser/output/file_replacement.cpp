#include "analyser/output/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/file_names.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The rename is lasting once the folder that holds the name is synced too.
void SyncFolderOf(const std::string& file) {
  const fs::path folder = fs::path(file).parent_path();
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string ReplaceFileContents(const std::string& name, std::string_view bytes) {
  const std::string target = common::FinalLinkTarget(name);
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0;
  if (!replacing && errno != ENOENT) return std::strerror(errno);
  if (replacing && !S_ISREG(old.st_mode)) return "not an ordinary file";

  // The temporary file is its owner's alone until it has the final owner and mode.
  std::string temporary = target + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  // Owner first: a change of owner clears the set-id bits that the mode then puts back. Only
  // root may give a file away; otherwise the new file keeps our owner.
  bool ok = !replacing || fchown(fd, old.st_uid, old.st_gid) == 0 || errno == EPERM;
  ok = ok && fchmod(fd, replacing ? old.st_mode & 07777 : NewFileMode()) == 0;
  ok = ok && WriteAll(fd, bytes) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return std::strerror(error);
  }
  SyncFolderOf(target);
  return {};
}

}  // namespace korvel
