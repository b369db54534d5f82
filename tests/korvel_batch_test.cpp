// The batch form of korvel: file names on the command line, results on standard output.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "program_run.h"

namespace e2e {
namespace {

const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/korvel/";

// Read as bytes, because the expected texts are compared exactly and the netlist's CR LF pairs are
// replaced later on.
std::string ReadFixture(const std::string& name) {
  std::ifstream file(kFixtures + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match at each position and the loop would not
// end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class KorvelBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    folder = std::filesystem::temp_directory_path() /
             ("korvel_batch_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // korvel starts. Binary mode leaves a lone CR or LF as given.
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  std::filesystem::path folder;
};

TEST_F(KorvelBatchTest, WorkedExamplesOneAloneSeveralUnderHeaders) {
  const std::string first = kFixtures + "first_order.psc";
  const std::string second = kFixtures + "kg_example.psc";
  const ProgramResult one = RunProgram(kKorvel, {first});
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(one.out, ReadFixture("first_order.expected"));

  // Headers appear only with several files, with a blank line between the parts. A file named
  // twice is analysed twice.
  const ProgramResult two = RunProgram(kKorvel, {first, second, first});
  EXPECT_EQ(two.exitCode, 0);
  EXPECT_EQ(two.out, "==> " + first + " <==\n" + ReadFixture("first_order.expected") +  //
                         "\n==> " + second + " <==\n" + ReadFixture("kg_example.expected") +
                         "\n==> " + first + " <==\n" + ReadFixture("first_order.expected"));
  EXPECT_EQ(two.err, "");
}

TEST_F(KorvelBatchTest, ExitCodesAndMessages) {
  Write("bad.psc", "IN 1\r\nA -1 2\r\n");
  const ProgramResult missing = RunProgram(kKorvel, {Path("none.psc")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "File not found\n");
  // Standard output carries the bare reason; standard error adds the program and the file, so it
  // can be understood on its own.
  EXPECT_EQ(missing.err, "korvel: " + Path("none.psc") + ": File not found\n");

  const ProgramResult refused = RunProgram(kKorvel, {Path("bad.psc"), kFixtures + "first_order.psc"});
  // The refused file does not stop the run: the next one is still analysed, yet the exit code
  // stays 3.
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_EQ(refused.out, "==> " + Path("bad.psc") + " <==\nSyntax Error\nLine 2: negative node number -1\n\n==> " +
                             kFixtures + "first_order.psc <==\n" + ReadFixture("first_order.expected"));
  EXPECT_EQ(refused.err, "korvel: " + Path("bad.psc") + ": Line 2: negative node number -1\n");
}

// Netlists as a user may hand them over: other line ends, another case of the name, no
// extension typed, an input or output missing.
TEST_F(KorvelBatchTest, NamesLineEndsAndMissingMarkers) {
  const std::string crlf = ReadFixture("first_order.psc");
  Write("UNIX.PSC", Replaced(crlf, "\r\n", "\n"));
  Write("Mac.psc", Replaced(crlf, "\r\n", "\r"));
  Write("noinput.psc", "OUT 2\nA 1 2\n");
  Write("NOOUTPUT.PSC", "IN 1\r\nA 1 2\r\nB 2 1\r\n");
  std::filesystem::create_directory(folder / "SUB.PSC");
  ASSERT_EQ(mkfifo(Path("PIPE.PSC").c_str(), 0600), 0);
  struct Case {
    std::string name;
    int exitCode;
    std::string out;
  };
  const std::string analysed = ReadFixture("first_order.expected");
  const Case cases[] = {
      {"UNIX.PSC", 0, analysed},
      {"unix", 0, analysed},
      {"MAC", 0, analysed},
      {"mac.PSC", 0, analysed},
      {"noinput", 3, "The netlist has no input node\n"},
      {"nooutput.psc", 3, "The netlist has no output node\n"},
      {"unix.ps", 1, "File not found\n"},
      // Names that exist but are no netlist file; the FIFO is not opened, so nothing waits.
      {"sub", 1, "Not an ordinary file\n"},
      {"SUB.PSC", 1, "Not an ordinary file\n"},
      {"pipe", 1, "Not an ordinary file\n"},
      {"/dev/null", 1, "Not an ordinary file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = RunProgram(kKorvel, {c.name}, "", folder.string());
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    if (c.exitCode == 0) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_EQ(result.err, "korvel: " + c.name + ": " + c.out);  // one line
    }
  }
}

// A dense graph has far more delay-free loops than anybody reads: a bounded list, then the
// number of the others.
TEST_F(KorvelBatchTest, TheLoopReportIsBounded) {
  const int m = 40;  // m branches from node 1 to node 2 and m back: m * m loops
  std::string netlist = "IN 1\r\nOUT 2\r\n";
  for (int i = 0; i < m; ++i) netlist += "A 1 2\r\n";
  for (int i = 0; i < m; ++i) netlist += "B 2 1\r\n";
  Write("DENSE.PSC", netlist);
  const ProgramResult result = RunProgram(kKorvel, {Path("DENSE.PSC")});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  int listed = 0;
  std::string cut;
  for (std::string line; std::getline(lines, line);) {
    // All branches join the same two nodes, so every listed loop prints the same line and
    // whole-line equality is enough to count them. The trailing blanks belong to the line.
    if (line == "Delay free loop ->  1 2   2 1   ") ++listed;
    if (line.starts_with("Delay free loop report cut")) cut = line;
  }
  EXPECT_GT(listed, 100);
  EXPECT_LT(listed, m * m);
  // Listed and left-out loops must add up to 40 * 40 = 1600: with 1000 listed, the line has to
  // name 600 more.
  EXPECT_EQ(cut, "Delay free loop report cut after " + std::to_string(listed) + " loops; " +
                     std::to_string(m * m - listed) + " more were found");
  EXPECT_LT(result.out.size(), 64u * 1024u);
}

TEST_F(KorvelBatchTest, HelpVersionAndBadCommandLines) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string outStart;
    std::string err;
  };
  const std::string tryHelp = "\nTry 'korvel --help'.\n";
  // Bad command lines exit with 2 and print nothing on standard output. After "--" even "--help"
  // is a file name, hence the exit code 1 of a missing file.
  const Case cases[] = {
      {{"--help"}, 0, "Usage: korvel [OPTION]... [FILE]...\n", ""},
      {{"--version"}, 0, "korvel ", ""},
      {{"FIRST.PSC", "--help", "--bogus"}, 0, "Usage: korvel", ""},  // help wins over what follows
      {{"--bogus"}, 2, "", "korvel: unknown option --bogus" + tryHelp},
      {{"--help=yes"}, 2, "", "korvel: --help takes no value" + tryHelp},
      {{"--analyse"}, 2, "", "korvel: --analyse needs a NAME" + tryHelp},
      {{"--analyse", "A.PSC", "B.PSC"}, 2, "",
       "korvel: --analyse starts the dialogue and takes no further file names" + tryHelp},
      {{"--", "--help"}, 1, "File not found\n", "korvel: --help: File not found\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ProgramResult result = RunProgram(kKorvel, c.arguments, "", folder.string());
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_TRUE(result.out.starts_with(c.outStart)) << result.out;
    // Any text starts with an empty string, so the check above proves nothing here and emptiness
    // is tested separately.
    if (c.outStart.empty()) {
      EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(result.err, c.err);
  }
  const ProgramResult version = RunProgram(kKorvel, {"--version"});
  // The whole output has to match: two or three numbers with dots between them, as in "korvel
  // 1.2", and one line end.
  EXPECT_TRUE(std::regex_match(version.out, std::regex("korvel [0-9]+\\.[0-9]+(\\.[0-9]+)?\n")))
      << version.out;
  // The usage names every option the man page describes.
  const ProgramResult help = RunProgram(kKorvel, {"--help"});
  for (const char* option : {"--analyse NAME", "--help", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

// A netlist of 201 lines: beyond the original tables, well within the default ones.
// Output that could not be written (a full disk) is reported and ends with exit code 1, also
// when the failure comes in the middle of the output or with the last flush.
TEST_F(KorvelBatchTest, OutputThatCannotBeWrittenIsAnError) {
  const std::string df2 = std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/DF2.PSC";
  const std::vector<std::string> many(40, df2);  // far more than one buffer of text
  const std::string noSpace = "korvel: write error: No space left on device\n";
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{df2}, noSpace},
      {{"--format", "json", df2}, noSpace},
      {{"--help"}, noSpace},
      {{"--version"}, noSpace},
      {many, noSpace},  // the failure comes in the middle
      {{Path("none.psc"), df2}, "korvel: " + Path("none.psc") + ": File not found\n" + noSpace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ProgramResult result = RunProgramWritingTo("/dev/full", kKorvel, c.arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, c.err);
  }
}

// A netlist of 201 lines: beyond the original tables, well within the default ones.
TEST(KorvelBoundsTest, OriginalBoundsOptionRestoresTheOldRefusals) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvel_bounds_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "long.psc").string();
  {
    std::ofstream out(file, std::ios::binary);
    out << "IN 1\r\nOUT 2\r\nM 1 2 1\r\n";
    // Three lines are written above and 198 here, from 3 to 200, which makes 201, one more than
    // the old limit.
    for (int line = 3; line < 201; ++line) out << "*\r\n";
  }
  const ProgramResult original = RunProgram(kKorvel, {"--original-bounds", file});
  EXPECT_EQ(original.exitCode, 3);
  EXPECT_EQ(original.out, "The netlist has more than 200 lines\n");
  const ProgramResult wide = RunProgram(kKorvel, {file});
  EXPECT_EQ(wide.exitCode, 0);
  // The only branch has gain 1, so the numerator is 1 and the added lines change nothing.
  EXPECT_NE(wide.out.find("         + 1 \n"), std::string::npos) << wide.out;
  std::filesystem::remove_all(folder);
}

// A chain of 50 nodes and a dense graph of 11: beyond the walk, expanded by minors. Two runs
// of the program print the same bytes.
TEST(KorvelBoundsTest, TwoRunsPrintTheSameBytes) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvel_twice_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string chain = (folder / "chain.psc").string();
  const std::string dense = (folder / "dense.psc").string();
  {
    std::ofstream out(chain, std::ios::binary);
    out << "IN 1\r\nOUT 50\r\n";
    // Each of the 49 neighbouring pairs gets a branch forward and a delay back, so each pair forms
    // a loop.
    for (int i = 1; i < 50; ++i) out << "A " << i << " " << i + 1 << "\r\nD " << i + 1 << " " << i << "\r\n";
  }
  {
    std::ofstream out(dense, std::ios::binary);
    out << "IN 1\r\nOUT 11\r\n";
    for (int from = 1; from <= 11; ++from) {
      for (int to = 1; to <= 11; ++to) {
        // All 11 * 10 = 110 ordered pairs are joined. A cycle must step down to a lower node
        // somewhere, and such steps are delays, so no loop is delay-free.
        if (from != to) out << (from < to ? "A " : "D ") << from << " " << to << "\r\n";
      }
    }
  }
  const ProgramResult first = RunProgram(kKorvel, {chain, dense});
  // A second process would reveal an order of terms that depends on something differing between
  // runs, such as addresses.
  const ProgramResult second = RunProgram(kKorvel, {chain, dense});
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  // Two equal outputs without a result would pass the comparison, so a printed H(z) is required as
  // well.
  EXPECT_NE(first.out.find("H(z) = "), std::string::npos);
  std::filesystem::remove_all(folder);
}

// Every pair of nodes joined, a symbol forward and a delay back.
std::string DenseNetlist(int nodes) {
  std::string text = "IN 1\nOUT " + std::to_string(nodes) + "\n";
  for (int from = 1; from <= nodes; ++from) {
    for (int to = from + 1; to <= nodes; ++to) {
      text += "G" + std::to_string(from) + "x" + std::to_string(to) + " " + std::to_string(from) +
              " " + std::to_string(to) + "\nD " + std::to_string(to) + " " +
              std::to_string(from) + "\n";
    }
  }
  return text;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST_F(KorvelBatchTest, MemoryRunningOutIsARefusalThatPrintsNoPartOfTheTransferFunction) {
  if (kAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
  }
  // A dense graph of 12 nodes needs some 250 MB, well beyond the limit below.
  Write("DENSE.PSC", DenseNetlist(12));
  // ulimit -v sets RLIMIT_AS for korvel, which the shell becomes.
  const ProgramResult result = RunProgram(
      "/bin/sh", {"-c", "ulimit -v 150000 && exec \"$0\" \"$1\"", kKorvel, Path("DENSE.PSC")});
  EXPECT_EQ(result.exitCode, 3);
  const std::string message =
      "The analysis of H(z) needs more memory than the analyser could obtain";
  EXPECT_EQ(result.out, "\n" + message + "\n");
  EXPECT_EQ(result.err, "korvel: " + Path("DENSE.PSC") + ": " + message + "\n");
}

// A dense graph of 10 nodes has polynomials of thousands of terms, beyond what the original
// analysed: they print in key order unless --walk-order asks for the walk's order. The same
// terms either way: as many signs.
TEST_F(KorvelBatchTest, WalkOrderPutsTheSameTermsInAnotherOrder) {
  Write("DENSE.PSC", DenseNetlist(10));
  const ProgramResult keyOrder = RunProgram(kKorvel, {Path("DENSE.PSC")});
  const ProgramResult walkOrder = RunProgram(kKorvel, {"--walk-order", Path("DENSE.PSC")});
  ASSERT_EQ(keyOrder.exitCode, 0) << keyOrder.err;
  ASSERT_EQ(walkOrder.exitCode, 0) << walkOrder.err;
  EXPECT_NE(keyOrder.out, walkOrder.out);
  const auto signs = [](const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = text.find("+ "); at != std::string::npos; at = text.find("+ ", at + 1)) ++count;
    for (std::size_t at = text.find("- "); at != std::string::npos; at = text.find("- ", at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(signs(keyOrder.out), signs(walkOrder.out));
  EXPECT_GT(signs(keyOrder.out), 1000u);
}

// The original read at most 200 lines: a longer netlist's terms print in key order (it goes to
// the minors at once), --walk-order gives them the order of the same netlist without padding.
TEST_F(KorvelBatchTest, AFileBeyondTheOriginalsLinesPrintsInKeyOrder) {
  Write("SHORT.PSC", DenseNetlist(4));
  std::string padded = DenseNetlist(4);
  for (int line = 0; line < 200; ++line) padded += "*\n";
  Write("LONG.PSC", padded);
  const ProgramResult walked = RunProgram(kKorvel, {Path("SHORT.PSC")});
  const ProgramResult keyOrder = RunProgram(kKorvel, {Path("LONG.PSC")});
  const ProgramResult asked = RunProgram(kKorvel, {"--walk-order", Path("LONG.PSC")});
  ASSERT_EQ(walked.exitCode, 0) << walked.err;
  EXPECT_EQ(keyOrder.exitCode, 0) << keyOrder.err;
  EXPECT_NE(keyOrder.out, walked.out);
  EXPECT_EQ(asked.out, walked.out);
}

// With --threads the numerator is expanded beside the denominator: the same bytes and exit
// codes, also where a polynomial is refused (the numerator's refusal first, as with one).
TEST_F(KorvelBatchTest, ThreadsGiveTheSameText) {
  Write("DENSE.PSC", DenseNetlist(9));
  const std::vector<std::vector<std::string>> runs = {
      {Path("DENSE.PSC"), kExamples + "CASCADE.PSC", kExamples + "DF2.PSC"},
      {"--original-bounds", Path("DENSE.PSC")},
      {"--format", "json", kExamples + "LATTICE.PSC"},
  };
  for (const auto& arguments : runs) {
    const ProgramResult one = RunProgram(kKorvel, arguments);
    std::vector<std::string> threaded = {"--threads", "2"};
    threaded.insert(threaded.end(), arguments.begin(), arguments.end());
    const ProgramResult two = RunProgram(kKorvel, threaded);
    EXPECT_EQ(two.exitCode, one.exitCode) << arguments.front();
    EXPECT_EQ(two.out, one.out) << arguments.front();
    EXPECT_EQ(two.err, one.err) << arguments.front();
  }
  EXPECT_EQ(RunProgram(kKorvel, {"--original-bounds", Path("DENSE.PSC")}).exitCode, 3);
  const ProgramResult bad = RunProgram(kKorvel, {"--threads", "0", Path("DENSE.PSC")});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "korvel: --threads needs a whole number from 1 to 256\nTry 'korvel --help'.\n");
}

}  // namespace
}  // namespace e2e
