#pragma once
// The analysis written to a plain stream in UTF-8, for the batch form and for tests.
#include <ostream>
#include <string_view>

#include "analyser/text/text_sink.h"

namespace korvel {

class StreamSink : public TextSink {
 public:
  explicit StreamSink(std::ostream& out) : out(out) {}

  // 0xC4 becomes the box-drawing character U+2500; other bytes outside printable ASCII,
  // which the console cannot show either, become "?".
  void Write(std::string_view text) override;
  void EndLine() override;
  int Column() const override { return column; }

 private:
  std::ostream& out;
  int column = 1;
};

}  // namespace korvel
