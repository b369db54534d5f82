// pellan ended from outside while a schematic is unsaved: a hang-up, a termination (also while
// the quit question waits), a crash, a lost display. Each writes the rescue file NAME.SAV and
// says so on standard error; a saved schematic leaves no rescue file.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "program_run.h"
#include "x_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

using e2e::OnPath;

// True once the editor has written the whole shot at `path` (a PNG ends with its IEND chunk)
// and so waits for keys again.
bool ShotWrittenWithin(const fs::path& path, std::chrono::milliseconds limit) {
  static const std::string kPngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const std::string shot = Contents(path);
    if (shot.ends_with(kPngEnd)) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
}

constexpr int kLostDisplay = -1;  // in place of a signal: the X server is ended

struct Case {
  const char* name;     // of the test
  const char* keys;     // after the title's Esc and a line drawn; then a minute's wait
  int signalOrLoss;
  int exitCode;
  const char* cause;    // on standard error
  bool unsaved;
};

const Case kCases[] = {
    {"HangUp", "", SIGHUP, 128 + SIGHUP, "hang-up (SIGHUP)", true},
    {"TerminationAtTheQuitQuestion", "<Ctrl-Q>", SIGTERM, 128 + SIGTERM,
     "termination (SIGTERM)", true},
    {"Interrupt", "", SIGINT, 128 + SIGINT, "interrupt (SIGINT)", true},
    {"TerminationWhileTheAnalyserRuns", "<Alt-H>", SIGTERM, 128 + SIGTERM,
     "termination (SIGTERM)", true},
    {"Crash", "", SIGSEGV, 128 + SIGSEGV, "crashed (SIGSEGV)", true},
    {"Abort", "", SIGABRT, 128 + SIGABRT, "aborted (SIGABRT)", true},
    {"LostDisplay", "", kLostDisplay, 4, "the connection to the display was lost",
     true},
    {"TerminationAfterASave", "<F4><Enter>", SIGTERM, 128 + SIGTERM,
     "termination (SIGTERM)", false},
    {"CrashAfterASave", "<F4><Enter>", SIGSEGV, 128 + SIGSEGV, "crashed (SIGSEGV)",
     false},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PellanRescueTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    folder_ = fs::path(::testing::TempDir()) / ("pellan_rescue_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // What the rescue file must hold after `keys`: the drawing section of the whole grid, as
  // Ctrl-F4 writes it after its one empty line.
  std::string ExpectedRescue(const std::string& keys) {
    const fs::path folder = folder_ / "expected";
    fs::create_directories(folder);
    std::ofstream(folder / "LOGO.PSC");
    std::ofstream(folder / "keys.txt") << "<Esc>" << keys << "<Ctrl-F4>EXPECTED<Enter>";
    const e2e::ProgramResult run = e2e::RunProgram(
        std::string(BIN_DIR) + "/pellan", {"--headless", "--keys", "keys.txt"}, "", folder.string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string exported = Contents(folder / "EXPECTED.PSC");
    EXPECT_EQ(exported.substr(0, 2), "\r\n");
    return exported.size() > 2 ? exported.substr(2) : std::string();
  }

  fs::path folder_;
};

// Each case has an X server of its own, so the cases run side by side.
TEST_P(PellanRescueTest, AnEndFromOutsideWritesTheUnsavedSchematicFirst) {
  const std::string drawn = "<Alt-Right>";
  const std::string expected = ExpectedRescue(drawn);
  const Case& c = GetParam();
  const fs::path folder = folder_ / "run";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "LOGO.PSC");
  std::ofstream(folder / "keys.txt") << "<Esc>" << drawn << c.keys << "<shot:ready.png><wait:60>";
  std::string display;
  const pid_t server = e2e::StartXvfb(display);
  ASSERT_GT(server, 0) << "no X server could be started";
  const pid_t pellan = e2e::SpawnOnDisplay({std::string(BIN_DIR) + "/pellan", "--keys", "keys.txt"},
                                           display, folder.string(),
                                           (folder / "stderr.txt").string());
  const bool ready = ShotWrittenWithin(folder / "ready.png", 20s);
  if (c.signalOrLoss == kLostDisplay) {
    e2e::StopXvfb(server);
  } else {
    kill(pellan, c.signalOrLoss);
  }
  const int exitCode = e2e::WaitForExit(pellan, 20s);
  if (c.signalOrLoss != kLostDisplay) e2e::StopXvfb(server);
  ASSERT_TRUE(ready) << "the session never reached its wait";

  EXPECT_EQ(exitCode, c.exitCode);
  const std::string errors = Contents(folder / "stderr.txt");
  EXPECT_NE(errors.find(std::string("pellan: ") + c.cause + "; "), std::string::npos) << errors;
  const fs::path rescue = folder / "NONAME.SAV";
  if (c.unsaved) {
    EXPECT_NE(errors.find("the unsaved schematic was saved in NONAME.SAV"), std::string::npos)
        << errors;
    ASSERT_TRUE(fs::exists(rescue));
    EXPECT_EQ(Contents(rescue), expected);
  } else {
    EXPECT_NE(errors.find("there were no unsaved changes"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(rescue));
    EXPECT_TRUE(fs::exists(folder / "NONAME.PSC"));
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, PellanRescueTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
