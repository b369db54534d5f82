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
FileCheck CheckDiskFile(const std::string& diskName);

// The reason a file of at most `largest` bytes cannot be read from `name`, or "".
std::string ReadRefusal(const std::string& name, std::uintmax_t largest);
// The reason `name` cannot be replaced (not an ordinary file, or its permissions allow no
// writing, which is honoured also for root), or "" (a missing file can be created).
std::string ReplaceRefusal(const std::string& name);
std::string DiskReplaceRefusal(const std::string& diskName);

// The names a replacement works with: the final target of a name, the temporary beside it
// (the target + `suffix`) and the folder of both.
struct ReplacementNames {
  std::string target, temporary, folder;
};
ReplacementNames NamesForReplacing(const std::string& diskName, const char* suffix = ".~sv");

// The steps of replacing a file whole, in async-signal-safe calls only, so that the crash
// handler takes the same way: CreateTemporary, write into it, fsync and close it, then
// MoveIntoPlace (or DropTemporary after a failure).
//
// Creates the temporary, empty, with the target's permission bits and, where allowed, its
// owner (a new file gets 0666 less the umask), so that the new contents are never readable
// by more users than the old. A leftover file or link by that name (of a run that died while
// writing) is removed first; a folder by that name, or a target that is no ordinary file,
// makes it fail. The descriptor, or -1 with errno set.
int CreateTemporary(const ReplacementNames& names);
// Renames the temporary over the target and syncs the folder, so that a power loss keeps the
// new name too. False with errno set, the temporary removed.
bool MoveIntoPlace(const ReplacementNames& names);
// Removes the temporary; errno stays as it was.
void DropTemporary(const ReplacementNames& names);

// Writes the file through `write` into a temporary file beside the final target and renames
// it over the target only when everything was written and synced, so a failure (a full disk)
// never destroys the previous file. The new file has the old one's permission bits (and,
// where allowed, its owner) from its creation on. False with the reason in `error` (MIK).
bool ReplaceFile(const std::string& name, const std::function<bool(TextFile&)>& write,
                 std::string& error);

}  // namespace pellan
