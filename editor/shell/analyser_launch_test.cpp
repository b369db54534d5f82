/*
 * Checks how the analyser is found and quoted for the shell, and what the editor does around its
 * run. The lookup tests put a small korvel script into a temporary folder and pass the resulting
 * command to a real shell. The run tests use a backend that lists its commands, then WatchedChild,
 * which keeps a copy of the child's text screen, since RunAnalyser has brought the schematic back
 * by the time it returns.
 */
#include "editor/shell/analyser_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/netlist/editor_test_support.h"
#include "editor/netlist/grid_test_support.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/screen_text.h"

namespace pellan {
namespace {

class AnalyserFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Unquoted, the blanks and the apostrophe would break the path in the shell, so running the
    // script proves the quoting. The process number keeps runs side by side out of each other's
    // folder.
    folder = std::filesystem::temp_directory_path() /
             ("pellan launch it's " + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // The unnamed stream closes at the end of its statement, so the script is complete on disk
  // before it is started. Mode 0644 has no execute bit at all, which access with X_OK refuses even
  // for root.
  void PutKorvel(bool executable) {
    const std::filesystem::path korvel = folder / "korvel";
    std::ofstream(korvel) << "#!/bin/sh\nprintf 'analyser ran'\n";
    ::chmod(korvel.c_str(), executable ? 0755 : 0644);
  }
  std::filesystem::path folder;
};

// Collects standard output only; empty when the pipe cannot be opened. 600 bytes arrive as 256,
// 256 and 88, then a read of 0 ends the loop.
std::string ShellOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

TEST_F(AnalyserFolder, KorvelBesideTheProgramIsRunByItsQuotedPath) {
  PutKorvel(true);
  const std::string command = AnalyserCommandLine(folder.string());
  EXPECT_EQ(command, ShellQuote((folder / "korvel").string()));
  EXPECT_EQ(ShellOutput(command), "analyser ran");
}

// Three ways to the plain name: no file, a file without the execute bit, and an unknown program
// folder, for which the disk is not looked at.
TEST_F(AnalyserFolder, WithoutAnExecutableKorvelTheShellSearchesThePath) {
  EXPECT_EQ(AnalyserCommandLine(folder.string()), "korvel");
  PutKorvel(false);
  EXPECT_EQ(AnalyserCommandLine(folder.string()), "korvel");
  EXPECT_EQ(AnalyserCommandLine(""), "korvel");
}

// ShellQuote turns it's into 'it'\''s': the quotes close, an escaped apostrophe follows, and they
// open again. With %s, printf leaves the backslashes in the text alone.
TEST(ShellQuote, TextComesBackUnchangedThroughTheShell) {
  for (const std::string text : {"plain", "with blank", "it's", "$HOME `x` \"q\" \\ ;&|*"}) {
    EXPECT_EQ(ShellOutput("printf %s " + ShellQuote(text)), text);
  }
}

// Tied to the file name of the built test program: renaming it needs the same change here.
TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ProgramFolder()) /
                                      "pellan_shell_tests"));
}

TEST(RunAnalyser, RunsTheCommandThenRestoresTheGraphicsScreenAndKeepsTheState) {
  testing::TestEditor t;
  testing::TestGrid g;
  g.Node(1, 1, 1).Input(1, 1).Line(1, 1, testing::R);
  t.editor.grid = g.grid;
  t.editor.document = {"NAME", ".PSC", 0, 1};
  t.editor.state.cursorColumn = 3;
  t.editor.state.zoom = 4;

  RunAnalyser(t.editor);

  ASSERT_EQ(t.backend.commands.size(), 1u);
  EXPECT_EQ(t.backend.commands[0], AnalyserCommandLine(ProgramFolder()));
  EXPECT_EQ(t.backend.modeDuringCommand, 0);
  EXPECT_EQ(t.screen.Mode(), 2);
  EXPECT_EQ(t.screen.Pixel(0, 179), 1);  // the status box is drawn again
  EXPECT_EQ(t.editor.grid.At(1, 1), g.grid.At(1, 1));
  EXPECT_EQ(t.editor.grid.At(1, 2), g.grid.At(1, 2));  // no check ran: no node at the line end
  EXPECT_EQ(t.editor.document.currentName, "NAME");
  EXPECT_EQ(t.editor.document.isModified, 1);
  EXPECT_EQ(t.editor.state.cursorColumn, 3);
  EXPECT_EQ(t.editor.state.zoom, 4);
}

}  // namespace
}  // namespace pellan

namespace pellan {
namespace {

// The real child terminal, with a look at the text screen the child left behind.
class WatchedChild : public HeadlessBackend {
 public:
  explicit WatchedChild(KeyScript script = KeyScript{}) : HeadlessBackend(std::move(script)) {}
  // Reads the screen as soon as the child ends, before WaitAfterFailure prints over the last row
  // and the mode switches follow.
  int RunCommand(const std::string& commandLine, Screen& screen) override {
    status = HeadlessBackend::RunCommand(commandOverride.empty() ? commandLine : commandOverride,
                                         screen);
    for (int row = 1; row <= Screen::kTextRows; ++row) {
      shown += MikToUtf8(ScreenText(screen, row, 1, Screen::kTextColumns)) + "\n";
    }
    return status;
  }
  int status = -1;
  std::string shown;
  std::string commandOverride;  // run this instead of the analyser
};

TEST(RunAnalyser, MissingAnalyserIsReportedByTheShellAndStaysUntilAKey) {
  if (!ShellOutput("command -v korvel").empty()) GTEST_SKIP() << "a korvel is on the search path";
  const Font font = testing::LoadTestFont();
  Screen screen(font);
  std::string error;
  auto script = ParseKeyScript("<wait:30>x", error);  // the key comes late
  ASSERT_TRUE(script) << error;
  WatchedChild backend(std::move(*script));
  Runtime runtime(backend, screen);
  Editor editor(runtime);
  std::string shownAtKey;
  // The first look is kept and later ones are passed over. Row 1 still belongs to the shell then,
  // as the failure message goes to the last text row.
  runtime.SetBeforeKeyTest([&] {
    if (shownAtKey.empty()) shownAtKey = ScreenText(screen, 1, 1, Screen::kTextColumns);
  });

  RunAnalyser(editor);

  // 127 is the shell's own exit code for a command it cannot find.
  EXPECT_EQ(backend.status, 127);
  EXPECT_NE(backend.shown.find("korvel: not found"), std::string::npos) << backend.shown;
  // The shell's words were still on the text screen when the editor waited for the key.
  EXPECT_NE(MikToUtf8(shownAtKey).find("korvel: not found"), std::string::npos) << shownAtKey;
  EXPECT_GE(backend.Clock().Now(), 30.0);
  EXPECT_EQ(screen.Mode(), 2);
}

TEST(RunAnalyser, AnAnalyserThatEndsWellReturnsAtOnce) {
  const Font font = testing::LoadTestFont();
  Screen screen(font);
  WatchedChild backend;
  Runtime runtime(backend, screen);
  Editor editor(runtime);
  backend.commandOverride = "true";
  RunAnalyser(editor);  // with no key in the script, a wait for one would end the session
  EXPECT_EQ(backend.status, 0);
  EXPECT_EQ(screen.Mode(), 2);
}

}  // namespace
}  // namespace pellan
