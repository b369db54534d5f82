/*
 * Points descriptor 2 at an unlinked temporary file, then restores it and reads the file back, so
 * stdio output and direct writes are both caught. While file_ is below 0 nothing is captured, and
 * Release() returns an empty text.
 */
#include "editor/runtime/sdl/stderr_capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace pellan {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  char name[] = "/tmp/pellan-stderr-XXXXXX";
  file_ = mkstemp(name);
  if (file_ < 0) return;  // nothing held back then
  unlink(name);
  savedStderr_ = dup(STDERR_FILENO);
  if (savedStderr_ < 0 || dup2(file_, STDERR_FILENO) < 0) {
    if (savedStderr_ >= 0) close(savedStderr_);
    savedStderr_ = -1;
    close(file_);
    file_ = -1;
  }
}

StderrCapture::~StderrCapture() { Release(); }

std::string StderrCapture::Release() {
  if (file_ < 0) return {};
  std::fflush(stderr);
  dup2(savedStderr_, STDERR_FILENO);
  close(savedStderr_);
  std::string text;
  char buffer[512];
  ssize_t got = 0;
  // pread carries its own offset, because the file position stands behind the text just written.
  for (off_t at = 0; (got = pread(file_, buffer, sizeof buffer, at)) > 0; at += got) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(file_);
  file_ = -1;
  savedStderr_ = -1;
  return text;
}

}  // namespace pellan
