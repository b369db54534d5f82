#include "analyser/console/console_signals.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace korvel {
namespace {

// The handler itself must not end the program (nor touch the terminal): it notes the signal,
// and the program ends by it once the terminal is restored.
TEST(ConsoleSignalsDeathTest, AnEndingSignalIsNotedAndEndsTheProgramLater) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    EXPECT_EXIT(
        {
          RestoreTerminalOnSignals();
          raise(signalNumber);
          raise(SIGTERM);  // the first one counts
          _exit(NotedEndingSignal() == signalNumber ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
          RestoreTerminalOnSignals();
          raise(signalNumber);
          EndByNotedSignal();
          _exit(0);
        },
        ::testing::KilledBySignal(signalNumber), "");
  }
}

// A resize ends nothing: it is noted once, for the screen to be shown again.
TEST(ConsoleSignalsDeathTest, AResizeIsNotedOnceAndEndsNothing) {
  EXPECT_EXIT(
      {
        RestoreTerminalOnSignals();
        const bool before = TakeResize();
        raise(SIGWINCH);
        const bool first = TakeResize();
        const bool second = TakeResize();
        _exit(!before && first && !second && NotedEndingSignal() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvel
