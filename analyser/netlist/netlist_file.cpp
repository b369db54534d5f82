#include "analyser/netlist/netlist_file.h"

#include <utility>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvel {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = '\x1a';

// Cuts bytes into lines as they come, so that a huge file is never held in memory: reading
// stops at Ctrl-Z or as soon as the line bound is passed.
class LineSplitter {
 public:
  explicit LineSplitter(int maxLines) : maxLines(maxLines) {}

  // Returns false when no further byte can change the result.
  bool Feed(char c) {
    if (c == kEndOfFile) return false;
    if (afterCarriageReturn && c == kLineFeed) {
      afterCarriageReturn = false;
      return true;
    }
    afterCarriageReturn = false;
    if (!lineOpen) {
      if (text.lines.size() == static_cast<std::size_t>(maxLines)) {
        text.status = ReadStatus::kTooManyLines;
        text.message = "The netlist has more than " + std::to_string(maxLines) + " lines";
        text.lines.clear();
        return false;
      }
      text.lines.emplace_back();
      lineOpen = true;
    }
    if (c == kCarriageReturn || c == kLineFeed) {
      lineOpen = false;
      afterCarriageReturn = c == kCarriageReturn;
    } else if (text.lines.back().size() < kMaxLineLength) {
      text.lines.back() += c;
    }
    return true;
  }

  NetlistText Result() && { return std::move(text); }

 private:
  int maxLines;
  NetlistText text;
  bool lineOpen = false;
  bool afterCarriageReturn = false;
};

}  // namespace

bool FileExists(const std::string& name) {
  if (name.empty() || name.find_first_of("?*") != std::string::npos) return false;
  std::error_code error;
  // Only plain files: a directory is no netlist, and reading a pipe or a device could wait
  // for ever.
  return std::filesystem::is_regular_file(name, error);
}

NetlistText SplitNetlistText(std::string_view bytes, int maxLines) {
  LineSplitter splitter(maxLines);
  for (const char c : bytes) {
    if (!splitter.Feed(c)) break;
  }
  return std::move(splitter).Result();
}

NetlistText ReadNetlistLines(const std::string& name, int maxLines) {
  std::ifstream file(name, std::ios::binary);
  if (!file) {
    NetlistText text;
    text.status = ReadStatus::kUnreadable;
    text.message = "Cannot read " + name;
    return text;
  }
  LineSplitter splitter(maxLines);
  for (std::istreambuf_iterator<char> c(file), end; c != end; ++c) {
    if (!splitter.Feed(*c)) break;
  }
  return std::move(splitter).Result();
}

}  // namespace korvel
