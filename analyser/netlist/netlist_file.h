#pragma once
// The line store of a netlist file: how the bytes of the file become lines, and the bounds a
// netlist is held to.
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

enum class ReadStatus { kOk, kNotFound, kNotOrdinary, kTooManyLines, kUnreadable };

struct NetlistText {
  ReadStatus status = ReadStatus::kOk;
  std::vector<std::string> lines;  // each cut to 255 characters
  std::string message;             // for every status but kOk: a one-line reason
};

// What a netlist may hold before it is refused with a message.
struct AnalysisBounds {
  int lines = 0;
  int nodes = 0;       // after series reduction
  int terms = 0;       // distinct terms of one polynomial; 0: as many as memory holds
  int pathLength = 0;  // branches on one delay-free path
};

// The bounds the analyser has without options: far beyond any filter drawn by hand.
constexpr AnalysisBounds kWideBounds = {10'000, 1'000, 0, 10'000};
// The bounds of the original analyser's tables.
constexpr AnalysisBounds kOriginalBounds = {200, 50, 199, 50};

constexpr std::size_t kMaxLineLength = 255;

// A line ends at a carriage return, with one line feed directly after it belonging to the
// line end, or at a line feed alone (files written on Unix). Ctrl-Z or the end of the bytes ends
// the file. Each line keeps its first 255 characters. More than maxLines lines: kTooManyLines.
NetlistText SplitNetlistText(std::string_view bytes, int maxLines = kOriginalBounds.lines);

// The existence test: no "?" or "*" in the name, and an ordinary file.
bool FileExists(const std::string& name);

// Reads all lines of a file that passed the existence test; more than maxLines lines give
// kTooManyLines.
NetlistText ReadNetlistLines(const std::string& name, int maxLines = kOriginalBounds.lines);

}  // namespace korvel
