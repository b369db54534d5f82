// pellan in a real window: an X server of its own (Xvfb), a key sent with xdotool, and a
// key script driving the window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../editor/runtime/script/png_test_support.h"
#include "x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t Spawn(const std::vector<std::string>& words, const std::string& display,
            const std::string& folder = "") {
  return e2e::SpawnOnDisplay(words, display, folder);
}

using e2e::OnPath;

class PellanWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    server_ = e2e::StartXvfb(display_);
    ASSERT_GT(server_, 0) << "no X server could be started";
    folder_ = fs::path(::testing::TempDir()) /
              ("pellan_window_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // The window size the editor remembers goes here, not into the user's state folder.
    setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
  }
  void TearDown() override { e2e::StopXvfb(server_); }
  // Started without a file, the editor shows its title first: an empty logo, and Esc ends it.
  static void EmptyLogo(const fs::path& folder) { std::ofstream(folder / "LOGO.PSC"); }
  // Runs a shell script against the display, with $w the editor's window once it is there;
  // returns its exit code and leaves its output in `said`.
  int Script(const std::string& body, std::string& said) {
    const fs::path out = folder_ / "script.out";
    const pid_t typist = Spawn({"sh", "-c",
                                "exec >" + out.string() + " 2>&1; "
                                "for i in $(seq 300); do "
                                "w=$(xdotool search --class '^pellan$' | head -n 1); "
                                "[ -n \"$w\" ] && break; sleep 0.1; done; "
                                "[ -n \"$w\" ] || exit 9; sleep 0.3; " + body},
                               display_);
    const int code = e2e::WaitForExit(typist, 40s);
    std::ifstream in(out);
    said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return code;
  }
  std::string display_;
  pid_t server_ = -1;
  fs::path folder_;
};

TEST_F(PellanWindowTest, CtrlQFromTheKeyboardClosesItCleanly) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  EmptyLogo(folder_);
  const pid_t pellan = Spawn({std::string(BIN_DIR) + "/pellan"}, display_, folder_.string());
  // Wait for the window, give it the focus, end the title and type Ctrl-Q.
  const pid_t typist = Spawn({"sh", "-c",
                              "for i in $(seq 300); do "
                              "w=$(xdotool search --class '^pellan$' | head -n 1); "
                              "[ -n \"$w\" ] && break; sleep 0.1; done; "
                              "sleep 0.3; xdotool windowfocus --sync $w; "
                              "xdotool key --clearmodifiers --delay 300 Escape ctrl+q"},
                             display_);
  EXPECT_EQ(e2e::WaitForExit(typist, 40s), 0);
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);
}

// The window's keyboard path and the script give the same keys: a line drawn with Alt-Up, the
// schematic saved (F4) under a Cyrillic name typed on the keyboard, the message about its
// missing input and output taken away with Esc, Ctrl-Q. The last screens,
// with the name on the status line, come out equal.
TEST_F(PellanWindowTest, KeysFromTheKeyboardEqualTheScriptsKeys) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  // Each run saves into a folder of its own, so that the second finds no file to replace.
  fs::create_directories(folder_ / "window");
  fs::create_directories(folder_ / "script");
  EmptyLogo(folder_ / "window");
  EmptyLogo(folder_ / "script");
  const pid_t pellan = Spawn({std::string(BIN_DIR) + "/pellan", "--screenshot", "last.png"},
                             display_, (folder_ / "window").string());
  const pid_t typist = Spawn({"sh", "-c",
                              "for i in $(seq 300); do "
                              "w=$(xdotool search --class '^pellan$' | head -n 1); "
                              "[ -n \"$w\" ] && break; sleep 0.1; done; "
                              "sleep 0.3; xdotool windowfocus --sync $w; "
                              "xdotool key --clearmodifiers --delay 150 Escape Down alt+Up F4; "
                              "xdotool type --delay 150 я; "
                              "xdotool key --clearmodifiers --delay 300 Return Escape ctrl+q y"},
                             display_);
  EXPECT_EQ(e2e::WaitForExit(typist, 40s), 0);
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);

  std::ofstream(folder_ / "script" / "keys.txt") << "<Esc><Down><Alt-Up><F4>я<Enter><Esc><Ctrl-Q>y";
  const pid_t scripted = Spawn({std::string(BIN_DIR) + "/pellan", "--headless", "--keys",
                                "keys.txt", "--screenshot", "last.png"},
                               display_, (folder_ / "script").string());
  EXPECT_EQ(e2e::WaitForExit(scripted, 30s), 0);
  const auto window = pellan::ReadTestPng((folder_ / "window" / "last.png").string());
  const auto script = pellan::ReadTestPng((folder_ / "script" / "last.png").string());
  ASSERT_TRUE(window.ok && script.ok);
  EXPECT_EQ(window.rgb, script.rgb);
}

// The mouse in a real window of 1280 x 960 (two window pixels a screen column, 4.8 a row):
// the wheel scrolls two rows, a click puts the cursor on cell (3, 4) for Alt-I, a drag marks
// the block from (5, 5) to (8, 7). The last screen equals that of a script with the same
// events at the screen pixels of those cells.
TEST_F(PellanWindowTest, TheMouseActsAsTheScriptsMouseEvents) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  for (const char* run : {"window", "script"}) {
    fs::create_directories(folder_ / run);
    EmptyLogo(folder_ / run);
  }
  const pid_t pellan = Spawn({std::string(BIN_DIR) + "/pellan", "--screenshot", "last.png"},
                             display_, (folder_ / "window").string());
  std::string said;
  EXPECT_EQ(Script("xdotool windowsize --sync $w 1280 960; sleep 0.5; "
                   "xdotool windowfocus --sync $w; xdotool key --delay 300 Escape; "
                   "xdotool mousemove --sync --window $w 640 400; sleep 0.3; "
                   "xdotool click --delay 300 5 5; "
                   "xdotool mousemove --sync --window $w 290 184 click 1; sleep 0.3; "
                   "xdotool key --delay 300 alt+i; "
                   "xdotool mousemove --sync --window $w 490 280 mousedown 1; sleep 0.3; "
                   "xdotool mousemove --sync --window $w 700 400; sleep 0.3; "
                   "xdotool mousemove --sync --window $w 790 472 mouseup 1; sleep 0.3; "
                   "xdotool key --clearmodifiers --delay 300 ctrl+q y",
                   said),
            0)
      << said;
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);

  std::ofstream(folder_ / "script" / "keys.txt")
      << "<Esc><wheel-down><wheel-down><click:145,38><Alt-I>"
         "<press:245,58><drag:350,83><drag:395,98><release:395,98><Ctrl-Q>y";
  const pid_t scripted = Spawn({std::string(BIN_DIR) + "/pellan", "--headless", "--keys",
                                "keys.txt", "--screenshot", "last.png"},
                               display_, (folder_ / "script").string());
  EXPECT_EQ(e2e::WaitForExit(scripted, 30s), 0);
  const auto window = pellan::ReadTestPng((folder_ / "window" / "last.png").string());
  const auto script = pellan::ReadTestPng((folder_ / "script" / "last.png").string());
  ASSERT_TRUE(window.ok && script.ok);
  EXPECT_EQ(window.rgb, script.rgb);
}

// The title names the schematic and marks unsaved changes, as the status row's mode does.
TEST_F(PellanWindowTest, TheTitleNamesTheSchematicAndMarksChanges) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  fs::copy_file(fs::path(PROJECT_SOURCE_DIR_PATH) / "examples" / "DF2.PSC", folder_ / "DF2.PSC");
  const pid_t pellan = Spawn({std::string(BIN_DIR) + "/pellan", "DF2.PSC"}, display_,
                             folder_.string());
  std::string said;
  // The title is asked for until it shows what is awaited (or 10 s have passed), so that a
  // busy machine only makes the test slower.
  const std::string titleOnceItIs =
      "for i in $(seq 100); do n=$(xdotool getwindowname $w); "
      "[ \"$n\" = \"$want\" ] && break; sleep 0.1; done; echo \"$n\"; ";
  EXPECT_EQ(Script("xdotool windowfocus --sync $w; want='pellan — DF2.PSC'; " + titleOnceItIs +
                   "xdotool key --clearmodifiers --delay 300 alt+Down; "
                   "want='pellan — DF2.PSC *'; " + titleOnceItIs +
                   "xdotool key --clearmodifiers --delay 300 ctrl+q y",
                   said),
            0)
      << said;
  EXPECT_EQ(said, "pellan — DF2.PSC\npellan — DF2.PSC *\n");
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);
}

// Ctrl-Z, Ctrl-Shift-Z and Ctrl-Y from the keyboard: the title loses its "*" when the change is
// undone and gets it back when it is redone.
TEST_F(PellanWindowTest, CtrlZUndoesAndCtrlYOrCtrlShiftZRedoes) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  fs::copy_file(fs::path(PROJECT_SOURCE_DIR_PATH) / "examples" / "DF2.PSC", folder_ / "DF2.PSC");
  const pid_t pellan = Spawn({std::string(BIN_DIR) + "/pellan", "DF2.PSC"}, display_,
                             folder_.string());
  const auto titleAfter = [](const std::string& keys, const std::string& want) {
    return "xdotool key --clearmodifiers --delay 300 " + keys + "; want='" + want +
           "'; for i in $(seq 100); do n=$(xdotool getwindowname $w); "
           "[ \"$n\" = \"$want\" ] && break; sleep 0.1; done; echo \"$n\"; ";
  };
  const std::string saved = "pellan — DF2.PSC", changed = "pellan — DF2.PSC *";
  std::string said;
  EXPECT_EQ(Script("xdotool windowfocus --sync $w; " + titleAfter("alt+Down", changed) +
                       titleAfter("ctrl+z", saved) + titleAfter("ctrl+shift+z", changed) +
                       titleAfter("ctrl+z", saved) + titleAfter("ctrl+y", changed) +
                       "xdotool key --clearmodifiers --delay 300 ctrl+q y",
                   said),
            0)
      << said;
  EXPECT_EQ(said,
            changed + "\n" + saved + "\n" + changed + "\n" + saved + "\n" + changed + "\n");
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);
}

// The window asks for 640 x 480 at least, and the size it had at the end is the size of the
// next one.
TEST_F(PellanWindowTest, TheWindowKeepsAMinimumAndItsLastSize) {
  if (!OnPath("xdotool") || !OnPath("xprop")) GTEST_SKIP() << "xdotool or xprop is not installed";
  EmptyLogo(folder_);
  const std::string pellanPath = std::string(BIN_DIR) + "/pellan";
  pid_t pellan = Spawn({pellanPath}, display_, folder_.string());
  std::string said;
  EXPECT_EQ(Script("xprop -id $w WM_NORMAL_HINTS | grep minimum; "
                   "xdotool windowsize --sync $w 900 700; sleep 0.5; xdotool windowfocus --sync $w; "
                   "xdotool key --clearmodifiers --delay 300 Escape ctrl+q",
                   said),
            0)
      << said;
  EXPECT_NE(said.find("minimum size: 640 by 480"), std::string::npos) << said;
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);
  std::ifstream remembered(folder_ / "state" / "pellan" / "window-size");
  int width = 0, height = 0;
  remembered >> width >> height;
  EXPECT_EQ(width, 900);
  EXPECT_EQ(height, 700);

  pellan = Spawn({pellanPath}, display_, folder_.string());
  EXPECT_EQ(Script("xdotool getwindowgeometry $w | grep Geometry; xdotool windowfocus --sync $w; "
                   "xdotool key --clearmodifiers --delay 300 Escape ctrl+q",
                   said),
            0)
      << said;
  EXPECT_NE(said.find("Geometry: 900x700"), std::string::npos) << said;
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);
}

// A size remembered from a larger screen is too large for this one (1280 x 1024, no panel):
// the window opens at the largest 4:3 size that fits, wholly on the screen.
TEST_F(PellanWindowTest, ARememberedSizeLargerThanTheScreenIsCutToIt) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  EmptyLogo(folder_);
  fs::create_directories(folder_ / "state" / "pellan");
  std::ofstream(folder_ / "state" / "pellan" / "window-size") << "1920 1440\n";
  const pid_t pellan = Spawn({std::string(BIN_DIR) + "/pellan"}, display_, folder_.string());
  std::string said;
  EXPECT_EQ(Script("xdotool getwindowgeometry $w; xdotool windowfocus --sync $w; "
                   "xdotool key --clearmodifiers --delay 300 Escape ctrl+q",
                   said),
            0)
      << said;
  EXPECT_NE(said.find("Geometry: 1280x960"), std::string::npos) << said;
  EXPECT_NE(said.find("Position: 0,32 "), std::string::npos) << said;
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);
}

// Keys typed while the editor is busy reach it in one burst, and each of them counts: the
// editor is stopped while xdotool sends 381 keys without delay, placing 60 nodes row by row,
// saving them (F4) and quitting; the schematic equals the one the same keys make in a script.
TEST_F(PellanWindowTest, NoKeyOfABurstIsLost) {
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  std::string typed, scripted;
  const auto key = [&](const std::string& xdotoolName, const std::string& scriptName) {
    typed += " " + xdotoolName;
    scripted += scriptName;
  };
  key("Escape", "<Esc>");
  for (int row = 0; row < 10; ++row) {
    const std::string step = row % 2 == 0 ? "Right" : "Left";
    for (int node = 0; node < 6; ++node) {
      key("Return Return", "<Enter><Enter>");  // a node, its number as proposed
      for (int i = 0; i < 4; ++i) key(step, "<" + step + ">");
    }
    key("Down", "<Down>");
  }
  key("F4 b u r s t Return Escape ctrl+q", "<F4>burst<Enter><Esc><Ctrl-Q>");
  for (const char* run : {"window", "script"}) {
    fs::create_directories(folder_ / run);
    EmptyLogo(folder_ / run);
  }
  const pid_t pellan = Spawn({std::string(BIN_DIR) + "/pellan"}, display_,
                             (folder_ / "window").string());
  const std::string stopped = std::to_string(pellan);
  std::string said;
  EXPECT_EQ(Script("xdotool windowfocus --sync $w; kill -STOP " + stopped +
                   "; xdotool key --delay 0" + typed + "; kill -CONT " + stopped,
                   said),
            0)
      << said;
  EXPECT_EQ(e2e::WaitForExit(pellan, 60s), 0);

  std::ofstream(folder_ / "script" / "keys.txt") << scripted;
  const pid_t script = Spawn({std::string(BIN_DIR) + "/pellan", "--headless", "--keys", "keys.txt"},
                             display_, (folder_ / "script").string());
  EXPECT_EQ(e2e::WaitForExit(script, 60s), 0);
  const auto read = [](const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string expected = read(folder_ / "script" / "burst.PSC");
  int nodes = 0;  // drawing lines of numbered cells: "*  1  1 [0001L:..."
  for (std::size_t at = expected.find(" [0"); at != std::string::npos;
       at = expected.find(" [0", at + 1)) {
    ++nodes;
  }
  EXPECT_EQ(nodes, 60);
  EXPECT_EQ(read(folder_ / "window" / "burst.PSC"), expected);
}

TEST_F(PellanWindowTest, AKeyScriptDrivesTheWindowToItsEnd) {
  EmptyLogo(folder_);
  std::ofstream(folder_ / "keys.txt") << "<Esc><Right><wait:0.3><Down><wait:0.6><Right>";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pellan = Spawn(
      {std::string(BIN_DIR) + "/pellan", "--keys", "keys.txt", "--screenshot", "window_last.png"},
      display_, folder_.string());
  EXPECT_EQ(e2e::WaitForExit(pellan, 30s), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);  // the waits are real time
  const pellan::TestPicture picture = pellan::ReadTestPng((folder_ / "window_last.png").string());
  ASSERT_TRUE(picture.ok);
  EXPECT_EQ(picture.At(0, 0)[0], 255);
  EXPECT_EQ(picture.At(639, 175)[0], 255);
  EXPECT_EQ(picture.At(1, 1)[0], 0);
}

}  // namespace
