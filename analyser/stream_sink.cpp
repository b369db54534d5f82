#include "analyser/stream_sink.h"

namespace korvel {

void StreamSink::Write(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xC4) {
      out << "\u2500";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out << c;
    } else {
      out << '?';
    }
    ++column;
  }
}

void StreamSink::EndLine() {
  out << '\n';
  column = 1;
}

}  // namespace korvel
