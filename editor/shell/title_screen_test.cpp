#include "editor/shell/title_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/schematic/cell_fields.h"
#include "editor/schematic/scratch_folder_test_support.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

TEST(TitleWavesTest, TheCleanWave) {
  HeadlessRig rig;
  const TitleWaves waves = MakeTitleWaves(rig.runtime);
  EXPECT_EQ(waves.clean[0], 0);
  EXPECT_EQ(waves.clean[4], 25);
  EXPECT_EQ(waves.clean[8], 0);
  EXPECT_EQ(waves.clean[12], -25);
  for (int i = 0; i < kWaveSamples; ++i) {
    // The noise moves the wave by at most a quarter and its phase by at most a third.
    EXPECT_GE(waves.noisy[i], -32) << i;
    EXPECT_LE(waves.noisy[i], 31) << i;
  }
}

// A fresh editor (as at start-up: a clear graphics screen) in a folder holding the shipped
// logo, or no logo.
class TitleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path(""));
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  void WriteLogo(const std::string& bytes) { folder_.Write("LOGO.PSC", bytes); }
  void ShipLogo() {
    std::filesystem::copy_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/LOGO.PSC",
                               folder_.Path("LOGO.PSC"));
  }
  double Run(HeadlessRig& rig, Editor& editor) {
    rig.screen.SetScreenMode(2);
    const double start = rig.backend.Clock().Now();
    ShowTitle(editor);
    return rig.backend.Clock().Now() - start;
  }

 private:
  ScratchFolder folder_;
  std::filesystem::path previous_;
};

bool GridIsEmpty(const Editor& editor) {
  for (int row = 0; row <= kGridRows; ++row) {
    for (int column = 0; column <= kGridColumns; ++column) {
      if (!IsEmptyCell(editor.grid.At(row, column))) return false;
    }
  }
  return true;
}

// The innermost of the five frames, and the axis of the left chart.
constexpr int kFifthFrameX = 25 + 25, kFrameY = 100, kAxisX = 100, kAxisY = 95;

TEST_F(TitleScreenTest, WithoutAKeyItRunsToTheEnd) {
  ShipLogo();
  HeadlessRig rig("<wait:30>x");
  Editor editor(rig.runtime);
  const double seconds = Run(rig, editor);
  // 24 steps of 4 ticks and the closing second of 18 ticks, plus the key polls.
  EXPECT_NEAR(seconds, (24 * 4 + 18) / 18.2, 0.05);
  EXPECT_NEAR(seconds, 6.2, 0.1);
  EXPECT_EQ(ScreenText(rig.screen, 6, 22, 11), "Pellan (tm)");
  EXPECT_EQ(rig.screen.Pixel(kFifthFrameX, kFrameY), 1);
  EXPECT_EQ(rig.screen.Pixel(kAxisX, kAxisY), 1);
  // The last step shows sample 18 - j in bar j: bar 12 holds clean(6) = 17, bar 10 clean(8) = 0.
  EXPECT_EQ(rig.screen.Pixel(436 + 10 * 12 + 1, kAxisY - 17), 1);
  EXPECT_EQ(rig.screen.Pixel(436 + 10 * 12 + 1, kAxisY - 18), 0);
  EXPECT_EQ(rig.screen.Pixel(436 + 10 * 10 + 1, kAxisY - 1), 0);
  EXPECT_EQ(rig.screen.Pixel(436 + 10 * 14 + 1, kAxisY - 1), 0) << "clipped at x = 570";
  // The logo was drawn (its lines near the grid point of column 7, row 6 at zoom 2)...
  int logoDots = 0;
  for (int y = 90; y < 150; ++y) {
    for (int x = 280; x < 420; ++x) logoDots += rig.screen.Pixel(x, y);
  }
  EXPECT_GT(logoDots, 100);
  // ...and is gone from the grid: the editor starts as a fresh one.
  EXPECT_TRUE(GridIsEmpty(editor));
  EXPECT_EQ(editor.document.currentName, "");
  EXPECT_EQ(editor.reading.lastReadName, "");
  EXPECT_EQ(editor.document.isEmpty, 1);
  EXPECT_EQ(editor.document.isModified, 0);
  EXPECT_EQ(editor.state.titleDrawing, 0);
  EXPECT_EQ(rig.screen.Pixel(0, 0), 0) << "no frame of the editor drawn";
}

TEST_F(TitleScreenTest, EscDuringTheFramesSkipsTheBars) {
  ShipLogo();
  // Frames 1 to 3 are drawn at 0, 0.22 and 0.44 s; the Esc check of frame 4 finds the key.
  HeadlessRig rig("<wait:0.5><Esc><wait:30>x");
  Editor editor(rig.runtime);
  const double seconds = Run(rig, editor);
  EXPECT_NEAR(seconds, 3 * 4 / 18.2 + 1.0, 0.05);
  EXPECT_EQ(rig.screen.Pixel(25 + 15, kFrameY), 1) << "third frame";
  EXPECT_EQ(rig.screen.Pixel(25 + 20, kFrameY), 0) << "no fourth frame";
  EXPECT_EQ(rig.screen.Pixel(kAxisX, kAxisY), 0) << "no chart";
  EXPECT_TRUE(GridIsEmpty(editor));
}

TEST_F(TitleScreenTest, OtherKeysAreThrownAway) {
  ShipLogo();
  HeadlessRig rig("ab<wait:30>x");
  Editor editor(rig.runtime);
  const double seconds = Run(rig, editor);
  EXPECT_NEAR(seconds, 6.2, 0.1);
  EXPECT_EQ(rig.runtime.ReadKey(), "") << "a and b were read; x is not due yet";
}

TEST_F(TitleScreenTest, ALogoBeyondItsNineCellsLeavesNothingBehind) {
  // A drawing section with a line right from column 10, row 3, away from the logo's cells.
  WriteLogo("\r\n* Drawing  ( 0, 0)\r\n* 10  3 [0001L:                R:A               U:"
            "                D:                ]\r\n");
  HeadlessRig rig("<Esc><wait:30>x");
  Editor editor(rig.runtime);
  Run(rig, editor);
  EXPECT_EQ(rig.screen.Pixel(45 + 50 * 9 + 25, 18 + 20 * 2), 1) << "the line was read and drawn";
  EXPECT_TRUE(GridIsEmpty(editor));
  EXPECT_EQ(editor.document.isEmpty, 1);
}

TEST_F(TitleScreenTest, AMissingLogoIsAskedForAndTheTitleGoesOn) {
  HeadlessRig rig("n<wait:30>x");
  Editor editor(rig.runtime);
  const double seconds = Run(rig, editor);
  EXPECT_GT(seconds, 6.2);
  EXPECT_FALSE(std::filesystem::exists("LOGO.PSC"));
  EXPECT_EQ(rig.screen.Pixel(kAxisX, kAxisY), 1);
  EXPECT_TRUE(GridIsEmpty(editor));
}

}  // namespace
}  // namespace pellan
