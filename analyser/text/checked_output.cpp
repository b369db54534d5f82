/*
 * Buffers characters and writes them to a descriptor, remembering the first error. Overflow, sync
 * and Close all go through Drain, which writes nothing more once an error is held.
 */
#include "analyser/text/checked_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvel {

bool CheckedOutput::Drain() {
  const char* next = pbase();
  while (firstError == 0 && next < pptr()) {
    // A write may take only part of the bytes, so the loop resumes at next; one interrupted by a
    // signal is tried again.
    const ssize_t written = ::write(descriptor, next, static_cast<std::size_t>(pptr() - next));
    if (written > 0) {
      next += written;
    } else if (written == 0 || errno != EINTR) {
      firstError = written == 0 ? EIO : errno;
    }
  }
  setp(buffer.data(), buffer.data() + buffer.size());
  return firstError == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int CheckedOutput::sync() { return Drain() ? 0 : -1; }

CheckedOutput::~CheckedOutput() {
  if (descriptor >= 0) Close();
}

std::string CheckedOutput::Close() {
  Drain();
  if (::close(descriptor) != 0 && firstError == 0 && errno != EINTR) firstError = errno;
  descriptor = -1;
  return firstError == 0 ? std::string() : std::strerror(firstError);
}

}  // namespace korvel
