/*
 * Drives TextFile against real files and compares the bytes on disk, the lines read back and the
 * error texts. The fixture's Contents helper reads through a separate stream, so what was written
 * is judged without TextFile's own reading code. Failures are provoked with a missing file, a
 * folder without write access, a folder opened as if it were a file, and /dev/full, a Linux device
 * that can be opened but refuses data with ENOSPC.
 */
#include "editor/runtime/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pellan {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart; tests within one process
    // reuse the name, so TearDown has to clear the folder between them.
    folder_ = std::filesystem::path(testing::TempDir()) /
              ("text_file_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // One test takes away the owner's write permission, and without it the folder's entries could
    // not be removed.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder_);
  }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::filesystem::path folder_;
};

TEST_F(TextFileTest, WritesCrLfLinesAndRawBytesThenAppends) {
  TextFile file;
  ASSERT_TRUE(file.Open(PathOf("a.psc"), 'O')) << file.Error();
  EXPECT_TRUE(file.WriteLine("IN   1"));
  // The explicit length carries the zero byte, which would otherwise end the string after two
  // characters.
  EXPECT_TRUE(file.WriteBytes(std::string("\x1b\n\0\x1a", 4)));
  EXPECT_TRUE(file.Close());
  ASSERT_TRUE(file.Open(PathOf("a.psc"), 'A'));
  EXPECT_TRUE(file.WriteLine(""));
  EXPECT_TRUE(file.Close());
  // The 14 bytes are 6 + 2 for the first line, 4 raw ones and the CR LF of the empty line;
  // appending continues after the Ctrl-Z byte.
  EXPECT_EQ(Contents("a.psc"), std::string("IN   1\r\n\x1b\n\0\x1a\r\n", 14));
  ASSERT_TRUE(file.Open(PathOf("a.psc"), 'O'));  // replaces
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(Contents("a.psc"), "");
}

TEST_F(TextFileTest, ReadsLinesWithAnyLineEndUpToCtrlZ) {
  std::ofstream(PathOf("b.txt"), std::ios::binary) << "one\r\ntwo\rthree\n\r\nlast\x1aignored";
  TextFile file;
  ASSERT_TRUE(file.Open(PathOf("b.txt"), 'I'));
  std::vector<std::string> lines;
  std::string line;
  while (!file.EndOfFile()) {
    ASSERT_TRUE(file.ReadLine(line));
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  // ReadLine pushed the Ctrl-Z back, so the file stays at its end and "ignored" is not returned.
  EXPECT_FALSE(file.ReadLine(line));
  EXPECT_TRUE(file.Close());
}

TEST_F(TextFileTest, LastLineWithoutEndAndEmptyFile) {
  std::ofstream(PathOf("c.txt"), std::ios::binary) << "x\r\ny";
  std::ofstream(PathOf("empty.txt"), std::ios::binary);
  TextFile file;
  std::string line;
  ASSERT_TRUE(file.Open(PathOf("c.txt"), 'I'));
  EXPECT_TRUE(file.ReadLine(line));
  EXPECT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, "y");
  EXPECT_TRUE(file.EndOfFile());
  // No Close is needed in between: opening again closes c.txt first.
  ASSERT_TRUE(file.Open(PathOf("empty.txt"), 'I'));
  EXPECT_TRUE(file.EndOfFile());
  EXPECT_FALSE(file.ReadLine(line));
}

TEST_F(TextFileTest, MissingFileFailsWithAMessage) {
  TextFile file;
  EXPECT_FALSE(file.Open(PathOf("missing.psc"), 'I'));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_NE(file.Error().find("missing.psc"), std::string::npos) << file.Error();
  EXPECT_FALSE(file.WriteLine("x"));
  // An empty name and an unknown mode are both refused before fopen is reached.
  EXPECT_FALSE(file.Open("", 'I'));
  EXPECT_FALSE(file.Open(PathOf("x"), 'Q'));
}

TEST_F(TextFileTest, FolderWithoutWriteAccessFailsWithAMessage) {
  // Root may write into any folder it owns; /proc takes no new files from anyone.
  std::string folder = folder_.string();
  if (geteuid() == 0) {
    folder = "/proc";
  } else {
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
  }
  TextFile file;
  EXPECT_FALSE(file.Open(folder + "/new.psc", 'O'));
  EXPECT_NE(file.Error().find("new.psc"), std::string::npos) << file.Error();
}

TEST_F(TextFileTest, AReadThatFailsIsAnErrorNotAnEmptyFile) {
  TextFile file;
  ASSERT_TRUE(file.Open(folder_.string(), 'I'));  // a folder opens, but cannot be read
  std::string line;
  // The error already surfaces in the EndOfFile call that opens ReadLine, which records it through
  // Fail, so the message is set although no line was read.
  EXPECT_FALSE(file.ReadLine(line));
  EXPECT_NE(file.Error().find("Cannot read"), std::string::npos) << file.Error();
}

TEST_F(TextFileTest, NamesAreMikInsideAndUtf8OnDisk) {
  const std::string mikName = PathOf("") + "\x94\xA8\xAB\xB2\xBA\xB0.PSC";  // MIK "Филтър"
  TextFile file;
  ASSERT_TRUE(file.Open(mikName, 'O')) << file.Error();
  ASSERT_TRUE(file.WriteLine("x"));
  // Closing before the check also makes sure the write itself succeeded.
  ASSERT_TRUE(file.Close());
  EXPECT_TRUE(std::filesystem::exists(PathOf("Филтър.PSC")));
  EXPECT_EQ(EditorName("Филтър.PSC"), "\x94\xA8\xAB\xB2\xBA\xB0.PSC");
  EXPECT_EQ(EditorName("\xE2\x82\xAC.PSC"), std::nullopt);  // the euro sign has no MIK byte
}

TEST_F(TextFileTest, FullDiskIsReportedByClose) {
  TextFile file;
  ASSERT_TRUE(file.Open("/dev/full", 'O')) << file.Error();
  file.WriteLine("data that cannot land");  // buffered: the failure shows at the latest on Close
  EXPECT_FALSE(file.Close());
  EXPECT_NE(file.Error().find("/dev/full"), std::string::npos) << file.Error();
}

// The reason shown is the first failure's: a write that fails at once and one that fails only
// when the buffer is flushed both name the full disk, and nothing later replaces it.
TEST_F(TextFileTest, AFullDiskKeepsTheReasonOfTheFirstFailedWrite) {
  const std::string fullDisk = std::string(": ") + std::strerror(ENOSPC);
  // With a usual stdio buffer, 20 bytes wait until Sync flushes them, while 100000 overflow it and
  // fail inside WriteLine.
  for (const std::size_t size : {std::size_t{20}, std::size_t{100000}}) {
    TextFile file;
    ASSERT_TRUE(file.Open("/dev/full", 'O')) << file.Error();
    file.WriteLine(std::string(size, 'x'));
    EXPECT_FALSE(file.Sync()) << size;
    // The earlier failure stays in failed_, so Close reports it whatever fclose returns.
    EXPECT_FALSE(file.Close()) << size;
    EXPECT_EQ(file.Error(), "Cannot write /dev/full" + fullDisk) << size;
  }
}

}  // namespace
}  // namespace pellan
