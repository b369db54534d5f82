/*
 * Tests the size limit at and just below 80 x 24, and that descriptors without a terminal are
 * turned down.
 */
#include "analyser/console/console_terminal.h"

#include <unistd.h>

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(SizeProblemTest, NeedsEightyByTwentyFour) {
  EXPECT_EQ(SizeProblem(80, 25), "");
  EXPECT_EQ(SizeProblem(80, 24), "");
  EXPECT_EQ(SizeProblem(132, 50), "");
  EXPECT_EQ(SizeProblem(60, 20), "the terminal has 60 x 20 characters; at least 80 x 24 are needed");
  // One row or one column too few is enough to fail, however large the other side is.
  EXPECT_NE(SizeProblem(80, 23), "");
  EXPECT_NE(SizeProblem(79, 25), "");
}

TEST(TerminalProblemTest, APipeIsNoTerminal) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Neither end passes isatty, so the answer comes before a size is asked for.
  const std::string problem = TerminalProblem(ends[0], ends[1]);
  EXPECT_NE(problem.find("needs a terminal"), std::string::npos) << problem;
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace korvel
