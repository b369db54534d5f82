#pragma once
// The rescue file kept ready for a crash: when the editor dies of a fault (SIGSEGV, SIGABRT,
// SIGBUS, SIGFPE, SIGILL) or loses its display, nothing of its own code can be trusted any
// more, so the file's name and bytes and both reports are prepared beforehand, whenever the
// schematic changed, and the handler only writes them with plain system calls.
#include <string>

namespace pellan {

struct RescueImage {
  std::string diskName;      // the rescue file, as the file system spells it
  std::string contents;      // its bytes
  std::string savedReport;   // for standard error when the file was written ...
  std::string failedReport;  // ... and when it could not be
};

// Makes `image` the one a crash writes. Without a file name nothing is written, only the
// saved report (say, that nothing was unsaved).
void PublishRescueImage(RescueImage image);

// Writes the published image and then "pellan: " + cause + "; " + the report + a line end to
// standard error. The file is replaced whole, as a save replaces one (file_safety.h), also
// through a symbolic link. Only async-signal-safe calls; true when the file was written.
bool WriteRescueImage(const char* cause);

// Handlers of the fault signals that write the image and end the child program's group
// (child_group.h), then let the signal end the program as it would have (with its core dump).
void InstallCrashHandlers();

}  // namespace pellan
