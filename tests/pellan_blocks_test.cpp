// Scripted sessions with blocks: a block copied and saved, a whole structure moved and
// analysed, and the printer file of a marked block.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using e2e::kExamples;

class PellanBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("pellan_blocks_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(kExamples + "DF2.PSC", folder_ / "DF2.PSC");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The editor on DF2.PSC (direct form II, columns 2..5 and rows 2..4) with these keys.
  e2e::ProgramResult Session(const std::string& keys) {
    std::ofstream(folder_ / "keys.txt") << keys;
    return e2e::RunProgram(std::string(BIN_DIR) + "/pellan",
                           {"--headless", "--keys", "keys.txt", "DF2.PSC"}, "", folder_.string());
  }
  std::string Read(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  e2e::ProgramResult Korvel(const std::string& name) const {
    return e2e::RunProgram(std::string(BIN_DIR) + "/korvel", {(folder_ / name).string()});
  }

  fs::path folder_;
};

// The direction fields of cell (column, row) in a file's drawing section; empty when the
// cell is not written (an empty cell).
std::string Fields(const std::string& file, int column, int row) {
  char start[16];
  std::snprintf(start, sizeof start, "* %2d %2d [", column, row);
  const std::size_t at = file.find(start);
  if (at == std::string::npos) return "";
  return file.substr(at + 9 + 4, 72);
}

using e2e::KeysTo;

// While the second corner follows the cursor, moving left of or above the first corner moves
// that corner; so the cursor goes there first and only right and down afterwards.
const std::string kMarkTheFilter =
    KeysTo(2, 2) + "<F5><Enter><Right><Right><Right><Down><Down><Enter>";

TEST_F(PellanBlocksTest, ACopiedBlockIsSavedBesideTheOriginal) {
  const auto run = Session(kMarkTheFilter + "<F6>" + KeysTo(2, 6) + "<Enter><F4>COPY<Enter>");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string copy = Read("COPY.PSC");
  const std::string original = Read("DF2.PSC");
  for (int column = 2; column <= 5; ++column) {
    for (int row = 2; row <= 4; ++row) {
      EXPECT_EQ(Fields(copy, column, row + 4), Fields(original, column, row)) << column << "," << row;
      EXPECT_EQ(Fields(copy, column, row), Fields(original, column, row)) << column << "," << row;
    }
  }
  // The copy's input mark makes a second input; the netlist says so.
  EXPECT_NE(copy.find("* Warning! Multiple Input Nodes defined."), std::string::npos);
}

TEST_F(PellanBlocksTest, AMovedFilterKeepsItsTransferFunction) {
  const auto run = Session(kMarkTheFilter + "<Ctrl-F6>" + KeysTo(10, 10) + "<Enter><F4>MOVED<Enter>");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string moved = Read("MOVED.PSC");
  EXPECT_EQ(Fields(moved, 2, 2), "");
  EXPECT_EQ(Fields(moved, 10, 10), Fields(Read("DF2.PSC"), 2, 2));
  const auto before = Korvel("DF2.PSC");
  const auto after = Korvel("MOVED.PSC");
  EXPECT_EQ(after.exitCode, 0);
  EXPECT_EQ(after.out, before.out);
  EXPECT_NE(after.out.find("+ B0 + B1 z^(-1) + B2 z^(-2)"), std::string::npos) << after.out;
}

TEST_F(PellanBlocksTest, AMoveOntoItsOwnPlaceArrivesWhole) {
  // One column to the right: the block and its old place overlap in columns 3..5.
  const auto run = Session(kMarkTheFilter + "<Ctrl-F6>" + KeysTo(3, 2) + "<Enter><F4>SHIFTED<Enter>");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Korvel("SHIFTED.PSC").out, Korvel("DF2.PSC").out);
  const std::string shifted = Read("SHIFTED.PSC");
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(Fields(shifted, 2, row), "") << row;
}

TEST_F(PellanBlocksTest, ThePrinterFileOfAMarkedBlock) {
  // The dump reads keys typed meanwhile; the wait keeps the end of the script out of it.
  const auto run = Session(kMarkTheFilter + "<Ctrl-PrtSc><wait:5>");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string stream = Read("DF2.PLP");
  // Header line, 22 bands of 640 dot columns, 3 blank bands, the closing line spacing.
  EXPECT_EQ(stream.size(), 5u + (4 + 640 + 2) + 25u * (15 + 4 + 640 + 2) + 3);
  EXPECT_EQ(stream.substr(0, 5), std::string("\x1b@\x1b" "3\x18", 5));
  EXPECT_EQ(stream.substr(stream.size() - 3), "\x1b" "3\x24");
  std::ifstream original(kExamples + "DF2.PSC", std::ios::binary);
  std::ostringstream originalText;
  originalText << original.rdbuf();
  EXPECT_EQ(Read("DF2.PSC"), originalText.str()) << "the schematic file is left alone";
}

}  // namespace
