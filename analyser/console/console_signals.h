#pragma once
// A signal that ends the program (Ctrl-C while no line is read, kill, hang-up) must not leave
// the terminal in curses mode. Curses may not be called from a signal handler, so the handler
// only notes the signal: the console's key reads and waits return at once when one is noted,
// and so does an analysis on the screen (as after Esc); the dialogue ends, the console is
// closed (which restores the terminal), and EndByNotedSignal then ends the program by the
// signal, as if there had been no handler.
namespace korvel {

// Installs the handlers of SIGINT, SIGTERM, SIGHUP and SIGQUIT; call before the console is
// opened, so that curses keeps them. A resize of the terminal (SIGWINCH) is only noted.
void RestoreTerminalOnSignals();

// True once after each noted resize of the terminal.
bool TakeResize();

// The first ending signal noted since the handlers were installed; 0 for none.
int NotedEndingSignal();

// Ends the program by the noted signal, with the signal's default action; returns when none
// was noted.
void EndByNotedSignal();

}  // namespace korvel
