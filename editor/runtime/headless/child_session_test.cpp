#include "editor/runtime/child/child_session.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <thread>

#include "editor/runtime/rescue_image.h"

#include "editor/runtime/outside_end.h"

#include "editor/runtime/font.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/screen_image.h"
#include "editor/runtime/script/png_test_support.h"

namespace pellan {
namespace {

class ChildSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font_ = Font::LoadDefault(error);
    ASSERT_TRUE(font_) << error;
    screen_.emplace(*font_);
  }
  // Each call gets a new backend, so no script position or clock carries over, while the screen
  // stays the same. A script that does not parse is reported and replaced by an empty one. With
  // the script used up, a command has ten seconds to end before SessionEnd is thrown out of this
  // call.
  int Run(const std::string& command, const std::string& scriptText = "") {
    std::string error;
    auto script = ParseKeyScript(scriptText, error);
    EXPECT_TRUE(script) << error;
    backend_.emplace(script ? std::move(*script) : KeyScript{});
    return backend_->RunCommand(command, *screen_);
  }
  std::string Row(int row) const {
    std::string text;
    for (int column = 1; column <= Screen::kTextColumns; ++column) {
      text += static_cast<char>(screen_->TextAt(row, column).character);
    }
    // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, which gives an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Members are destroyed in reverse order, so the font outlives the screen built from it.
  std::optional<Font> font_;
  std::optional<Screen> screen_;
  std::optional<HeadlessBackend> backend_;
};

TEST_F(ChildSessionTest, OutputAppearsOnTheTextModeScreen) {
  EXPECT_EQ(Run("printf 'hello'"), 0);
  EXPECT_EQ(screen_->Mode(), 0);
  EXPECT_EQ(Row(1), "hello");
  EXPECT_EQ(Row(2), "");
}

TEST_F(ChildSessionTest, ExitStatusComesBack) {
  EXPECT_EQ(Run("exit 3"), 3);
  EXPECT_EQ(Run("no-such-program-anywhere-4711"), 127);
  // The shell kills itself here, so the status is built from the signal: 128 + 15 = 143.
  EXPECT_EQ(Run("kill -TERM $$"), 128 + 15);
}

TEST_F(ChildSessionTest, ColoursAndCyrillicBecomeTextCells) {
  EXPECT_EQ(Run("printf '\\033[31;44mR\\033[0m\\033[1mB\\033[0m\\320\\257\\321\\217'"), 0);
  EXPECT_EQ(screen_->TextAt(1, 1).character, 'R');
  EXPECT_EQ(screen_->TextAt(1, 1).foreground, 4);    // red in the adapter's colour order
  EXPECT_EQ(screen_->TextAt(1, 1).background, 1);    // blue
  // Bold adds 8 to a foreground below 8: the default 7 becomes 15.
  EXPECT_EQ(screen_->TextAt(1, 2).foreground, 15);   // bold is bright
  EXPECT_EQ(screen_->TextAt(1, 3).character, 0x9F);  // Я
  EXPECT_EQ(screen_->TextAt(1, 4).character, 0xBF);  // я
  EXPECT_EQ(screen_->TextAt(1, 4).foreground, 7);
  EXPECT_EQ(screen_->TextAt(1, 4).background, 0);
}

TEST_F(ChildSessionTest, ScriptKeysGoToTheChild) {
  // Backspace erases as a terminal's erase key does, Enter ends the line.
  EXPECT_EQ(Run("read x; printf 'got:%s' \"$x\"", "abx<Backspace>c<Enter>"), 0);
  // Row 1 is the terminal's own echo of the typed line, with the x already erased; the echoed
  // Enter moves the output of printf to row 2.
  EXPECT_EQ(Row(1), "abc");
  EXPECT_EQ(Row(2), "got:abc");
  // An arrow is the terminal's escape sequence.
  EXPECT_EQ(Run("stty raw -echo; dd bs=1 count=3 2>/dev/null | od -An -tx1", "<wait:0.3><Up>"), 0);
  // Raw mode hands dd the bytes without waiting for Enter. The wait in the script gives stty time
  // to take effect before the arrow arrives.
  EXPECT_EQ(Row(1), " 1b 5b 41");
}

TEST_F(ChildSessionTest, AChildThatWritesWithoutPauseStillGetsItsKeys) {
  // ReadAvailable stops after about 64 KiB a round, so the loop still reaches the script. The
  // terminal turns Ctrl-C into SIGINT, hence 128 + 2.
  EXPECT_EQ(Run("yes", "<wait:0.2><Ctrl-C>"), 128 + 2);
}

TEST_F(ChildSessionTest, ShotDuringTheChildShowsTheTextScreen) {
  const std::string path = ::testing::TempDir() + "child_shot.png";
  EXPECT_EQ(Run("printf '\\033[42m  \\033[0m'; sleep 0.3", "<shot:" + path + ">"), 0);
  const TestPicture picture = ReadTestPng(path);
  ASSERT_TRUE(picture.ok);
  // Pixel (4, 4) lies in the first of the two green blanks. The sleep keeps the child alive long
  // enough for the shot to be taken.
  EXPECT_EQ(picture.At(4, 4)[1], kTextPalette[2].green);  // the green cell
  EXPECT_EQ(picture.At(4, 4)[0], 0);
}

TEST_F(ChildSessionTest, AChildThatOutlivesTheScriptIsHungUp) {
  // The empty script starts the grace period in the first round. SessionEnd then leaves
  // RunInChildTerminal, and the destructor of ChildTerminal hangs up the sleep.
  ScriptPlayer player(KeyScript{});
  ScriptedChildKeys keys(player, 0.5);
  const double start = RealSeconds();
  EXPECT_THROW(RunInChildTerminal("sleep 30", *screen_,
                                  [&](ChildTerminal& child) {
                                    keys.Between(child, *screen_);
                                    return true;
                                  }),
               SessionEnd);
  const double took = RealSeconds() - start;
  EXPECT_GE(took, 0.5);
  EXPECT_LT(took, 2.5);
}

TEST_F(ChildSessionTest, ABetweenThatGivesUpHangsTheChildUp) {
  const double start = RealSeconds();
  EXPECT_EQ(RunInChildTerminal("sleep 30", *screen_, [](ChildTerminal&) { return false; }),
            128 + 1);  // SIGHUP
  // HangUp waits about half a second before it turns to SIGKILL, which would give 128 + 9 instead.
  EXPECT_LT(RealSeconds() - start, 2.0);
}

TEST_F(ChildSessionTest, WaitInsideTheChildIsRealTime) {
  const double start = RealSeconds();
  // The backend's clock is virtual, but waits inside a child are measured with RealSeconds.
  EXPECT_EQ(Run("read x; printf 'ok'", "<wait:0.4><Enter>"), 0);
  EXPECT_GE(RealSeconds() - start, 0.4);
  EXPECT_EQ(Row(2), "ok");
}

// The command leaves a process that ignores the hang-up: it is ended and waited for with the
// command, however the command ends.
TEST_F(ChildSessionTest, NothingOfTheCommandOutlivesIt) {
  const std::string pidFile = ::testing::TempDir() + "child_left_" + std::to_string(getpid());
  // An ignored signal stays ignored across exec, so the sleep survives SIGHUP and takes SIGKILL to
  // end. The exec also keeps the process id, so $! names the sleep itself.
  const std::string leaveOne =
      "(trap '' HUP; exec sleep 60) & echo $! > '" + pidFile + "'; ";
  const struct {
    const char* name;
    std::string command;
    bool giveUp;        // the editor hangs the command up (window closed, script used up)
    bool outsideEnd;    // a termination reached the editor meanwhile
  } cases[] = {{"ended by itself", leaveOne + "exit 0", false, false},
               {"hung up", leaveOne + "wait", true, false},
               {"terminated from outside", leaveOne + "wait", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A file left by the previous case would make pidWritten true before the new process exists.
    std::remove(pidFile.c_str());
    const auto pidWritten = [&] { return std::ifstream(pidFile).peek() != EOF; };
    // The command is left alone until the process id is on file. A requested outside end is
    // noticed in the next round, before this callback runs again.
    RunInChildTerminal(c.command, *screen_, [&](ChildTerminal&) {
      if (!pidWritten()) return true;
      if (c.outsideEnd) RequestOutsideEnd(OutsideEnd::kTerminate);
      return !c.giveUp;
    });
    // The request would otherwise stay pending and hang up the next child at once.
    ForgetOutsideEnd();
    pid_t left = 0;
    for (int i = 0; i < 100 && !(std::ifstream(pidFile) >> left); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Must stop the test on 0: kill treats 0 and negative ids as process groups, so the SIGKILL
    // below could hit the test itself.
    ASSERT_GT(left, 0);
    errno = 0;
    EXPECT_EQ(kill(left, 0), -1);  // gone, and waited for: not even a zombie is left
    EXPECT_EQ(errno, ESRCH);
    if (kill(left, 0) == 0) kill(left, SIGKILL);
  }
  std::remove(pidFile.c_str());
}

// Gone, or ended and only not yet waited for by whoever inherited it.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  if (!(stat >> pidField >> name >> state)) return true;
  return state == "Z";
}

// A crash leaves no time for the hang-up, and the pseudo-terminal's hang-up does not reach what
// ignores it: the crash handler ends the child's whole group, also what ignores the hang-up,
// the termination and the interrupt.
TEST_F(ChildSessionTest, ACrashEndsTheChildsWholeGroup) {
  const std::string pidFile = ::testing::TempDir() + "child_crash_" + std::to_string(getpid());
  std::remove(pidFile.c_str());
  const std::string command = "trap '' HUP TERM INT; sleep 60 & echo $$ $! > '" + pidFile +
                              ".new'; mv '" + pidFile + ".new' '" + pidFile + "'; wait";
  const pid_t editor = fork();
  ASSERT_GE(editor, 0);
  if (editor == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    InstallCrashHandlers();
    ChildTerminal child;
    std::string error;
    if (!child.Start(command, error)) _exit(2);
    for (int i = 0; i < 500 && std::ifstream(pidFile).peek() == EOF; ++i) child.Pump(10);
    raise(SIGSEGV);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(editor, &status, 0), editor);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
  pid_t shell = 0, sleeper = 0;
  std::ifstream(pidFile) >> shell >> sleeper;
  std::remove(pidFile.c_str());
  ASSERT_GT(shell, 0);
  ASSERT_GT(sleeper, 0);
  for (const pid_t pid : {shell, sleeper}) {
    for (int i = 0; i < 300 && !Ended(pid); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(Ended(pid)) << pid;
    if (!Ended(pid)) kill(pid, SIGKILL);
    waitpid(pid, nullptr, WNOHANG);  // when it came to this process as its subreaper
  }
}

}  // namespace
}  // namespace pellan
