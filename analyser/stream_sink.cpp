#include "analyser/stream_sink.h"

#include <string>

namespace korvel {
namespace {

constexpr int kScreenColumns = 80;

}  // namespace

void StreamSink::Write(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xC4) {
      utf8 += "\u2500";
    } else if (byte >= 0x20 && byte < 0x7F) {
      utf8 += c;
    } else {
      utf8 += '?';
    }
    // As in the work window, a row that is full goes on in the next one.
    if (++column > kScreenColumns) {
      utf8 += '\n';
      column = 1;
    }
  }
  out << utf8;
}

void StreamSink::EndLine() {
  out << '\n';
  column = 1;
}

}  // namespace korvel
