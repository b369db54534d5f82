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
#include "analyser/output/output_options.h"
#include "analyser/output/output_writer.h"

namespace {

constexpr int kExitNoTerminal = 2;

int RunInteractive() {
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
  return korvel::RunDialogue(*console, options);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const korvel::ParsedArguments parsed =
        korvel::ParseOutputOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
      std::cerr << "korvel: " << parsed.error << "\n";
      return korvel::kBatchBadOption;
    }
    korvel::OutputWriter writer(parsed.options);
    return korvel::RunBatch(parsed.files, std::cout, std::cerr, &writer);
  }
  return RunInteractive();
}
