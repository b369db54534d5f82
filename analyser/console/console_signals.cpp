#include "analyser/console/console_signals.h"

#include <signal.h>

#include <initializer_list>

namespace korvel {

namespace {

// A signal handler can reach only static storage.
volatile sig_atomic_t notedSignal = 0;

void NoteSignal(int signalNumber) {
  if (notedSignal == 0) notedSignal = signalNumber;
}

volatile sig_atomic_t resized = 0;

void NoteResize(int) { resized = 1; }

void SetAction(int signalNumber, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART for an ending signal: a key read that waits must return, so that the
  // dialogue sees the signal.
  action.sa_flags = flags;
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void RestoreTerminalOnSignals() {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SetAction(signalNumber, NoteSignal);
  }
  // The screen keeps its size whatever the terminal does; a resize is no key press, but the
  // screen is shown again (a terminal that shrank has cut it).
  SetAction(SIGWINCH, NoteResize, SA_RESTART);
}

int NotedEndingSignal() { return notedSignal; }

bool TakeResize() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

void EndByNotedSignal() {
  const int signalNumber = notedSignal;
  if (signalNumber == 0) return;
  SetAction(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace korvel
