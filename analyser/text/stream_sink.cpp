#include "analyser/text/stream_sink.h"

#include <string>

#include "analyser/text/character_set.h"
#include "common/utf8.h"

namespace korvel {
namespace {

constexpr int kScreenColumns = 80;

}  // namespace

void StreamSink::Write(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      utf8 += c;  // shown as it is: most of every text
    } else {
      common::AppendUtf8(utf8, DisplayedCharacter(byte));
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
