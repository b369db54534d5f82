/*
 * Checks where the window size is stored, that it survives a save and a load, which file texts are
 * refused and when a remembered size gives way to the desktop's room. Tests built on the fixture
 * get a fresh folder under the test temp directory, removed again afterwards. The path test
 * changes the environment of the whole process and so has to restore it, while the opening-size
 * test is pure arithmetic and needs no fixture.
 */
#include "editor/runtime/sdl/window_size_memory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace pellan {
namespace {

namespace fs = std::filesystem;

class WindowSizeMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so two tests of this fixture do not share a folder.
    folder_ = fs::path(::testing::TempDir()) /
              ("window_size_memory_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that ended before TearDown may have left files here.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(WindowSizeMemoryTest, FileFollowsTheStateFolder) {
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied because setenv and unsetenv may invalidate what getenv returned; the old
  // pointers serve later only to tell whether a variable was set.
  const std::string keepState = savedState ? savedState : "", keepHome = savedHome ? savedHome : "";
  setenv("HOME", "/home/u", 1);
  setenv("XDG_STATE_HOME", "/st", 1);
  EXPECT_EQ(WindowSizeFile(), "/st/pellan/window-size");
  setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(WindowSizeFile(), "/home/u/.local/state/pellan/window-size");
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(WindowSizeFile(), "/home/u/.local/state/pellan/window-size");
  unsetenv("HOME");
  EXPECT_EQ(WindowSizeFile(), "");
  // Both variables are unset by now, so one that was missing at the start needs nothing done.
  if (savedState) setenv("XDG_STATE_HOME", keepState.c_str(), 1);
  if (savedHome) setenv("HOME", keepHome.c_str(), 1);
}

TEST_F(WindowSizeMemoryTest, ASavedSizeComesBackInAFolderMadeForIt) {
  // Neither "new" nor "pellan" exists yet, so the save has to create two levels.
  const std::string path = (folder_ / "new" / "pellan" / "window-size").string();
  std::string error;
  ASSERT_TRUE(SaveWindowSize(path, {1024, 700}, error)) << error;
  const auto size = LoadWindowSize(path);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 1024);
  EXPECT_EQ(size->height, 700);
}

TEST_F(WindowSizeMemoryTest, OnlySensibleSizesAreTaken) {
  struct Case {
    const char* text;
    bool taken;
  };
  // The limits themselves are allowed, so 639, 479 and 16385 each miss by one.
  const Case cases[] = {{"800 600\n", true},   {"640 480", true},     {"639 480\n", false},
                        {"800 479\n", false},  {"16385 900\n", false}, {"800\n", false},
                        {"800 600 7\n", false}, {"wide tall\n", false}, {"", false},
                        {"-800 600\n", false}};
  const std::string path = (folder_ / "window-size").string();
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // LoadWindowSize opens it.
    std::ofstream(path, std::ios::trunc) << c.text;
    EXPECT_EQ(LoadWindowSize(path).has_value(), c.taken) << c.text;
  }
  EXPECT_FALSE(LoadWindowSize((folder_ / "missing").string()).has_value());
  EXPECT_FALSE(LoadWindowSize("").has_value());
}

// A remembered size opens the window only while the desktop holds it; else the window is the
// largest 4:3 one that fits, so that its status row stays on the screen.
TEST(OpeningWindowSizeTest, TheRememberedSizeWhileTheDesktopHoldsIt) {
  struct Case {
    std::optional<WindowSize> remembered;
    int usableWidth, usableHeight, width, height;
  };
  // In the first row the height limits the 4:3 shape: (728 * 4 + 1) / 3 = 971.
  const Case cases[] = {
      {WindowSize{1920, 1440}, 1366, 728, 971, 728},  // from a larger screen
      {WindowSize{900, 700}, 1280, 984, 900, 700},
      {WindowSize{1280, 984}, 1280, 984, 1280, 984},   // just fits
      {WindowSize{1300, 700}, 1280, 984, 1280, 960},   // too wide only
      {WindowSize{800, 1000}, 1280, 984, 1280, 960},   // too tall only
      {std::nullopt, 1280, 984, 1280, 960},
      {WindowSize{800, 600}, 600, 400, 533, 400},      // a desktop below the minimum window
  };
  for (const Case& c : cases) {
    const WindowSize size = OpeningWindowSize(c.remembered, c.usableWidth, c.usableHeight);
    const std::string where = std::to_string(c.usableWidth) + "x" + std::to_string(c.usableHeight);
    EXPECT_EQ(size.width, c.width) << where;
    EXPECT_EQ(size.height, c.height) << where;
  }
}

TEST_F(WindowSizeMemoryTest, AFailedWriteIsReported) {
  std::ofstream(folder_ / "file");  // a file where the folder should be
  std::string error;
  // No folder can be made where a plain file stands, so the open fails and the message carries the
  // path.
  EXPECT_FALSE(SaveWindowSize((folder_ / "file" / "window-size").string(), {800, 600}, error));
  EXPECT_NE(error.find("window-size"), std::string::npos) << error;
  EXPECT_FALSE(SaveWindowSize("", {800, 600}, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pellan
