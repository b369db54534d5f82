// Scripted sessions of pellan: the program runs headless on a key script and leaves
// screenshots, which are read back and checked where the picture is fixed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../editor/runtime/script/png_test_support.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

class PellanSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("pellan_session_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  // A session started without a file begins with the title: an empty logo, and Esc ends it.
  e2e::ProgramResult Session(const std::string& keys, std::vector<std::string> extra = {}) {
    std::ofstream(folder_ / "LOGO.PSC");
    std::ofstream(folder_ / "keys.txt") << "<Esc>" + keys;
    std::vector<std::string> arguments = {"--headless", "--keys", "keys.txt", "--screenshot",
                                          "last.png"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return e2e::RunProgram(std::string(BIN_DIR) + "/pellan", arguments, "", folder_.string());
  }
  pellan::TestPicture Picture(const std::string& name) {
    return pellan::ReadTestPng((folder_ / name).string());
  }
  static bool White(const pellan::TestPicture& p, int x, int y) { return p.At(x, y)[0] == 255; }
  // True when every pixel of the 8 x 8 text cell is black.
  static bool CellBlank(const pellan::TestPicture& p, int row, int column) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (White(p, (column - 1) * 8 + x, (row - 1) * 8 + y)) return false;
      }
    }
    return true;
  }
  static std::vector<std::uint8_t> Cell(const pellan::TestPicture& p, int row, int column) {
    std::vector<std::uint8_t> bits;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) bits.push_back(p.At((column - 1) * 8 + x, (row - 1) * 8 + y)[0]);
    }
    return bits;
  }
  fs::path folder_;
};

TEST_F(PellanSessionTest, EndsWithTheScriptAndLeavesTheLastScreen) {
  const auto result = Session("<Right><Down>");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const pellan::TestPicture picture = Picture("last.png");
  ASSERT_TRUE(picture.ok);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 200);
  // The drawing frame and the status box.
  for (auto [x, y] : {std::pair{0, 0},
                      {639, 0},
                      {0, 175},
                      {639, 175},
                      {320, 0},
                      {0, 100},
                      {0, 179},
                      {639, 196},
                      {320, 196},
                      {639, 188}}) {
    EXPECT_TRUE(White(picture, x, y)) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{320, 177}, {320, 198}, {1, 180}, {638, 195}}) {
    EXPECT_FALSE(White(picture, x, y)) << x << "," << y;
  }
  // The status line on row 24: "F1-HELP", two blanks, "Точка".
  EXPECT_FALSE(CellBlank(picture, 24, 2));
  EXPECT_TRUE(CellBlank(picture, 24, 9));
  EXPECT_TRUE(CellBlank(picture, 24, 10));
  EXPECT_FALSE(CellBlank(picture, 24, 11));
}

TEST_F(PellanSessionTest, TheKeysReachTheProgram) {
  // The status line shows the cursor as "Точка (row,column)": the row's digit in text column
  // 19, the column's in 22.
  ASSERT_EQ(Session("<Right>").exitCode, 0);
  const auto once = Picture("last.png");
  ASSERT_EQ(Session("<Right><Right>").exitCode, 0);
  const auto twice = Picture("last.png");
  ASSERT_TRUE(once.ok && twice.ok);
  EXPECT_EQ(Cell(once, 24, 19), Cell(twice, 24, 19));  // row 1 both times
  EXPECT_NE(Cell(once, 24, 22), Cell(twice, 24, 22));  // column 2, then 3
  EXPECT_EQ(Cell(once, 24, 2), Cell(twice, 24, 2));
}

TEST_F(PellanSessionTest, CtrlQEndsTheSessionBeforeTheScript) {
  const auto result = Session("<shot:before.png><Ctrl-Q><shot:never.png>xyz");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(folder_ / "before.png"));
  EXPECT_FALSE(fs::exists(folder_ / "never.png"));
  EXPECT_TRUE(fs::exists(folder_ / "last.png"));
}

TEST_F(PellanSessionTest, ABadScriptIsReportedWithItsPositionBeforeTheStart) {
  const auto result = Session("abc\nde<Foo>f");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("keys.txt, line 2, column 3: unknown key <Foo>"), std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(folder_ / "last.png"));
}

TEST_F(PellanSessionTest, BadOptionsGetTheUsage) {
  const auto result = e2e::RunProgram(std::string(BIN_DIR) + "/pellan", {"--headless"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("--headless needs --keys SCRIPT"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("usage: pellan"), std::string::npos);
}

TEST_F(PellanSessionTest, WithoutADisplayTheWindowSuggestsTheHeadlessMode) {
  // Only this test's child should see no display: the variables come back afterwards.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    if (const char* value = getenv(name)) saved.emplace_back(name, value);
    unsetenv(name);
  }
  const auto result = e2e::RunProgram(std::string(BIN_DIR) + "/pellan", {});
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("--headless --keys SCRIPT"), std::string::npos) << result.err;
}

TEST_F(PellanSessionTest, AltHRunsTheAnalyserInTextModeAndComesBack) {
  // The analyser shows its title for five seconds; a key ends it (and is taken), then Q
  // answers its prompt.
  const auto result = Session("<Alt-H><wait:1><shot:child.png><Space><wait:1>Q<Enter><wait:2>");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const pellan::TestPicture child = Picture("child.png");
  ASSERT_TRUE(child.ok);
  // Text mode in colour: the title's red background.
  EXPECT_EQ(child.At(2, 2)[0], 0xAA);
  EXPECT_EQ(child.At(2, 2)[1], 0);
  // Afterwards the editor's graphics screen is back.
  const pellan::TestPicture last = Picture("last.png");
  ASSERT_TRUE(last.ok);
  EXPECT_TRUE(White(last, 0, 0));
  EXPECT_TRUE(White(last, 639, 196));
  EXPECT_FALSE(White(last, 320, 177));
}

}  // namespace
