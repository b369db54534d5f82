/*
 * Filters keys, rounds waits, formats the clock and draws random numbers over the backend. Keys
 * pass through a read-ahead of one, which KeyAvailable fills and ReadKey empties.
 */
#include "editor/runtime/runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "editor/runtime/mouse_key.h"

namespace pellan {

namespace {
constexpr double kTicksPerSecond = 18.2;
constexpr int kSecondsPerDay = 24 * 60 * 60;
}  // namespace

bool Runtime::KeyAvailable(bool withMouse) {
  BeforeKeyTest();
  // An event read ahead for a mouse reader must go first, or it would block the loop below for a
  // reader of keys.
  if (!ahead_.empty() && !withMouse && IsMouseKey(ahead_)) ahead_.clear();
  while (ahead_.empty() && backend_.KeyAvailable(screen_)) {
    std::string key = backend_.ReadKey(screen_);
    // An empty key ends the loop, which could otherwise spin.
    if (key.empty()) break;
    if (withMouse || !IsMouseKey(key)) ahead_ = std::move(key);
  }
  return !ahead_.empty();
}

std::string Runtime::ReadKey(bool withMouse) {
  if (!KeyAvailable(withMouse)) return {};
  return std::exchange(ahead_, std::string());
}

void Runtime::Wait(double seconds) {
  ThrowOnOutsideEnd();
  // Written as a negation so that NaN returns too.
  if (!(seconds > 0)) return;
  // The cap comes before the cast, which would be undefined for a value beyond int.
  const double ticks = std::min(std::round(seconds * kTicksPerSecond), 1e6);
  backend_.WaitTicks(std::max(1, static_cast<int>(ticks)), screen_);
}

std::string Runtime::TimeOfDay() {
  double seconds = backend_.SecondsSinceMidnight();
  if (!(seconds >= 0)) seconds = 0;
  const int whole = static_cast<int>(std::fmod(std::floor(seconds), kSecondsPerDay));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

double Runtime::Random() {
  // 53 random bits (27 + 26) over 2^53: uniform in [0, 1) and never 1.
  const std::uint64_t high = random_() >> 5, low = random_() >> 6;
  return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

}  // namespace pellan
