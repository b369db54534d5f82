/*
 * Plays short key scripts through a HeadlessBackend and checks what a program sees of keys, time,
 * screenshots and the end of the session. Each test calls the backend as a program would, handing
 * it the fixture's screen. The script moves on only when a key is asked for, and the clock only
 * through WaitTicks and polls that find no key, so the order of calls in a test decides its
 * result.
 */
#include "editor/runtime/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/runtime/font.h"
#include "editor/runtime/script/png_test_support.h"
#include "editor/runtime/keys.h"

namespace pellan {
namespace {

class HeadlessBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font_ = Font::LoadDefault(error);
    ASSERT_TRUE(font_) << error;
    screen_.emplace(*font_);
  }
  HeadlessBackend Backend(const std::string& text) {
    std::string error;
    auto script = ParseKeyScript(text, error);
    EXPECT_TRUE(script) << error;
    // A script that does not parse is recorded as a failure, and the test goes on with an empty
    // one.
    return HeadlessBackend(script ? std::move(*script) : KeyScript{});
  }
  std::optional<Font> font_;
  std::optional<Screen> screen_;
};

TEST_F(HeadlessBackendTest, KeysAreTypedAheadAndTheUsedUpScriptEndsTheSession) {
  HeadlessBackend backend = Backend("a<F3>");
  EXPECT_TRUE(backend.KeyAvailable(*screen_));
  EXPECT_EQ(backend.ReadKey(*screen_), "a");
  EXPECT_EQ(backend.ReadKey(*screen_), ExtendedKey(61));
  EXPECT_FALSE(backend.KeyAvailable(*screen_));  // a poll alone does not end it
  EXPECT_EQ(backend.ReadKey(*screen_), "");
  // A wait counts towards the end only once a poll has found the script used up, so the polls
  // above must come first.
  backend.WaitTicks(2, *screen_);
  EXPECT_THROW(backend.KeyAvailable(*screen_), SessionEnd);
}

TEST_F(HeadlessBackendTest, WorkThatPollsBetweenItsStepsFinishesAfterTheScript) {
  HeadlessBackend backend = Backend("");
  // A printer file polls for Esc some thousand times; a program that only polls ends later.
  for (int i = 0; i < 5000; ++i) ASSERT_FALSE(backend.KeyAvailable(*screen_));
  // The backend answers 100000 polls after the script's end and throws on the next. 5000 are spent
  // above, so the 95001st call here throws.
  EXPECT_THROW(
      {
        for (int i = 0; i < 1000000; ++i) backend.KeyAvailable(*screen_);
      },
      SessionEnd);
}

TEST_F(HeadlessBackendTest, WaitHoldsTheNextKeysForVirtualTime) {
  HeadlessBackend backend = Backend("a<wait:1>b");
  EXPECT_EQ(backend.ReadKey(*screen_), "a");
  const double start = backend.Clock().Now();
  int polls = 0;
  while (!backend.KeyAvailable(*screen_)) {
    backend.WaitTicks(2, *screen_);  // 0.11 s, like the cursor blink
    ++polls;
  }
  EXPECT_GE(backend.Clock().Now() - start, 1.0);
  EXPECT_LT(backend.Clock().Now() - start, 1.2);
  // 182 ticks are 10 s, so a round takes about 0.110 s plus 0.001 s for its poll: nine rounds
  // reach 0.998 s, the tenth passes 1 s.
  EXPECT_EQ(polls, 10);
  EXPECT_EQ(backend.ReadKey(*screen_), "b");
}

TEST_F(HeadlessBackendTest, APollingProgramStillGetsPastAWait) {
  HeadlessBackend backend = Backend("<wait:0.5>x");
  int polls = 0;
  while (backend.ReadKey(*screen_).empty()) ++polls;
  // Without WaitTicks only the empty polls move the clock, 0.001 s each, so the half second takes
  // about 500 of them.
  EXPECT_GT(polls, 100);
  EXPECT_GE(backend.Clock().Now(), 0.5);
}

TEST_F(HeadlessBackendTest, ClockAndTimeOfDayAreVirtual) {
  HeadlessBackend backend = Backend("");
  EXPECT_DOUBLE_EQ(backend.SecondsSinceMidnight(), 9 * 3600.0);
  backend.WaitTicks(182, *screen_);
  EXPECT_NEAR(backend.SecondsSinceMidnight(), 9 * 3600.0 + 10, 1e-9);
  backend.Beep();
  backend.Beep();
  EXPECT_EQ(backend.Beeps(), 2);
}

TEST_F(HeadlessBackendTest, ShotShowsTheScreenWhenTheNextKeyIsAskedFor) {
  const std::string path = ::testing::TempDir() + "headless_shot.png";
  // A picture left by an earlier run would make the check for its absence fail.
  std::filesystem::remove(path);
  HeadlessBackend backend = Backend("a<shot:" + path + ">b");
  EXPECT_EQ(backend.ReadKey(*screen_), "a");
  EXPECT_FALSE(std::filesystem::exists(path));  // not before the program asks again
  screen_->PlotPixel(5, 7, 1);
  EXPECT_EQ(backend.ReadKey(*screen_), "b");
  EXPECT_EQ(backend.Player().ShotsWritten(), 1);
  screen_->PlotPixel(6, 7, 1);  // after the shot: not in it
  const TestPicture picture = ReadTestPng(path);
  ASSERT_TRUE(picture.ok);
  EXPECT_EQ(picture.At(5, 7)[0], 255);
  EXPECT_EQ(picture.At(6, 7)[0], 0);
}

TEST_F(HeadlessBackendTest, ATrailingShotIsWrittenBeforeTheSessionEnds) {
  const std::string path = ::testing::TempDir() + "headless_last.png";
  std::filesystem::remove(path);
  HeadlessBackend backend = Backend("<shot:" + path + ">");
  // The shot is played by the same poll that then finds the script used up and answers no key.
  EXPECT_FALSE(backend.KeyAvailable(*screen_));
  EXPECT_TRUE(std::filesystem::exists(path));
  backend.WaitTicks(1, *screen_);
  EXPECT_THROW(backend.ReadKey(*screen_), SessionEnd);
}

TEST_F(HeadlessBackendTest, AShotThatCannotBeWrittenDoesNotStopTheSession) {
  HeadlessBackend backend = Backend("<shot:/nonexistent-folder/a.png>z");
  EXPECT_EQ(backend.ReadKey(*screen_), "z");
  EXPECT_EQ(backend.Player().ShotsWritten(), 0);
}

}  // namespace
}  // namespace pellan
