/*
 * Runs two netlist fixtures through the reader and the analysis and compares the text that reaches
 * the sink, byte for byte, with a stored expected file, so a change in blanks or line ends fails
 * as well.
 */
#include "analyser/analysis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "analyser/stream_sink.h"

namespace korvel {
namespace {

std::string Fixture(const std::string& name) { return std::string(TEST_FIXTURES_DIR) + "/korvel/" + name; }

std::string ReadText(const std::string& path) {
  // Binary mode keeps the line ends as stored; a translated one would upset the exact comparison.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Outcome {
  AnalysisResult result;
  std::string text;
};

Outcome AnalyseLines(const std::vector<std::string>& lines) {
  std::ostringstream out;
  StreamSink sink(out);
  Outcome outcome;
  outcome.result = Analyse(lines, sink);
  outcome.text = out.str();
  return outcome;
}


TEST(AnalyseTest, WorkedExamplesPrintExactlyTheExpectedScreen) {
  for (const std::string name : {"first_order", "kg_example"}) {
    SCOPED_TRACE(name);
    const NetlistText netlist = ReadNetlistLines(Fixture(name + ".psc"));
    // ASSERT leaves the test at once, so the fixtures after an unreadable one are not tried.
    ASSERT_EQ(netlist.status, ReadStatus::kOk);
    const Outcome outcome = AnalyseLines(netlist.lines);
    EXPECT_EQ(outcome.result.status, AnalysisStatus::kDone);
    EXPECT_EQ(outcome.text, ReadText(Fixture(name + ".expected")));
  }
}

}  // namespace
}  // namespace korvel
