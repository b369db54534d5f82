#pragma once
// A file written the safe way: whole into a new file beside it, synced, then renamed over it,
// so that a failure (a full disk) leaves an older file as it was. Only an ordinary file (or a
// name that does not exist yet) is a target: a FIFO would hold korvel until someone reads it,
// a device or a folder is no place for a plot. Symbolic links are followed to the file they
// name, and the new file keeps the old one's permission bits (and, where allowed, its owner).
#include <string>
#include <string_view>

namespace korvel {

// Empty when `name` now holds exactly `bytes`; else why not, e.g. "not an ordinary file" or
// the system's reason for a failed write.
std::string ReplaceFileContents(const std::string& name, std::string_view bytes);

}  // namespace korvel
