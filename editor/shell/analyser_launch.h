#pragma once
// Alt-H: the analyser runs as a child program; afterwards the editor's screen comes back as
// it was. Nothing is saved or handed over: the user names the file at the analyser's prompt.
#include <string>

#include "editor/state/editor.h"

namespace pellan {

void RunAnalyser(Editor& editor);
// The same with a command line of the caller's (the analyser with arguments).
void RunAnalyserCommand(Editor& editor, const std::string& commandLine);

// The command line that starts the analyser: the korvel in `programFolder` when there is an
// executable one (quoted for the shell), otherwise the plain name, which the shell looks up
// on the search path and reports in its own words when it is not there.
std::string AnalyserCommandLine(const std::string& programFolder);

// The folder of the running program ("" when it cannot be told).
std::string ProgramFolder();

// `text` as one word for the shell.
std::string ShellQuote(const std::string& text);

}  // namespace pellan
