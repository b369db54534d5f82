#include "analyser/stream_sink.h"

#include <string>

namespace korvel {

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
  }
  out << utf8;
  column += static_cast<int>(text.size());
}

void StreamSink::EndLine() {
  out << '\n';
  column = 1;
}

}  // namespace korvel
