// korvel: with file names it analyses each and prints the results; without, it runs the
// interactive dialogue on the terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "analyser/batch.h"
#include "analyser/console.h"
#include "analyser/console_dialogue.h"
#include "analyser/console_signals.h"
#include "analyser/console_terminal.h"

namespace {

constexpr int kExitNoTerminal = 2;

int RunInteractive(const korvel::AnalysisOptions& analysis) {
  const std::string problem = korvel::TerminalProblem(STDIN_FILENO, STDOUT_FILENO);
  if (!problem.empty()) {
    std::cerr << "korvel: " << problem << "\n";
    return kExitNoTerminal;
  }
  korvel::RestoreTerminalOnSignals();
  std::string error;
  const std::unique_ptr<korvel::Console> console = korvel::Console::Open(stdin, stdout, error);
  if (!console) {
    std::cerr << "korvel: " << error << "\n";
    return kExitNoTerminal;
  }
  korvel::DialogueOptions options;
  options.titleMilliseconds = korvel::TitleMilliseconds(std::getenv("KORVEL_TITLE_MS"));
  options.analysis = analysis;
  return korvel::RunDialogue(*console, options);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files(argv + 1, argv + argc);
  korvel::AnalysisOptions analysis;
  // The refusals of the original tables, for batch and dialogue alike.
  if (!files.empty() && files.front() == "--original-bounds") {
    analysis = korvel::OriginalBoundsOptions();
    files.erase(files.begin());
  }
  if (!files.empty()) return korvel::RunBatch(files, std::cout, std::cerr, analysis);
  return RunInteractive(analysis);
}
