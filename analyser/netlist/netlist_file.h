#pragma once
// The line store of a netlist file: how the bytes of the file become lines.
#include <string_view>

#include "analyser/analysis/analysis.h"

namespace korvel {

constexpr int kMaxLines = 200;
constexpr std::size_t kMaxLineLength = 255;

// A line ends at a carriage return, with one line feed directly after it belonging to the
// line end, or at a line feed alone (files written on Unix). Ctrl-Z or the end of the bytes ends
// the file. Each line keeps its first 255 characters. More than maxLines lines: kTooManyLines.
NetlistText SplitNetlistText(std::string_view bytes, int maxLines = kMaxLines);

}  // namespace korvel
