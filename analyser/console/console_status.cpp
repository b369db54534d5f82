/*
 * Counts products per mode and decides when a counter is due for drawing. A caller that gets true
 * from Count paints the value and reports it with Drawn, which clears the pending mark and starts
 * a new interval.
 */
#include "analyser/console/console_status.h"

#include <cstdio>

namespace korvel {

namespace {

// Reading the clock costs more than counting; between reads this many products pass.
constexpr unsigned kProductsPerClockRead = 64;

}  // namespace

StatusCounters::StatusCounters(Clock::duration drawInterval) : interval(drawInterval) {}

bool StatusCounters::Count(ExpansionMode mode, Clock::time_point now) {
  const int i = Index(mode);
  ++values[i];  // wraps at 65536 like the 16-bit counter it shows
  pending[i] = true;
  // A counter not drawn before is due at once, so even a single product shows.
  return !drawnOnce[i] || now - lastDraw[i] >= interval;
}

bool StatusCounters::Count(ExpansionMode mode) {
  const int i = Index(mode);
  // Both modes share this call count, but each reads the clock on every product until its first
  // drawing.
  if (drawnOnce[i] && ++sinceClockRead < kProductsPerClockRead) {
    ++values[i];
    pending[i] = true;
    return false;
  }
  sinceClockRead = 0;
  return Count(mode, Clock::now());
}

void StatusCounters::Drawn(ExpansionMode mode, Clock::time_point now) {
  const int i = Index(mode);
  pending[i] = false;
  drawnOnce[i] = true;
  lastDraw[i] = now;
}

void StatusCounters::Restart(ExpansionMode mode) {
  values[Index(mode)] = 0;
  pending[Index(mode)] = true;
}

std::string StatusCounters::Text(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%5u", static_cast<unsigned>(value));
  return text;
}

int StatusCounters::Column(ExpansionMode mode) {
  return mode == ExpansionMode::kNumerator ? 65 : 71;
}

}  // namespace korvel
