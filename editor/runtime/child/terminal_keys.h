#pragma once
// The editor's key texts typed into a terminal: the terminal emulator turns them into the
// bytes a terminal program expects (arrows as escape sequences, Backspace as DEL, Enter as
// CR), taking the terminal's current modes into account.
#include <vterm.h>

#include <string>

namespace pellan {

void TypeKeyIntoTerminal(VTerm* terminal, const std::string& key);

}  // namespace pellan
