#pragma once
// The two progress counters of the status row: how many non-zero permutation products the
// numerator and the denominator expansion have produced so far (16 bits, as shown).
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "analyser/text/text_sink.h"

namespace korvel {

class StatusCounters {
 public:
  using Clock = std::chrono::steady_clock;

  // Drawing the counter for every product would make a large expansion crawl, so a counter
  // asks to be drawn at most once per interval; the caller draws what is pending at the end.
  explicit StatusCounters(Clock::duration drawInterval = std::chrono::milliseconds(20));

  // Counts one product; true when its counter should be drawn now.
  bool Count(ExpansionMode mode, Clock::time_point now);
  // The same, reading the clock only every few dozen products.
  bool Count(ExpansionMode mode);

  // True while the counter holds a value that has not been drawn.
  bool Pending(ExpansionMode mode) const { return pending[Index(mode)]; }
  void Drawn(ExpansionMode mode, Clock::time_point now);
  // Back to 0, to be drawn.
  void Restart(ExpansionMode mode);

  std::uint16_t Value(ExpansionMode mode) const { return values[Index(mode)]; }

  // The counter right-aligned in 5 columns, and the status-row column where it goes.
  static std::string Text(std::uint16_t value);
  static int Column(ExpansionMode mode);

 private:
  static int Index(ExpansionMode mode) { return mode == ExpansionMode::kNumerator ? 0 : 1; }

  Clock::duration interval;
  std::array<std::uint16_t, 2> values{};
  std::array<bool, 2> pending{};
  std::array<bool, 2> drawnOnce{};
  std::array<Clock::time_point, 2> lastDraw{};
  unsigned sinceClockRead = 0;
};

}  // namespace korvel
