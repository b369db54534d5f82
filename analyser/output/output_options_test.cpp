/*
 * Tests the reading of the batch form's options from the outside. Most cases give a whole command
 * line to ParseOutputOptions and look at the stored options or at a part of the error text. Value
 * files are read through ReadValueFile, with small files made by Fixture and special ones made in
 * a scratch folder. The tables hold one command line or file per row, so a new case is usually one
 * more row.
 */
#include "analyser/output/output_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "analyser/output/output_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

TEST(OutputOptions, ReadsEveryOptionAndLeavesTheFiles) {
  // Covers both ways of giving a value, as the next argument and after "=". In "--set=B*C = -2e-3"
  // the first "=" ends the option's name, and the second divides the assignment, with blanks
  // around it. The netlist stands between options to show that its place does not matter.
  const ParsedArguments parsed = ParseOutputOptions(
      {"--format", "json", "--set", "A1=0.5", "F.PSC", "--set=B*C = -2e-3", "--plot=x.svg",
       "--fs", "48000", "--set", "A1=0.25"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.format, OutputFormat::kJson);
  EXPECT_EQ(parsed.files, std::vector<std::string>{"F.PSC"});
  // The dot of joined names typed as "*"; later values come later.
  const std::vector<std::pair<std::string, double>> values = {
      {"A1", 0.5}, {"B\u2219C", -2e-3}, {"A1", 0.25}};
  // Both values of A1 are kept in the order given; nothing is replaced while parsing.
  EXPECT_EQ(parsed.options.values, values);
  EXPECT_EQ(parsed.options.plotFile, "x.svg");
  EXPECT_EQ(parsed.options.sampleRate, 48000.0);
  EXPECT_TRUE(parsed.options.numericText);
}

TEST(OutputOptions, PlotFileEndingIsTakenInAnyLetterCase) {
  // Only the last ending counts, so "p.png.txt" is refused. So are an ending without a name in
  // front, ".png", and a name without a dot, "pdf".
  const struct {
    std::string file;
    bool taken;
  } cases[] = {{"p.png", true},  {"p.PNG", true},  {"p.Svg", true},      {"dir/q.PdF", true},
               {"x.jpg", false}, {".png", false},  {"p.png.txt", false}, {"pdf", false}};
  for (const auto& c : cases) {
    // The netlist "F" is needed, because options without any file are an error of their own and
    // would hide the one under test.
    const std::string error = ParseOutputOptions({"--plot", c.file, "F"}).error;
    EXPECT_EQ(error.empty(), c.taken) << c.file << ": " << error;
  }
}

// Without an option the text stays what it was, also for a numeric netlist.
TEST(OutputOptions, NumericResultsInTheTextOnlyWhenAskedFor) {
  // A plot alone does not add numbers to the text, while --set, --values and --numeric each do.
  // The value file is empty on purpose: the option counts, not the assignments found.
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
  // The rows cover faults in a single value, faults between options, such as a unit without a
  // rate, and faults of the command line as a whole. Ranges such as 200:100 and -1:100 also reach
  // beyond pi, but the option's own action refuses them first, so the reason is about F1:F2 and
  // not about the Nyquist frequency.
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
      // The plot's axes and size.
      {{"--plot", "x.png", "--unit", "Hz", "F"}, "--unit Hz needs --fs"},
      {{"--plot", "x.png", "--unit", "kHz", "F"}, "--unit kHz needs --fs"},
      {{"--plot", "x.png", "--unit", "MHz", "F"}, "unknown unit \"MHz\" (rad, Hz or kHz)"},
      {{"--log-frequency", "F"}, "--log-frequency needs --plot"},
      {{"--size", "800x600", "F"}, "--size needs --plot"},
      {{"--plot", "x.png", "--frequency-range", "100", "F"}, "needs F1:F2 with 0 <= F1 < F2"},
      {{"--plot", "x.png", "--frequency-range", "200:100", "F"}, "needs F1:F2"},
      {{"--plot", "x.png", "--frequency-range", "-1:100", "F"}, "needs F1:F2"},
      {{"--plot", "x.png", "--fs", "8000", "--frequency-range", "0:5000", "F"},
       "beyond the Nyquist frequency 4000 Hz"},
      {{"--plot", "x.png", "--frequency-range", "0:3.5", "F"},
       "beyond the Nyquist frequency 3.14159 rad/sample"},
      {{"--plot", "x.png", "--fs", "8000", "--log-frequency", "--frequency-range", "0:100", "F"},
       "--log-frequency needs a frequency range above 0"},
      {{"--plot", "x.png", "--db-range", "0:-60", "F"}, "needs LOW:HIGH in dB with LOW < HIGH"},
      {{"--plot", "x.png", "--db-range", "a:b", "F"}, "needs LOW:HIGH"},
      {{"--plot", "x.png", "--size", "800", "F"}, "--size needs WIDTHxHEIGHT"},
      {{"--plot", "x.png", "--size", "100x600", "F"}, "each a whole number from 200 to 8000"},
      {{"--plot", "x.png", "--size", "800x600.5", "F"}, "--size needs WIDTHxHEIGHT"},
      {{"--plot", "x.png", "--size", "9000x600", "F"}, "--size needs WIDTHxHEIGHT"},
      {{"--fs", "0", "F"}, "--fs needs a sampling rate"},
      {{"--format", "latex"}, "--format belongs to the batch form: give a netlist file"},
      {{"--values", "/nonexistent/values", "F"}, "cannot read the value file"},
  };
  for (const auto& c : cases) {
    const std::string error = ParseOutputOptions(c.arguments).error;
    // Only a part of the message is looked for, so the rest of its wording may change without
    // breaking these cases.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.arguments[0] << ": " << error;
  }
}

TEST(OutputOptions, ValueFileHasCommentsBlankLinesAndNamesTheBadLine) {
  std::vector<std::pair<std::string, double>> values;
  // One file with all that is to be skipped or cut: a comment line, an empty line, blanks in front
  // and a comment after a value. The last line has no blanks around "=" and a star for the dot.
  const std::string good = Fixture("good.values", "# gains\n\n  A1 = 0.5  # pole\nB*C=2\n");
  EXPECT_EQ(ReadValueFile(good, values), "");
  const std::vector<std::pair<std::string, double>> expected = {{"A1", 0.5}, {"B\u2219C", 2.0}};
  EXPECT_EQ(values, expected);
  const std::string bad = Fixture("bad.values", "A1 = 0.5\nB0 0.3\n");
  // The list is used again and still holds the good file's entries, so only the reason is checked.
  // The bad line is the second, and the reason has to quote it in full.
  EXPECT_NE(ReadValueFile(bad, values).find("line 2: \"B0 0.3\" is not NAME=VALUE"),
            std::string::npos);
}

// A value file is an ordinary file of at most 1 MB: anything else is refused with the reason,
// without waiting for a FIFO's writer or reading a device without end.
TEST(OutputOptions, ValueFileIsAnOrdinaryFileOfAtMostOneMegabyte) {
  // The process number in the name keeps test programs that run at the same time out of each
  // other's folder.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("korvel-" + std::to_string(getpid()) + "-values");
  // Makes the scratch folder and the folder inside it in one call. It has to come before mkfifo,
  // which needs the scratch folder to exist.
  std::filesystem::create_directories(scratch / "folder.values");
  const std::string fifo = (scratch / "fifo.values").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The limit itself is allowed: "#" and 1048575 letters make 1048576 bytes and are read, while
  // one letter more is refused. Both files are a single comment line, so even the one that is read
  // gives no values.
  constexpr std::size_t kMegabyte = 1 << 20;
  // Nobody writes to the FIFO, so opening it for reading in the ordinary, waiting way would hang
  // the test. The folder and /dev/zero can be opened, and it is their type that gets them refused.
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
    // The whole message is compared here, including the system's own text for a failed open or
    // read.
    EXPECT_EQ(error, c.reason.empty() ? "" : "cannot read the value file " + c.file + ": " + c.reason);
    EXPECT_TRUE(values.empty());
  }
  std::filesystem::remove_all(scratch);
}

// The plot's options as they are stored; several netlists share one plot.
TEST(OutputOptions, PlotAxesAndSize) {
  // The third row needs its rate: at 48000 the Nyquist frequency is 24 kHz, so 0.1:20 fits, and
  // 0.1 is above 0 as the logarithmic axis demands. The fourth shows that --unit rad wins over the
  // hertz that --fs would bring, with 3.14159 just below pi. The last takes "HZ" and "X" in
  // capitals and has both limits of the size, 200 and 8000, which are allowed.
  const struct {
    std::vector<std::string> arguments;
    FrequencyUnit unit;
    bool log;
    std::optional<ValueRange> frequencies;
    std::optional<ValueRange> db;
    int width;
    int height;
  } cases[] = {
      {{}, FrequencyUnit::kRadians, false, std::nullopt, std::nullopt, 1200, 900},
      {{"--fs", "48000"}, FrequencyUnit::kHertz, false, std::nullopt, std::nullopt, 1200, 900},
      {{"--fs", "48000", "--unit", "kHz", "--log-frequency", "--frequency-range", "0.1:20",
        "--db-range", "-80:6", "--size", "800x600"},
       FrequencyUnit::kKilohertz, true, ValueRange{0.1, 20}, ValueRange{-80, 6}, 800, 600},
      {{"--fs", "8000", "--unit", "rad", "--frequency-range=0:3.14159"}, FrequencyUnit::kRadians,
       false, ValueRange{0, 3.14159}, std::nullopt, 1200, 900},
      {{"--fs", "8000", "--unit", "HZ", "--size", "200X8000"}, FrequencyUnit::kHertz, false,
       std::nullopt, std::nullopt, 200, 8000},
  };
  for (const auto& c : cases) {
    // --plot is put in front of every row, since the axis options are refused without it. The
    // first row adds nothing and so shows the defaults.
    std::vector<std::string> arguments = {"--plot", "p.png"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {"A.PSC", "B.PSC"});
    const ParsedArguments parsed = ParseOutputOptions(arguments);
    // Printed with each failure, because several rows begin with the same option and the first
    // argument would not tell them apart.
    const std::string line = ::testing::PrintToString(c.arguments);
    ASSERT_EQ(parsed.error, "") << line;
    EXPECT_EQ(parsed.files, (std::vector<std::string>{"A.PSC", "B.PSC"})) << line;
    EXPECT_EQ(PlotUnit(parsed.options), c.unit) << line;
    EXPECT_EQ(parsed.options.logFrequency, c.log) << line;
    EXPECT_EQ(parsed.options.frequencyRange.has_value(), c.frequencies.has_value()) << line;
    if (c.frequencies) {
      EXPECT_EQ(parsed.options.frequencyRange->low, c.frequencies->low) << line;
      EXPECT_EQ(parsed.options.frequencyRange->high, c.frequencies->high) << line;
    }
    EXPECT_EQ(parsed.options.dbRange.has_value(), c.db.has_value()) << line;
    if (c.db) {
      EXPECT_EQ(parsed.options.dbRange->low, c.db->low) << line;
      EXPECT_EQ(parsed.options.dbRange->high, c.db->high) << line;
    }
    EXPECT_EQ(parsed.options.plotWidth, c.width) << line;
    EXPECT_EQ(parsed.options.plotHeight, c.height) << line;
  }
}

TEST(OutputOptions, HelpNamesEveryOption) {
  // Nothing is parsed into it; the rows merely need an object to point to that lives as long as
  // they do.
  OutputOptions options;
  const std::string help = UsageText(OutputCommandOptions(options));
  // The help is built from the same rows that parse the options. This list is kept by hand, so a
  // new option is checked only once its name is added here.
  for (const char* option :
       {"--format", "--set", "--values", "--numeric", "--plot", "--fs", "--unit", "--log-frequency",
        "--frequency-range", "--db-range", "--size"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace korvel
