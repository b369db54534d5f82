#include "analyser/output/output_options.h"

#include <gtest/gtest.h>

#include "analyser/output/output_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

TEST(OutputOptions, ReadsEveryOptionAndLeavesTheFiles) {
  const ParsedArguments parsed = ParseOutputOptions(
      {"--format", "json", "--set", "A1=0.5", "F.PSC", "--set=B*C = -2e-3", "--plot=x.svg",
       "--fs", "48000", "--set", "A1=0.25"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.format, OutputFormat::kJson);
  EXPECT_EQ(parsed.files, std::vector<std::string>{"F.PSC"});
  // The dot of joined names typed as "*"; later values come later.
  const std::vector<std::pair<std::string, double>> values = {
      {"A1", 0.5}, {"B\u2219C", -2e-3}, {"A1", 0.25}};
  EXPECT_EQ(parsed.options.values, values);
  EXPECT_EQ(parsed.options.plotFile, "x.svg");
  EXPECT_EQ(parsed.options.sampleRate, 48000.0);
  EXPECT_TRUE(parsed.options.numericText);
}

TEST(OutputOptions, PlotFileEndingIsTakenInAnyLetterCase) {
  const struct {
    std::string file;
    bool taken;
  } cases[] = {{"p.png", true},  {"p.PNG", true},  {"p.Svg", true},      {"dir/q.PdF", true},
               {"x.jpg", false}, {".png", false},  {"p.png.txt", false}, {"pdf", false}};
  for (const auto& c : cases) {
    const std::string error = ParseOutputOptions({"--plot", c.file, "F"}).error;
    EXPECT_EQ(error.empty(), c.taken) << c.file << ": " << error;
  }
}

// Without an option the text stays what it was, also for a numeric netlist.
TEST(OutputOptions, NumericResultsInTheTextOnlyWhenAskedFor) {
  const struct {
    std::vector<std::string> arguments;
    bool numeric;
  } cases[] = {{{"F"}, false},
               {{"--format", "text", "F"}, false},
               {{"--plot", "p.png", "F"}, false},
               {{"--numeric", "F"}, true},
               {{"--set", "A=1", "F"}, true},
               {{"--values", Fixture("empty.values", ""), "F"}, true}};
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseOutputOptions(c.arguments);
    EXPECT_EQ(parsed.files, std::vector<std::string>{"F"});
    EXPECT_EQ(parsed.options.numericText, c.numeric) << c.arguments[0];
  }
}

TEST(OutputOptions, RefusesWhatItCannotUseWithAReason) {
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {{"--format", "html", "F"}, "unknown format \"html\""},
      {{"--set", "A1", "F"}, "\"A1\" is not NAME=VALUE"},
      {{"--set", "A1=x", "F"}, "\"x\" is not a number for A1"},
      {{"--set", "=1", "F"}, "has no name"},
      {{"--set", "A1=inf", "F"}, "not a number"},
      {{"F", "--set"}, "--set needs a NAME=VALUE"},
      {{"--plot", "x.jpg", "F"}, "must end in .png, .svg or .pdf"},
      {{"--plot", "x.png", "F", "G"}, "--plot takes one netlist file"},
      {{"--fs", "0", "F"}, "--fs needs a sampling rate"},
      {{"--format", "latex"}, "--format belongs to the batch form: give a netlist file"},
      {{"--values", "/nonexistent/values", "F"}, "cannot read the value file"},
  };
  for (const auto& c : cases) {
    const std::string error = ParseOutputOptions(c.arguments).error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.arguments[0] << ": " << error;
  }
}

TEST(OutputOptions, ValueFileHasCommentsBlankLinesAndNamesTheBadLine) {
  std::vector<std::pair<std::string, double>> values;
  const std::string good = Fixture("good.values", "# gains\n\n  A1 = 0.5  # pole\nB*C=2\n");
  EXPECT_EQ(ReadValueFile(good, values), "");
  const std::vector<std::pair<std::string, double>> expected = {{"A1", 0.5}, {"B\u2219C", 2.0}};
  EXPECT_EQ(values, expected);
  const std::string bad = Fixture("bad.values", "A1 = 0.5\nB0 0.3\n");
  EXPECT_NE(ReadValueFile(bad, values).find("line 2: \"B0 0.3\" is not NAME=VALUE"),
            std::string::npos);
}

TEST(OutputOptions, HelpNamesEveryOption) {
  OutputOptions options;
  const std::string help = UsageText(OutputCommandOptions(options));
  for (const char* option : {"--format", "--set", "--values", "--numeric", "--plot", "--fs"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace korvel
