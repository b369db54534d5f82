// Scripted sessions that put part of a structure beyond the grid's right edge and save it:
// what leads off the grid is left out of the netlist with a warning line, and the message
// about it takes one key.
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

using e2e::KeysTo;

int CountLines(const std::string& text, const std::string& prefix, const std::string& suffix) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) == 0 && line.size() >= prefix.size() + suffix.size() &&
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
      ++count;
    }
  }
  return count;
}

class PellanClippedSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("pellan_clipped_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(kExamples + "DF2.PSC", folder_ / "DF2.PSC");
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Read(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path folder_;
};

// DF2.PSC (direct form II, columns 2..5, its coefficients B0, B1, B2 in column 4 pointing
// right) put a second time with its left edge at column 23: the B multipliers land in
// column 25 and the output column is cut off.
TEST_F(PellanClippedSaveTest, MultipliersLeadingOffTheGridAreWarnedAbout) {
  const struct {
    const char* name;
    std::string keys;
  } cases[] = {
      {"insert", KeysTo(23, 10) + "<Ctrl-F3>DF2<Enter>"},
      {"block copy", KeysTo(2, 2) + "<F5><Enter><Right><Right><Right><Down><Down><Enter><F6>" +
                         KeysTo(23, 10) + "<Enter>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder_ / "OUT.PSC");
    fs::remove(folder_ / "AFTER.PSC");
    // After the save one key takes the message away; the export then shows the keys go on.
    std::ofstream(folder_ / "keys.txt") << c.keys << "<F4>OUT<Enter><Esc><Ctrl-F4>AFTER<Enter>";
    const e2e::ProgramResult run = e2e::RunProgram(
        std::string(BIN_DIR) + "/pellan", {"--headless", "--keys", "keys.txt", "DF2.PSC"}, "",
        folder_.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string saved = Read("OUT.PSC");
    EXPECT_EQ(CountLines(saved, "* Warning! Multiplier from node ", " leads off the grid, left out."),
              3)
        << saved;
    // Only the whole structure's B coefficients have records.
    for (const char* name : {"B0 ", "B1 ", "B2 "}) EXPECT_EQ(CountLines(saved, name, ""), 1) << name;
    EXPECT_TRUE(fs::exists(folder_ / "AFTER.PSC"));
  }
}

}  // namespace
