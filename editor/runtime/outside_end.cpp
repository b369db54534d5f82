/*
 * Carries an end from outside to a point where ordinary code can throw it. The signal handler and
 * direct callers store it through RequestOutsideEnd in one atomic of processState, where it stays
 * until ForgetOutsideEnd sets it back to 0. ThrowOnOutsideEnd does not clear it, so later calls
 * throw again.
 */
#include "editor/runtime/outside_end.h"

#include <signal.h>

#include <initializer_list>

#include "editor/runtime/process_state.h"

namespace pellan {
namespace {

void NoteSignal(int signalNumber) {
  switch (signalNumber) {
    case SIGHUP: RequestOutsideEnd(OutsideEnd::kHangUp); break;
    case SIGTERM: RequestOutsideEnd(OutsideEnd::kTerminate); break;
    case SIGINT: RequestOutsideEnd(OutsideEnd::kInterrupt); break;
    default: break;
  }
}

}  // namespace

void InstallOutsideEndHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART lets system calls that support it resume after the handler instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGHUP, SIGTERM, SIGINT}) sigaction(signalNumber, &action, nullptr);
}

void RequestOutsideEnd(OutsideEnd how) {
  int none = 0;  // the first end is the one reported
  // The exchange succeeds only while the value is 0, so a SIGTERM after a SIGHUP changes nothing.
  processState.pendingEnd.compare_exchange_strong(none, static_cast<int>(how));
}

OutsideEnd PendingOutsideEnd() { return static_cast<OutsideEnd>(processState.pendingEnd.load()); }

void ForgetOutsideEnd() { processState.pendingEnd.store(0); }

void ThrowOnOutsideEnd() {
  const OutsideEnd how = PendingOutsideEnd();
  if (how != OutsideEnd::kNone) throw EndedFromOutside{how};
}

const char* DescribeOutsideEnd(OutsideEnd how) {
  switch (how) {
    case OutsideEnd::kHangUp: return "hang-up (SIGHUP)";
    case OutsideEnd::kTerminate: return "termination (SIGTERM)";
    case OutsideEnd::kInterrupt: return "interrupt (SIGINT)";
    case OutsideEnd::kWindowClosedAgain: return "the window closed again";
    case OutsideEnd::kNone: break;
  }
  return "no end";
}

// With the usual signal numbers 1, 15 and 2 this gives 129, 143 and 130.
int OutsideEndExitCode(OutsideEnd how) {
  switch (how) {
    case OutsideEnd::kHangUp: return 128 + SIGHUP;
    case OutsideEnd::kTerminate: return 128 + SIGTERM;
    case OutsideEnd::kInterrupt: return 128 + SIGINT;
    default: return 0;
  }
}

}  // namespace pellan
