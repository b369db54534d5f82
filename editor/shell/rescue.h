#pragma once
// When a run-time error ends the editor, the schematic in memory is written to a rescue file
// first, so that no work is lost; F3 reads it back like any schematic.
#include <string>

#include "editor/runtime/outside_end.h"
#include "editor/runtime/rescue_image.h"
#include "editor/runtime/runtime_error.h"
#include "editor/state/editor.h"

namespace pellan {

// The exit status of a run ended by a run-time error.
inline constexpr int kRuntimeErrorExitCode = 3;

// currentName (NONAME for a new schematic) with the extension ".SAV", beside the current file.
std::string RescueFileName(const DocumentState& document);

// Writes the drawing section of the whole grid to `fileName`; false with the reason in `error`.
bool WriteRescueFile(const Editor& editor, const std::string& fileName, std::string& error);

// The rescue file, then the report on the message row and as the returned UTF-8 text for
// standard error, which names the rescue file (or says why there is none).
std::string RescueAndReport(Editor& editor, const RuntimeError& fault);

// An end from outside (hang-up, termination, ...): the rescue file when the schematic has unsaved
// changes, then the UTF-8 report for standard error, cause first.
std::string RescueAfterOutsideEnd(Editor& editor, OutsideEnd how);

// What a crash would write now: the rescue file of an unsaved schematic, or no file.
RescueImage PrepareRescueImage(const Editor& editor);

// Keeps the crash's rescue image up to date: rebuilt and published only when the grid, the
// name or the saved state changed since the last call, so the call is cheap while idle.
class RescueImageKeeper {
 public:
  void Update(const Editor& editor);

 private:
  bool published_ = false;
  SchematicGrid grid_;
  DocumentState document_;
};

}  // namespace pellan
