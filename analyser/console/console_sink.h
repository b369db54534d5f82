#pragma once
// The analysis writing into the work window of the console, with the progress counters of
// the status row.
#include <string_view>

#include "analyser/console/console.h"
#include "analyser/console/console_status.h"
#include "analyser/text/text_sink.h"

namespace korvel {

class ConsoleSink : public TextSink {
 public:
  explicit ConsoleSink(Console& console) : console(console) {}

  void Write(std::string_view text) override;
  void EndLine() override;
  int Column() const override { return console.WhereX(); }
  void SetBackground(int colour) override;
  void CountProduct(ExpansionMode mode) override;
  // Esc or a noted ending signal, looked for a few dozen times a second at most, however
  // often this is asked.
  bool StopRequested() override;
  void RestartCount(ExpansionMode mode) override;

  // Draws the counter values not shown yet, in the colours in force.
  void FlushCounters();
  const StatusCounters& Counters() const { return counters; }

 private:
  void DrawCounter(ExpansionMode mode);

  Console& console;
  StatusCounters counters;
  bool stopRequested = false;
  unsigned callsSinceClockRead = 0;
  StatusCounters::Clock::time_point lastLook{};
};

}  // namespace korvel
