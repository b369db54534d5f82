/*
 * Runs the runtime over backends without a display: one records waits and returns a set time, the
 * other hands out queued keys. The cases cover who sees mouse events, the rounding of waits, the
 * clock text, the random numbers and the throw after an outside end. That end is noted in
 * process-wide state, so a test that requests one must forget it again.
 */
#include "editor/runtime/runtime.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "editor/runtime/mouse_key.h"


namespace pellan {
namespace {

// Records what the runtime asks of its backend.
class RecordingBackend : public Backend {
 public:
  bool KeyAvailable(const Screen&) override { return false; }
  std::string ReadKey(const Screen&) override { return ""; }
  void WaitTicks(int ticks, const Screen&) override { waits.push_back(ticks); }
  double SecondsSinceMidnight() override { return seconds; }
  void Beep() override {}
  int RunCommand(const std::string&, Screen&) override { return 0; }

  std::vector<int> waits;
  double seconds = 0;
};

// Hands out a fixed row of keys.
class QueueBackend : public RecordingBackend {
 public:
  explicit QueueBackend(std::deque<std::string> keys) : keys_(std::move(keys)) {}
  bool KeyAvailable(const Screen&) override { return !keys_.empty(); }
  std::string ReadKey(const Screen&) override {
    if (keys_.empty()) return "";
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<std::string> keys_;
};

// Mouse events keep their place among the keys for a reader that takes them; any other
// reader never sees one.
TEST(RuntimeMouseTest, OnlyAReaderThatAsksGetsTheMouse) {
  const std::string press = MouseKey({MouseEvent::Kind::kPress, 10, 20});
  const std::string drag = MouseKey({MouseEvent::Kind::kDrag, 30, 40});
  Font font;
  Screen screen(font);
  QueueBackend backend({press, "a", drag, "b", press, drag});
  Runtime runtime(backend, screen);
  // This call already takes the press and \"a\" from the queue, drops the press and holds \"a\"
  // for the ReadKey below.
  EXPECT_TRUE(runtime.KeyAvailable());
  EXPECT_EQ(runtime.ReadKey(), "a");  // the press before it was dropped
  EXPECT_EQ(runtime.ReadKey(/*withMouse=*/true), drag);
  EXPECT_EQ(runtime.ReadKey(/*withMouse=*/true), "b");
  EXPECT_TRUE(runtime.KeyAvailable(/*withMouse=*/true));  // the press, read ahead
  EXPECT_FALSE(runtime.KeyAvailable());                   // ... is dropped here, and the drag
  EXPECT_EQ(runtime.ReadKey(/*withMouse=*/true), "");
}

class RuntimeTest : public ::testing::Test {
 protected:
  // The order of these members matters: the screen is built from the font, and the runtime keeps
  // references to the backend and the screen.
  Font font_;
  Screen screen_{font_};
  RecordingBackend backend_;
  Runtime runtime_{backend_, screen_};
};

TEST_F(RuntimeTest, WaitCountsWholeTicksOfTheTimer) {
  for (double seconds : {0.1, 1.0, 0.01, 0.0, -1.0, 2.5}) runtime_.Wait(seconds);
  // At 18.2 ticks a second, 0.1 s is 1.82 and rounds to 2, 1 s gives 18, 0.01 s rounds to 0 and is
  // raised to 1, and 2.5 s is 45.5 and rounds up to 46. The waits of 0 and -1 s never reach the
  // backend.
  EXPECT_EQ(backend_.waits, (std::vector<int>{2, 18, 1, 46}));
}

TEST_F(RuntimeTest, TimeOfDayIsTwoDigitsEach) {
  backend_.seconds = 3600 * 9 + 60 * 5 + 7.9;
  EXPECT_EQ(runtime_.TimeOfDay(), "09:05:07");
  // The fraction is cut off, not rounded, so the last moment of the day does not turn into
  // 24:00:00.
  backend_.seconds = 86399.99;
  EXPECT_EQ(runtime_.TimeOfDay(), "23:59:59");
  backend_.seconds = 0;
  EXPECT_EQ(runtime_.TimeOfDay(), "00:00:00");
}

TEST_F(RuntimeTest, RandomIsInTheUnitIntervalAndSeedable) {
  runtime_.SeedRandom(7);
  std::vector<double> first;
  double sum = 0;
  for (int i = 0; i < 1000; ++i) {
    const double r = runtime_.Random();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    sum += r;
    if (i < 5) first.push_back(r);
  }
  // The mean of 1000 uniform draws strays by about 0.009, so 0.05 is a wide margin, and the fixed
  // seed repeats the same draws on each run.
  EXPECT_NEAR(sum / 1000, 0.5, 0.05);
  runtime_.SeedRandom(7);
  for (double r : first) EXPECT_EQ(runtime_.Random(), r);
}

}  // namespace
}  // namespace pellan

namespace pellan {
namespace {

TEST_F(RuntimeTest, AnEndFromOutsideIsThrownAtTheNextKeyTestWaitOrLaunch) {
  int keyTests = 0;
  runtime_.SetBeforeKeyTest([&] { ++keyTests; });
  EXPECT_FALSE(runtime_.KeyAvailable());
  EXPECT_EQ(keyTests, 1);
  const std::function<void()> calls[] = {
      [&] { runtime_.KeyAvailable(); }, [&] { runtime_.ReadKey(); },
      [&] { runtime_.Wait(0.1); }, [&] { runtime_.RunCommand("true"); }};
  for (const auto& call : calls) {
    RequestOutsideEnd(OutsideEnd::kTerminate);
    try {
      call();
      ADD_FAILURE() << "no end thrown";
    } catch (const EndedFromOutside& end) {
      EXPECT_EQ(end.how, OutsideEnd::kTerminate);
    }
    ForgetOutsideEnd();
  }
  // The hook runs after the check for a noted end, so the count stays at the one from the first
  // call.
  EXPECT_EQ(keyTests, 1);  // no rescue work after the end was noted
  EXPECT_TRUE(backend_.waits.empty());
}

}  // namespace
}  // namespace pellan
