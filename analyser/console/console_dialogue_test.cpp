#include "analyser/console/console_dialogue.h"

#include <gtest/gtest.h>

#include <chrono>

#include "analyser/console/console_test_support.h"

namespace korvel {
namespace {

TEST(TitleMillisecondsTest, TakesOnlyPlainNumbersInRange) {
  struct Case {
    const char* setting;
    int milliseconds;
  };
  const Case cases[] = {
      {nullptr, 5000}, {"0", 0},        {"150", 150},   {"60000", 60000}, {"60001", 5000},
      {"-1", 5000},    {"", 5000},      {"12ms", 5000}, {" 5", 5000},     {"99999999999", 5000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleMilliseconds(c.setting), c.milliseconds)
        << (c.setting == nullptr ? "(unset)" : c.setting);
  }
}

TEST(IsQuitAnswerTest, OnlyALoneQQuits) {
  EXPECT_TRUE(IsQuitAnswer("q"));
  EXPECT_TRUE(IsQuitAnswer("Q"));
  for (const char* answer : {"", "quit", " q", "q ", "QQ", "Q\t"}) {
    EXPECT_FALSE(IsQuitAnswer(answer)) << '"' << answer << '"';
  }
}

// The dialogue ends with 0 on "Q" or Ctrl-D, with 130 on Ctrl-C; when the keyboard goes away
// it ends with 1 instead of waiting for ever.
TEST(RunDialogueTest, EndsOnQuitOrWhenTheInputEnds) {
  struct Case {
    const char* keys;
    bool endInput;
    int exitCode;
  };
  const Case cases[] = {
      {"Q\r", false, 0},
      {"no such file\r q\r", false, 0},  // "File not found", a key, then quit
      {"", true, 1},
      {"no such file\r", true, 1},  // the input ends at the closing prompt
      {"FIR\x03", false, 130},      // Ctrl-C at the prompt
      {"FIR\x04", false, 0},        // Ctrl-D at the prompt
  };
  for (const Case& c : cases) {
    ConsoleTestScreen screen;
    ASSERT_NE(screen.console, nullptr) << screen.error;
    ASSERT_TRUE(screen.Type(c.keys));
    if (c.endInput) screen.EndInput();
    DialogueOptions options;
    options.titleMilliseconds = 0;
    EXPECT_EQ(RunDialogue(*screen.console, options), c.exitCode) << '"' << c.keys << '"';
  }
}

// A key during the title ends it at once and is taken: "x" here does not become the first
// letter of the answer, so "Q" alone quits. Kept, it would make "xQ" a file that is not found,
// and the dialogue would end only because the input ran out.
TEST(RunDialogueTest, AKeyEndsTheTitleAndIsTaken) {
  struct Case {
    const char* keys;
    int exitCode;
  };
  const Case cases[] = {{"xQ\r", 0}, {"\rQ\r", 0}, {"Q\r", 1}};
  for (const Case& c : cases) {
    ConsoleTestScreen screen;
    ASSERT_NE(screen.console, nullptr) << screen.error;
    ASSERT_TRUE(screen.Type(c.keys));
    screen.EndInput();
    DialogueOptions options;
    options.titleMilliseconds = 3000;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunDialogue(*screen.console, options), c.exitCode) << '"' << c.keys << '"';
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000)) << c.keys;
  }
}

// The editor's one-step analysis (a given first answer): one key after the result ends the
// dialogue with 0. Were it to go on to the prompt, the input would run out there (1).
TEST(RunDialogueTest, AGivenAnswerEndsAfterOneKey) {
  ConsoleTestScreen screen;
  ASSERT_NE(screen.console, nullptr) << screen.error;
  ASSERT_TRUE(screen.Type(" "));
  screen.EndInput();
  DialogueOptions options;
  options.firstAnswer = "no such file";
  EXPECT_EQ(RunDialogue(*screen.console, options), 0);
}

}  // namespace
}  // namespace korvel
