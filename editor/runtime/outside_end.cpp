/*
 * Records that the editor should end and lets ordinary code act on it later. Signal handlers and
 * RequestOutsideEnd set one static flag, and ThrowOnOutsideEnd turns it into an exception when
 * called. The flag stays set after the throw, so further calls throw again until ForgetOutsideEnd
 * clears it.
 */
#include "editor/runtime/outside_end.h"

#include <signal.h>

#include <initializer_list>

namespace pellan {
namespace {

// A signal handler can reach only static storage; this is the one place the editor keeps any.
volatile sig_atomic_t pendingEnd = 0;

// Does nothing but test and set the flag, since little else is allowed inside a signal handler.
void NoteSignal(int signalNumber) {
  if (pendingEnd != 0) return;  // the first end is the one reported
  switch (signalNumber) {
    case SIGHUP: pendingEnd = static_cast<int>(OutsideEnd::kHangUp); break;
    case SIGTERM: pendingEnd = static_cast<int>(OutsideEnd::kTerminate); break;
    case SIGINT: pendingEnd = static_cast<int>(OutsideEnd::kInterrupt); break;
    default: break;
  }
}

}  // namespace

void InstallOutsideEndHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // System calls that can be restarted go on after the handler instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGHUP, SIGTERM, SIGINT}) sigaction(signalNumber, &action, nullptr);
}

void RequestOutsideEnd(OutsideEnd how) {
  // An end already noted is kept, so closing the window again does not replace a SIGTERM.
  if (pendingEnd == 0) pendingEnd = static_cast<int>(how);
}

OutsideEnd PendingOutsideEnd() { return static_cast<OutsideEnd>(pendingEnd); }

void ForgetOutsideEnd() { pendingEnd = 0; }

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

int OutsideEndExitCode(OutsideEnd how) {
  switch (how) {
    // SIGHUP is 1, which gives 129; SIGTERM gives 143 and SIGINT 130.
    case OutsideEnd::kHangUp: return 128 + SIGHUP;
    case OutsideEnd::kTerminate: return 128 + SIGTERM;
    case OutsideEnd::kInterrupt: return 128 + SIGINT;
    default: return 0;
  }
}

}  // namespace pellan
