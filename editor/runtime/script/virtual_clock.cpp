/*
 * Adds up elapsed session time, ignoring steps that are not positive, and wraps the time of day:
 * 54000 elapsed seconds give 0.
 */
#include "editor/runtime/script/virtual_clock.h"

#include <cmath>

namespace pellan {

void VirtualClock::AdvanceTicks(int ticks) {
  if (ticks > 0) elapsed_ += ticks / kTicksPerSecond;
}

void VirtualClock::AdvanceSeconds(double seconds) {
  if (seconds > 0) elapsed_ += seconds;
}

double VirtualClock::SecondsSinceMidnight() const {
  return std::fmod(kStartOfDay + elapsed_, 24 * 3600.0);
}

}  // namespace pellan
