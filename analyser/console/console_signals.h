#pragma once
// A signal that ends the program (Ctrl-C, kill, hang-up) must not leave the terminal in
// curses mode.
namespace korvel {

// Installs the handlers; call before the console is opened, so that curses keeps them.
void RestoreTerminalOnSignals();

}  // namespace korvel
