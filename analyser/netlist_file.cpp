/*
 * Tells whether a name is a plain file, reads such a file whole and cuts its bytes into lines. The
 * cutting needs only bytes, so it also serves text that comes from no file.
 */
#include "analyser/netlist_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace korvel {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfFile = '\x1a';

}  // namespace

bool FileExists(const std::string& name) {
  if (name.empty() || name.find_first_of("?*") != std::string::npos) return false;
  std::error_code error;
  // Only plain files: a directory is no netlist, and reading a pipe or a device could wait
  // for ever.
  return std::filesystem::is_regular_file(name, error);
}

NetlistText SplitNetlistText(std::string_view bytes) {
  NetlistText text;
  // Without an end mark find gives npos, which min turns into the full size.
  const std::size_t end = std::min(bytes.find(kEndOfFile), bytes.size());
  std::size_t position = 0;
  while (position < end) {
    // Tested only while bytes remain, so exactly kMaxLines lines pass, even with a final carriage
    // return.
    if (text.lines.size() == kMaxLines) {
      text.status = ReadStatus::kTooManyLines;
      text.message = "The netlist has more than 200 lines";
      text.lines.clear();
      return text;
    }
    std::size_t lineEnd = bytes.find(kCarriageReturn, position);
    if (lineEnd == std::string_view::npos || lineEnd > end) lineEnd = end;
    text.lines.emplace_back(bytes.substr(position, std::min(lineEnd - position, kMaxLineLength)));
    // In "A\r\nB" the line ends at 1, the line feed at 2 is skipped and the next line starts at 3.
    position = lineEnd + 1;
    if (position < end && bytes[position] == kLineFeed) ++position;
  }
  return text;
}

NetlistText ReadNetlistLines(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream bytes;
  // An empty file sets the fail bit of bytes, not of file, and so counts as read.
  if (file) bytes << file.rdbuf();
  if (!file || file.bad()) {
    NetlistText text;
    text.status = ReadStatus::kUnreadable;
    text.message = "Cannot read " + name;
    return text;
  }
  return SplitNetlistText(bytes.str());
}

}  // namespace korvel
