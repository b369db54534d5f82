#pragma once
// What the editor may do with a named file before it opens it. Only ordinary files are read or
// written: a FIFO would hold the editor until someone opens its other end, a device such as
// /dev/zero never ends. A file is replaced the safe way: written whole beside its target, then
// renamed over it, with the target's permissions, through symbolic links to the file they name.
// Names are MIK texts; reasons come back as MIK texts for the message row.
#include <cstdint>
#include <functional>
#include <string>

#include "editor/runtime/text_file.h"

namespace pellan {

// No grid's schematic file comes near this; anything larger is not one.
inline constexpr std::uintmax_t kLargestSchematicFile = 4 * 1024 * 1024;

enum class FileState { kMissing, kOrdinary, kNotOrdinary, kUnreachable };

struct FileCheck {
  FileState state = FileState::kMissing;
  std::uintmax_t size = 0;
  std::string reason;  // why it is not an ordinary file one can use (MIK); empty otherwise
};

// Follows symbolic links.
FileCheck CheckFile(const std::string& name);

// The reason a file of at most `largest` bytes cannot be read from `name`, or "".
std::string ReadRefusal(const std::string& name, std::uintmax_t largest);
// The reason `name` cannot be replaced (not an ordinary file, or its permissions allow no
// writing, which is honoured also for root), or "" (a missing file can be created).
std::string ReplaceRefusal(const std::string& name);

// The file a name finally stands for, through its symbolic links (a disk name).
std::string FinalTarget(const std::string& diskName);

// Writes the file through `write` into a temporary file beside the final target and renames
// it over the target only when everything was written, so a failure (a full disk) never
// destroys the previous file. The new file keeps the old one's permission bits (and, where
// allowed, its owner). False with the reason in `error` (MIK).
bool ReplaceFile(const std::string& name, const std::function<bool(TextFile&)>& write,
                 std::string& error);

}  // namespace pellan
