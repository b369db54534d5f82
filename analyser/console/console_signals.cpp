#include "analyser/console/console_signals.h"

#include <csignal>
#include <initializer_list>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

namespace korvel {

namespace {

void RestoreAndDie(int signal) {
  endwin();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void RestoreTerminalOnSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, RestoreAndDie);
  // The screen keeps its size whatever the terminal does; a resize is no key press.
  std::signal(SIGWINCH, SIG_IGN);
}

}  // namespace korvel
