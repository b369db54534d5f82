/*
 * Pins down how the dialogue reads the title wait and the closing answer, calling both functions
 * directly without a console.
 */
#include "analyser/console_dialogue.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(TitleMillisecondsTest, TakesOnlyPlainNumbersInRange) {
  struct Case {
    const char* setting;
    int milliseconds;
  };
  // 60000 and 60001 straddle the upper bound; the eleven nines exceed a 32-bit int, so overflow
  // too must give the normal wait.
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

}  // namespace
}  // namespace korvel
