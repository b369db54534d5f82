#include "analyser/text/stream_sink.h"

#include <string>

#include "analyser/text/character_set.h"

namespace korvel {
namespace {

constexpr int kScreenColumns = 80;

}  // namespace

void StreamSink::Write(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    utf8 += DisplayedUtf8(static_cast<unsigned char>(c));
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
