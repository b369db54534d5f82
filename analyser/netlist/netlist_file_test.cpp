/*
 * Tests how bytes are cut into lines and how files are tested for existence and read. The
 * splitting tests work on strings in memory with the default bound of 200 lines; the fixture gives
 * each file test a fresh temporary folder and removes it afterwards.
 */
#include "analyser/netlist/netlist_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace korvel {
namespace {

TEST(SplitNetlistTextTest, LineEndsCtrlZAndLineLength) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // The literal is broken after \x1a because the B that follows would otherwise be read as another
  // hex digit of the escape.
  const std::vector<Case> cases = {
      {"A 1 2\r\nB 2 3\r\n", {"A 1 2", "B 2 3"}},
      {"A 1 2\rB 2 3", {"A 1 2", "B 2 3"}},   // CR alone; last line without line end
      {"A 1 2\nB 2 3\n", {"A 1 2", "B 2 3"}},  // a line feed alone ends a line too
      {"A\n\nB", {"A", "", "B"}},
      {"A\r\n\nB\r\rC", {"A", "", "B", "", "C"}},  // mixed: CR LF, LF, CR
      {"A\n\r\nB", {"A", "", "B"}},              // LF, then CR LF: an empty line
      {"A\r\n\r\n\r\nB", {"A", "", "", "B"}},
      {"A\r\n\x1a" "B 1 2\r\n", {"A"}},
      {"A\x1a", {"A"}},
      {"", {}},
      {"\r\n", {""}},
      {std::string(300, 'x') + "\r\nB", {std::string(255, 'x'), "B"}},
  };
  for (const Case& c : cases) {
    const NetlistText text = SplitNetlistText(c.bytes);
    EXPECT_EQ(text.status, ReadStatus::kOk);
    EXPECT_EQ(text.lines, c.lines);
  }
}

TEST(SplitNetlistTextTest, TwoHundredLinesFitOneMoreIsRefused) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes += "* comment\r\n";
  EXPECT_EQ(SplitNetlistText(bytes).lines.size(), 200u);
  const NetlistText tooLong = SplitNetlistText(bytes + "\r\n");
  EXPECT_EQ(tooLong.status, ReadStatus::kTooManyLines);
  EXPECT_EQ(tooLong.message, "The netlist has more than 200 lines");
  EXPECT_TRUE(tooLong.lines.empty());
}

class NetlistFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() /
             ("korvel_file_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sub");
    // Binary mode writes the CR LF unchanged. The temporary stream closes at the end of the
    // statement, so the file is complete before a test reads it.
    std::ofstream(folder / "net.psc", std::ios::binary) << "IN 1\r\nOUT 2";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  std::filesystem::path folder;
};

TEST_F(NetlistFileTest, ExistenceTest) {
  EXPECT_TRUE(FileExists(Path("net.psc")));
  EXPECT_FALSE(FileExists(Path("n?t.psc")));
  EXPECT_FALSE(FileExists(Path("*.psc")));
  EXPECT_FALSE(FileExists(Path("sub")));
  EXPECT_FALSE(FileExists(Path("missing.psc")));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(NetlistFileTest, ReadsTheLinesOfAFile) {
  const NetlistText text = ReadNetlistLines(Path("net.psc"));
  EXPECT_EQ(text.status, ReadStatus::kOk);
  EXPECT_EQ(text.lines, (std::vector<std::string>{"IN 1", "OUT 2"}));
  // Reading does no existence test of its own, so a missing file gives kUnreadable here and not
  // kNotFound.
  EXPECT_EQ(ReadNetlistLines(Path("missing.psc")).status, ReadStatus::kUnreadable);
}

}  // namespace
}  // namespace korvel
