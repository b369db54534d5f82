/*
 * Passes the analysis text on to the work window and keeps the product counts shown in the status
 * row. Counts collect in the StatusCounters member; DrawCounter paints them and tells that member
 * so. Text, line ends and colour changes draw pending counts first, so the status row has caught
 * up whenever the work window changes.
 */
#include "analyser/console/console_sink.h"

#include "analyser/console/console_signals.h"

namespace korvel {

void ConsoleSink::Write(std::string_view text) {
  FlushCounters();
  console.Write(text);
}

void ConsoleSink::EndLine() {
  FlushCounters();
  console.EndLine();
}

void ConsoleSink::SetBackground(int colour) {
  // The last counts belong to the colours they were counted in.
  FlushCounters();
  console.SetBackground(colour);
}

void ConsoleSink::CountProduct(ExpansionMode mode) {
  const ExpansionMode other =
      mode == ExpansionMode::kNumerator ? ExpansionMode::kDenominator : ExpansionMode::kNumerator;
  // The interval may have held back the last counts of the other mode, and no further product of
  // that mode need come to show them.
  if (counters.Pending(other)) DrawCounter(other);
  if (counters.Count(mode)) {
    DrawCounter(mode);
    console.Refresh();
  }
}

bool ConsoleSink::StopRequested() {
  // Reading the clock costs more than asking; looking at the keyboard far more.
  constexpr unsigned kCallsPerClockRead = 256;
  constexpr auto kLookInterval = std::chrono::milliseconds(40);
  // A stop, once seen, stays in force. Until then 255 of 256 calls end here, without reading the
  // clock.
  if (stopRequested || ++callsSinceClockRead < kCallsPerClockRead) return stopRequested;
  callsSinceClockRead = 0;
  const StatusCounters::Clock::time_point now = StatusCounters::Clock::now();
  if (now - lastLook >= kLookInterval) {
    lastLook = now;
    stopRequested = NotedEndingSignal() != 0 || console.TakeEscape();
  }
  return stopRequested;
}

void ConsoleSink::RestartCount(ExpansionMode mode) {
  counters.Restart(mode);
  DrawCounter(mode);
}

void ConsoleSink::FlushCounters() {
  for (const ExpansionMode mode : {ExpansionMode::kNumerator, ExpansionMode::kDenominator}) {
    if (counters.Pending(mode)) DrawCounter(mode);
  }
}

void ConsoleSink::DrawCounter(ExpansionMode mode) {
  // Positions are relative to the window, so the old window must be set again before the cursor
  // goes back.
  const int column = console.WhereX();
  const int row = console.WhereY();
  const int top = console.WindowTop();
  const int bottom = console.WindowBottom();
  console.SetWindow(1, 1);
  console.GotoXY(StatusCounters::Column(mode), 1);
  console.Write(StatusCounters::Text(counters.Value(mode)));
  console.SetWindow(top, bottom);
  console.GotoXY(column, row);
  counters.Drawn(mode, StatusCounters::Clock::now());
}

}  // namespace korvel
