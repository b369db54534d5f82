// Alt-A in a scripted session, with a stand-in analyser beside a copy of the editor that notes
// the arguments it was started with: the editor's side of the one-step analysis.
#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

class PellanAnalyseKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("pellan_analyse_key_" + std::to_string(::getpid()) + "_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "work");
    fs::copy_file(fs::path(BIN_DIR) / "pellan", root_ / "bin" / "pellan");
    const fs::path korvel = root_ / "bin" / "korvel";
    std::ofstream(korvel) << "#!/bin/sh\nprintf '%s|' \"$@\" > " << (root_ / "arguments").string()
                          << "\n";
    chmod(korvel.c_str(), 0755);
    fs::copy_file(fs::path(PROJECT_SOURCE_DIR_PATH) / "examples" / "FIRST.PSC",
                  root_ / "work" / "FIRST.PSC");
  }
  void TearDown() override { fs::remove_all(root_); }
  e2e::ProgramResult Session(const std::string& keys, const std::vector<std::string>& files) {
    std::ofstream(root_ / "work" / "keys.txt") << keys;
    std::vector<std::string> arguments = {"--headless", "--keys", "keys.txt"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return e2e::RunProgram((root_ / "bin" / "pellan").string(), arguments, "",
                           (root_ / "work").string());
  }
  std::string Text(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path root_;
};

struct KeyCase {
  const char* keys;
  const char* arguments;  // what the analyser was started with; "" when it was not started
  bool saved;
};

TEST_F(PellanAnalyseKeyTest, StartsTheAnalyserOnTheCurrentFileAfterTheQuestion) {
  // A line drawn makes the schematic unsaved; Ctrl-Q then y ends the session either way.
  const KeyCase cases[] = {
      {"<Alt-A><wait:1><Ctrl-Q>", "--analyse|FIRST.PSC|", false},  // unchanged: no question
      {"<Down><Alt-Up><Alt-A>y<wait:1><Ctrl-Q>", "--analyse|FIRST.PSC|", true},
      {"<Down><Alt-Up><Alt-A>n<wait:1><Ctrl-Q>y", "--analyse|FIRST.PSC|", false},
      {"<Down><Alt-Up><Alt-A><Esc><wait:1><Ctrl-Q>y", "", false},
  };
  const std::string original = Text(root_ / "work" / "FIRST.PSC");
  for (const KeyCase& c : cases) {
    fs::remove(root_ / "arguments");
    std::ofstream(root_ / "work" / "FIRST.PSC", std::ios::trunc) << original;
    const e2e::ProgramResult run = Session(c.keys, {"FIRST.PSC"});
    EXPECT_EQ(run.exitCode, 0) << c.keys << ": " << run.err;
    EXPECT_EQ(Text(root_ / "arguments"), c.arguments) << c.keys;
    EXPECT_EQ(Text(root_ / "work" / "FIRST.PSC") != original, c.saved) << c.keys;
  }
}

TEST_F(PellanAnalyseKeyTest, ASchematicWithoutANameGoesToTheDialogue) {
  std::ofstream(root_ / "work" / "LOGO.PSC");
  const e2e::ProgramResult run = Session("<Esc><Down><Alt-Up><Alt-A><wait:1><Ctrl-Q>y", {});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(root_ / "arguments"));
  EXPECT_EQ(Text(root_ / "arguments"), "|");  // started without arguments, as Alt-H does
}

}  // namespace
