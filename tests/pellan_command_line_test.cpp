// pellan's own options, and what it says when it cannot open a window.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"

namespace {

using e2e::kPellan;

TEST(PellanCommandLineTest, HelpAndVersionAnswerAndExitZero) {
  const e2e::ProgramResult help = e2e::RunProgram(kPellan, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: pellan ", 0), 0u) << help.out;
  for (const char* option : {"--headless", "--keys", "--screenshot", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const e2e::ProgramResult version = e2e::RunProgram(kPellan, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("pellan ") + PROJECT_VERSION_TEXT + "\n");
  EXPECT_EQ(version.err, "");
}

// An answer that could not be written (a full disk) is no success.
TEST(PellanCommandLineTest, HelpAndVersionThatCannotBeWrittenAreAnError) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const e2e::ProgramResult result = e2e::RunProgramWritingTo("/dev/full", kPellan, {option});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "pellan: write error: No space left on device\n");
  }
}

// Without any display the display libraries may warn (a missing XDG_RUNTIME_DIR, say); the
// user reads the editor's own message first.
TEST(PellanCommandLineTest, WithoutADisplayOurMessageComesFirst) {
  const e2e::ProgramResult result = e2e::RunProgram(
      "/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR", "-u",
                       "SDL_VIDEODRIVER", kPellan});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err.rfind("pellan: no display to open a window on", 0), 0u) << result.err;
}

}  // namespace
