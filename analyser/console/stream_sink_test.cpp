#include "analyser/text/stream_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/console/console_sink.h"
#include "analyser/console/console_test_support.h"

namespace korvel {
namespace {

TEST(StreamSinkTest, WritesUtf8AndTracksTheColumn) {
  std::ostringstream out;
  StreamSink sink(out);
  EXPECT_EQ(sink.Column(), 1);
  sink.Write("H(z) = \xC4\xC4");
  EXPECT_EQ(sink.Column(), 10);
  sink.Write("\x80\xBF\xF9\t\xE0");  // А, я and the coefficient dot; no meaning for the rest
  EXPECT_EQ(sink.Column(), 15);
  sink.EndLine();
  EXPECT_EQ(sink.Column(), 1);
  EXPECT_EQ(out.str(), "H(z) = \u2500\u2500\u0410\u044F\u2219??\n");
}

// The batch form must show the rows of the work window: a text that reaches past column 80
// goes on in the next row there, and the column the printer breaks by is the screen's.
TEST(StreamSinkTest, LinesBreakAfterColumn80AsInTheWorkWindow) {
  ConsoleTestScreen screen;
  ASSERT_NE(screen.console, nullptr) << screen.error;
  Console& console = *screen.console;
  console.SetWindow(2, kScreenRows);
  console.GotoXY(1, 2);
  ConsoleSink window(console);
  std::ostringstream out;
  StreamSink batch(out);

  // A delay-free ring of 12 multipliers: its report is longer than one row; then a term
  // whose text the printer must place by the cursor column after it.
  std::vector<std::string> lines = {"IN 10", "OUT 11"};
  for (int node = 10; node < 22; ++node) {
    lines.push_back("K " + std::to_string(node) + " " + std::to_string(node == 21 ? 10 : node + 1));
  }
  const std::string longRow(80, 'x');
  for (TextSink* sink : {static_cast<TextSink*>(&window), static_cast<TextSink*>(&batch)}) {
    Analyse(lines, *sink);
    sink->Write(longRow);
    sink->Write("+ A");
  }
  EXPECT_EQ(batch.Column(), window.Column());

  std::vector<std::string> batchRows;
  std::istringstream text(out.str());
  for (std::string row; std::getline(text, row);) batchRows.push_back(row);
  ASSERT_LE(batchRows.size(), 22u);
  for (std::size_t i = 0; i < batchRows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ConsoleTestScreen::Trimmed(console.RowText(static_cast<int>(i) + 3)),
              ConsoleTestScreen::Trimmed(batchRows[i]));
  }
}

}  // namespace
}  // namespace korvel
