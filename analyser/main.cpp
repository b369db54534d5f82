// korvel: with file names it analyses each and prints the results; without, it runs the
// interactive dialogue on the terminal; --help and --version answer and end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "analyser/analysis/batch.h"
#include "analyser/command_line/command_line.h"
#include "analyser/console/console.h"
#include "analyser/console/console_dialogue.h"
#include "analyser/console/console_signals.h"
#include "analyser/console/console_terminal.h"
#include "analyser/output/output_options.h"
#include "analyser/output/output_writer.h"

namespace {

constexpr int kExitNoTerminal = 2;

int RunInteractive(const korvel::CommandLine& commandLine,
                   const korvel::AnalysisOptions& analysis) {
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
  options.firstAnswer = commandLine.analyseName;
  options.analysis = analysis;
  return korvel::RunDialogue(*console, options);
}

}  // namespace

int main(int argc, char** argv) {
  korvel::OutputOptions outputOptions;
  const std::vector<korvel::AddedOption> outputRows = korvel::OutputCommandOptions(outputOptions);
  korvel::CommandLine commandLine =
      korvel::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), outputRows);
  if (commandLine.action == korvel::CommandAction::kBatch) {
    commandLine.error = korvel::CheckOutputOptions(outputOptions, commandLine.files);
    if (!commandLine.error.empty()) commandLine.action = korvel::CommandAction::kBadCommandLine;
  }
  // The refusals of the original tables, for batch and dialogue alike.
  const korvel::AnalysisOptions analysis =
      commandLine.originalBounds ? korvel::OriginalBoundsOptions() : korvel::AnalysisOptions();
  switch (commandLine.action) {
    case korvel::CommandAction::kHelp:
      std::cout << korvel::UsageText(outputRows);
      return 0;
    case korvel::CommandAction::kVersion:
      std::cout << korvel::VersionText();
      return 0;
    case korvel::CommandAction::kBadCommandLine:
      std::cerr << "korvel: " << commandLine.error << "\nTry 'korvel --help'.\n";
      return korvel::kExitBadCommandLine;
    case korvel::CommandAction::kBatch: {
      korvel::OutputWriter writer(outputOptions);
      return korvel::RunBatch(commandLine.files, std::cout, std::cerr, analysis, &writer);
    }
    case korvel::CommandAction::kDialogue:
      break;
  }
  return RunInteractive(commandLine, analysis);
}
