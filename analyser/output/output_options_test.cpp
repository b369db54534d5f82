#include "analyser/output/output_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

// A value file is an ordinary file of at most 1 MB: anything else is refused with the reason,
// without waiting for a FIFO's writer or reading a device without end.
TEST(OutputOptions, ValueFileIsAnOrdinaryFileOfAtMostOneMegabyte) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("korvel-" + std::to_string(getpid()) + "-values");
  std::filesystem::create_directories(scratch / "folder.values");
  const std::string fifo = (scratch / "fifo.values").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  constexpr std::size_t kMegabyte = 1 << 20;
  const struct {
    std::string file;
    std::string reason;  // empty: read
  } cases[] = {
      {Fixture("full.values", "#" + std::string(kMegabyte - 1, 'x')), ""},
      {Fixture("over.values", "#" + std::string(kMegabyte, 'x')), "larger than 1 MB"},
      {(scratch / "folder.values").string(), "not an ordinary file"},
      {fifo, "not an ordinary file"},
      {"/dev/zero", "not an ordinary file"},
      {"/proc/self/mem", "Input/output error"},  // an ordinary file whose first read fails
      {"/nonexistent/values", "No such file or directory"},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, double>> values;
    const std::string error = ReadValueFile(c.file, values);
    EXPECT_EQ(error, c.reason.empty() ? "" : "cannot read the value file " + c.file + ": " + c.reason);
    EXPECT_TRUE(values.empty());
  }
  std::filesystem::remove_all(scratch);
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
