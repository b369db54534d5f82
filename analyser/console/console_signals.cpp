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

void SetAction(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a key read that waits must return, so that the dialogue sees the signal.
  action.sa_flags = 0;
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void RestoreTerminalOnSignals() {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SetAction(signalNumber, NoteSignal);
  }
  // The screen keeps its size whatever the terminal does; a resize is no key press.
  SetAction(SIGWINCH, SIG_IGN);
}

int NotedEndingSignal() { return notedSignal; }

void EndByNotedSignal() {
  const int signalNumber = notedSignal;
  if (signalNumber == 0) return;
  SetAction(signalNumber, SIG_DFL);
  raise(signalNumber);
}

}  // namespace korvel
