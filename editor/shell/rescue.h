#pragma once
// When a run-time error ends the editor, the schematic in memory is written to a rescue file
// first, so that no work is lost; F3 reads it back like any schematic.
#include <string>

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

}  // namespace pellan
