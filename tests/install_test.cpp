// cmake --install into a temporary prefix: the programs, the logo, the examples and the man
// pages land there, and the installed editor draws the installed logo when the current
// folder has none.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../editor/runtime/script/png_test_support.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("pellan_install_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // The title's first picture, of `pellan` started in `folder`.
  pellan::TestPicture Title(const std::string& pellan, const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "keys.txt") << "<shot:title.png><Esc>";
    const e2e::ProgramResult run =
        e2e::RunProgram(pellan, {"--headless", "--keys", "keys.txt"}, "", folder.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return pellan::ReadTestPng((folder / "title.png").string());
  }
  fs::path root_;
};

TEST_F(InstallTest, PutsEverythingUnderThePrefixAndTheEditorFindsTheLogoThere) {
  const fs::path prefix = root_ / "prefix";
  const fs::path build = fs::path(BIN_DIR).parent_path();
  const e2e::ProgramResult install =
      e2e::RunProgram("/usr/bin/env", {"cmake", "--install", build.string(), "--prefix", prefix.string()});
  ASSERT_EQ(install.exitCode, 0) << install.err;

  const fs::path source = PROJECT_SOURCE_DIR_PATH;
  for (const char* file : {"bin/pellan", "bin/korvel", "share/pellan/LOGO.PSC",
                           "share/pellan/examples/README.md"}) {
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  }
  for (const fs::path& example : fs::directory_iterator(source / "examples")) {
    if (example.extension() == ".PSC") {
      EXPECT_TRUE(fs::exists(prefix / "share/pellan/examples" / example.filename())) << example;
    }
  }
  int pages = 0;
  for (const fs::path& page : fs::directory_iterator(source / "man")) {
    if (page.extension() != ".1") continue;
    ++pages;
    EXPECT_TRUE(fs::exists(prefix / "share/man/man1" / page.filename())) << page;
  }
  EXPECT_GE(pages, 1);

  // The logo: installed editor in an empty folder = built editor beside a copy of the logo;
  // the built editor in an empty folder has none to draw.
  const pellan::TestPicture installed = Title((prefix / "bin/pellan").string(), root_ / "empty");
  fs::create_directories(root_ / "with_logo");
  fs::copy_file(source / "examples/LOGO.PSC", root_ / "with_logo/LOGO.PSC");
  const pellan::TestPicture beside = Title(std::string(BIN_DIR) + "/pellan", root_ / "with_logo");
  const pellan::TestPicture none = Title(std::string(BIN_DIR) + "/pellan", root_ / "none");
  ASSERT_TRUE(installed.ok && beside.ok && none.ok);
  EXPECT_EQ(installed.rgb, beside.rgb);
  EXPECT_NE(installed.rgb, none.rgb);
}

// The source page reads with man -l in the checkout and lists the keys and options.
TEST(ManPageTest, ThePellanPageRendersWithItsKeysAndOptions) {
  const fs::path page = fs::path(PROJECT_SOURCE_DIR_PATH) / "man/pellan.1";
  const e2e::ProgramResult shown = e2e::RunProgram(
      "/usr/bin/env", {"MANWIDTH=100", "man", "--warnings", "-l", page.string()});
  if (shown.exitCode == 127) GTEST_SKIP() << "man is not installed";
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  for (const char* text : {"--headless", "--keys", "--screenshot", "--help", "--version", "Alt-A",
                           "Alt-H", "Ctrl-F12", "Ctrl-Q", "F4, Ctrl-F4", "window-size",
                           "share/pellan/LOGO.PSC"}) {
    EXPECT_NE(shown.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
