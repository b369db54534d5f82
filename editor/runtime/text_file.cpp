/*
 * Reads and writes sequential text through one C stream, which stands on a named file, an open
 * descriptor or a memory buffer. Each way of opening goes through Restart, which closes the
 * previous stream and clears its error, so one object can serve several files in turn. Stream
 * failures after opening go through Fail, which sets failed_ and so makes a later Close return
 * false even when closing itself succeeds. Reading peeks one byte and pushes it back, so EndOfFile
 * can be asked before each ReadLine without losing data.
 */
#include "editor/runtime/text_file.h"

#include "editor/runtime/mik.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pellan {
namespace {

constexpr int kEndOfText = 26;  // Ctrl-Z ends a text file

// A stream's error flag can outlive the errno of the failure that set it.
std::string Reason() { return std::strerror(errno != 0 ? errno : EIO); }

}  // namespace

std::string DiskName(std::string_view mikName) { return MikToUtf8(mikName); }

std::optional<std::string> EditorName(std::string_view diskName) {
  std::string mik = Mik(diskName);
  // Only a name that survives the round trip byte for byte counts as spelled in MIK.
  if (MikToUtf8(mik) != diskName) return std::nullopt;
  return mik;
}

TextFile::~TextFile() {
  if (file_ != nullptr) std::fclose(file_);
  // The memory stream may still move its buffer while fclose flushes, so the buffer is freed only
  // afterwards.
  std::free(memory_);
}

void TextFile::Restart(const std::string& name) {
  if (file_ != nullptr) Close();
  failed_ = false;
  lineEnded_ = true;
  error_.clear();
  contents_.clear();
  name_ = name;
}

bool TextFile::OpenInMemory() {
  Restart("memory");
  file_ = open_memstream(&memory_, &memorySize_);
  if (file_ == nullptr) {
    error_ = "Cannot write into memory: " + Reason();
    return false;
  }
  return true;
}

bool TextFile::Open(const std::string& name, char mode) {
  if (!OpenDiskName(DiskName(name), mode)) return false;
  // Later messages then show the caller's own spelling, not one converted to disk form and back.
  name_ = name;
  return true;
}

bool TextFile::OpenDiskName(const std::string& diskName, char mode) {
  const std::string name = EditorName(diskName).value_or(diskName);
  Restart(name);
  const char* how = mode == 'O' ? "wb" : mode == 'I' ? "rb" : mode == 'A' ? "ab" : nullptr;
  if (how == nullptr) {
    error_ = "Bad file mode for " + name;
    return false;
  }
  if (name.empty()) {
    error_ = "No file name given";
    return false;
  }
  errno = 0;
  file_ = std::fopen(diskName.c_str(), how);
  if (file_ == nullptr) {
    error_ = (mode == 'I' ? "Cannot read " : "Cannot write ") + name + ": " + Reason();
    return false;
  }
  return true;
}

bool TextFile::OpenDescriptor(int descriptor, const std::string& diskName) {
  Restart(EditorName(diskName).value_or(diskName));
  file_ = fdopen(descriptor, "wb");
  if (file_ == nullptr) {
    error_ = "Cannot write " + name_ + ": " + Reason();
    // A failed fdopen leaves the descriptor open, and this object already owns it.
    close(descriptor);
    return false;
  }
  return true;
}

void TextFile::Fail(const char* what) {
  if (failed_) return;
  // Taken before the message is built, since allocating strings could change errno.
  const std::string reason = Reason();
  failed_ = true;
  error_ = what + name_ + ": " + reason;
}

bool TextFile::WriteBytes(std::string_view bytes) {
  if (file_ == nullptr) {
    error_ = "No file is open";
    return false;
  }
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail("Cannot write ");
    return false;
  }
  return true;
}

bool TextFile::WriteLine(std::string_view text) {
  return WriteBytes(text) && WriteBytes("\r\n");
}

bool TextFile::ReadLine(std::string& line) {
  line.clear();
  if (EndOfFile()) return false;
  lineEnded_ = true;
  for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
    if (c == kEndOfText) {
      std::ungetc(c, file_);  // stays unread, so the file remains at its end
      return true;
    }
    if (c == '\n') return true;
    if (c == '\r') {
      const int next = std::fgetc(file_);
      // A byte other than LF belongs to the next line and goes back: "two\rthree" gives two lines.
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
      return true;
    }
    line += static_cast<char>(c);
  }
  if (std::ferror(file_)) {
    Fail("Cannot read ");
    return false;
  }
  lineEnded_ = false;
  return true;  // the last line may lack its end
}

bool TextFile::EndOfFile() {
  if (file_ == nullptr) return true;
  errno = 0;
  const int c = std::fgetc(file_);
  if (c == EOF) {
    // A failing read is no end of the file: the caller must learn that data is missing.
    if (std::ferror(file_)) Fail("Cannot read ");
    return true;
  }
  std::ungetc(c, file_);
  return c == kEndOfText;
}

bool TextFile::Sync() {
  if (file_ == nullptr) return false;
  errno = 0;
  // The order matters: fflush hands stdio's buffer to the system, and only then can fsync put it
  // on the disk.
  if (std::fflush(file_) != 0 || std::ferror(file_) || fsync(fileno(file_)) != 0) {
    Fail("Cannot write ");
  }
  return !failed_;
}

bool TextFile::Close() {
  if (file_ == nullptr) return !failed_;
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  // Runs even after a failed flush, because fclose is what releases the stream.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  // The buffer's address and size are current only after a flush or close, so the copy follows
  // fclose.
  if (memory_ != nullptr) {
    contents_.assign(memory_, memorySize_);
    std::free(memory_);
    memory_ = nullptr;
  }
  if (!flushed || !closed) Fail("Cannot write ");
  return !failed_;
}

}  // namespace pellan
