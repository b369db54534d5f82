// ./run-editor.sh: the editor starts in a work folder of the user's, seeded once with the logo
// and the examples, and nothing lands in the checkout's examples/.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(RunEditorScriptTest, StartsInASeededWorkFolderAndLeavesTheExamplesAlone) {
  const fs::path checkout = PROJECT_SOURCE_DIR_PATH;
  const fs::path work = fs::path(::testing::TempDir()) / ("run_editor_work_" + std::to_string(::getpid()));
  fs::remove_all(work);
  setenv("PELLAN", (std::string(BIN_DIR) + "/pellan").c_str(), 1);
  const fs::path keys = fs::path(::testing::TempDir()) / ("run_editor_keys_" + std::to_string(::getpid()) + ".txt");
  // The title, then a line and a save under a new name.
  std::ofstream(keys) << "<Esc><Down><Alt-Up><F4>MINE<Enter>";
  const std::vector<std::string> arguments = {"--no-setup", "--work", work.string(), "--headless",
                                              "--keys", keys.string()};
  e2e::ProgramResult run = e2e::RunProgram((checkout / "run-editor.sh").string(), arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const fs::path& example : fs::directory_iterator(checkout / "examples")) {
    if (example.extension() != ".PSC") continue;
    EXPECT_TRUE(fs::exists(work / example.filename())) << example;
  }
  EXPECT_TRUE(fs::exists(work / "MINE.PSC"));
  EXPECT_FALSE(fs::exists(checkout / "examples" / "MINE.PSC"));

  // Seeded once: what the user removed or changed stays so.
  fs::remove(work / "DF2.PSC");
  std::ofstream(work / "FIR4.PSC", std::ios::trunc) << "IN 1 2\r\n";
  run = e2e::RunProgram((checkout / "run-editor.sh").string(), arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(fs::exists(work / "DF2.PSC"));
  std::ifstream kept(work / "FIR4.PSC");
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "IN 1 2\r");
  unsetenv("PELLAN");
  fs::remove_all(work);
}

}  // namespace
