#pragma once
// Sequential text files with CR LF line ends. Every failure comes back as a result with a
// message; nothing here ends the program.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace pellan {

// File names inside the editor are MIK texts like every other text; on disk they are UTF-8.
std::string DiskName(std::string_view mikName);
// The MIK form of a name read from disk, or nothing when MIK cannot spell it.
std::optional<std::string> EditorName(std::string_view diskName);

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // mode 'O' creates or replaces, 'I' reads, 'A' appends; `name` is a MIK text.
  bool Open(const std::string& name, char mode);
  // The same with a name as the file system spells it.
  bool OpenDiskName(const std::string& diskName, char mode);
  // Writes into an open descriptor, which the file now owns; `diskName` names it in messages.
  bool OpenDescriptor(int descriptor, const std::string& diskName);
  // Writes go into memory; Contents() holds them after Close.
  bool OpenInMemory();
  const std::string& Contents() const { return contents_; }
  bool WriteLine(std::string_view text);   // text, then CR LF
  bool WriteBytes(std::string_view bytes); // no translation
  // One line without its end. A line ends at CR (an LF right after it belongs to the end) or
  // at an LF alone; Ctrl-Z or the physical end ends the file. False at the end of the file.
  bool ReadLine(std::string& line);
  // False when the line ReadLine gave last ran into the physical end of the file.
  bool LastLineEnded() const { return lineEnded_; }
  bool EndOfFile();
  // Everything written so far onto the disk itself (a power loss keeps it); false when not.
  bool Sync();
  bool Close();              // flushes; false when the data could not be written
  bool IsOpen() const { return file_ != nullptr; }
  // What went wrong first, for the message row.
  const std::string& Error() const { return error_; }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  std::string error_;
  bool failed_ = false;
  bool lineEnded_ = true;
  char* memory_ = nullptr;  // open_memstream's buffer while an in-memory file is open
  std::size_t memorySize_ = 0;
  std::string contents_;

  // Closes what is open and forgets its outcome; `name` is the next file's, for messages.
  void Restart(const std::string& name);
  // Notes a failure with the system's reason; the first one stays the one reported.
  void Fail(const char* what);
};

}  // namespace pellan
