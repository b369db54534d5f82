/*
 * Tests the counters without a screen: separate counts, the wrap, the drawing interval and the
 * text layout. The interval test passes its own times, so its result does not depend on the speed
 * of the machine. Calls of Drawn take the part of the code that paints.
 */
#include "analyser/console/console_status.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using std::chrono::milliseconds;
using Clock = StatusCounters::Clock;

TEST(StatusCountersTest, CountsEachModeSeparately) {
  StatusCounters counters;
  for (int i = 0; i < 3; ++i) counters.Count(ExpansionMode::kNumerator);
  counters.Count(ExpansionMode::kDenominator);
  EXPECT_EQ(counters.Value(ExpansionMode::kNumerator), 3);
  EXPECT_EQ(counters.Value(ExpansionMode::kDenominator), 1);
}

TEST(StatusCountersTest, WrapsAtSixteenBits) {
  StatusCounters counters;
  // After 65536 products the value is 0 again, and one more makes it 1.
  for (int i = 0; i < 65537; ++i) counters.Count(ExpansionMode::kDenominator);
  EXPECT_EQ(counters.Value(ExpansionMode::kDenominator), 1);
}

TEST(StatusCountersTest, AsksToDrawFirstProductThenOncePerInterval) {
  StatusCounters counters(milliseconds(20));
  const Clock::time_point start{};
  ASSERT_TRUE(counters.Count(ExpansionMode::kNumerator, start));
  counters.Drawn(ExpansionMode::kNumerator, start);
  EXPECT_FALSE(counters.Pending(ExpansionMode::kNumerator));

  EXPECT_FALSE(counters.Count(ExpansionMode::kNumerator, start + milliseconds(5)));
  // The interval still runs from the drawing at start, since a count alone does not move it: 19 ms
  // is too early, exactly 20 ms is due.
  EXPECT_FALSE(counters.Count(ExpansionMode::kNumerator, start + milliseconds(19)));
  // The values counted meanwhile wait to be drawn.
  EXPECT_TRUE(counters.Pending(ExpansionMode::kNumerator));
  EXPECT_TRUE(counters.Count(ExpansionMode::kNumerator, start + milliseconds(20)));
  // The denominator counter has its own first drawing.
  EXPECT_TRUE(counters.Count(ExpansionMode::kDenominator, start + milliseconds(21)));
}

TEST(StatusCountersTest, ClockReadingCountStillCountsEveryProduct) {
  // With an interval of 0 each clock reading finds the counter due. Requests come at products 1,
  // 65, 129 and so on up to 961, which makes 16.
  StatusCounters counters(milliseconds(0));
  int drawRequests = 0;
  for (int i = 0; i < 1000; ++i) {
    if (counters.Count(ExpansionMode::kNumerator)) {
      ++drawRequests;
      // Without this the counter would pass for never drawn and ask at every product.
      counters.Drawn(ExpansionMode::kNumerator, Clock::now());
    }
  }
  EXPECT_EQ(counters.Value(ExpansionMode::kNumerator), 1000);
  // With no interval at all it asks at every clock reading: the first product, then
  // every 64th.
  EXPECT_EQ(drawRequests, 1 + 999 / 64);
}

TEST(StatusCountersTest, TextIsRightAlignedInFiveColumns) {
  EXPECT_EQ(StatusCounters::Text(0), "    0");
  EXPECT_EQ(StatusCounters::Text(42), "   42");
  EXPECT_EQ(StatusCounters::Text(65535), "65535");
  // Five characters from column 65 end at column 69, which leaves column 70 free between the
  // counters.
  EXPECT_EQ(StatusCounters::Column(ExpansionMode::kNumerator), 65);
  EXPECT_EQ(StatusCounters::Column(ExpansionMode::kDenominator), 71);
}

}  // namespace
}  // namespace korvel
