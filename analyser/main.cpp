// korvel: with file names it analyses each and prints the results; without, it runs the
// interactive dialogue on the terminal; --help and --version answer and end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "analyser/analysis/batch.h"
#include "analyser/coefficients/coefficient_batch.h"
#include "analyser/text/checked_output.h"
#include "analyser/command_line/command_line.h"
#include "analyser/console/console.h"
#include "analyser/console/console_dialogue.h"
#include "analyser/console/console_signals.h"
#include "analyser/console/console_terminal.h"
#include "analyser/nodes/node_batch.h"
#include "analyser/output/output_options.h"
#include "analyser/output/output_writer.h"
#include "analyser/simulate/simulate_options.h"
#include "analyser/simulate/simulation_batch.h"

namespace {

constexpr int kExitNoTerminal = 2;
constexpr int kExitWriteError = 1;

// Runs write on standard output with every write checked, the last flush and the close
// included: an output that did not arrive (a full disk) is reported and gives exit code 1,
// as GNU tools do, instead of the code that write returns.
int WriteStandardOutput(const std::function<int(std::ostream&)>& write) {
  korvel::CheckedOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  const int exitCode = write(out);
  // The flush comes before Close, so that bytes still held by the stream count towards the error
  // text that decides between the code from write and 1.
  out.flush();
  const std::string error = output.Close();
  if (error.empty()) return exitCode;
  std::cerr << "korvel: write error: " << error << "\n";
  return kExitWriteError;
}

// Runs the dialogue on the terminal and returns its exit code. Both the terminal test and the
// opening of the console can end it early, with a reason on standard error and code 2.
int RunInteractive(const korvel::CommandLine& commandLine,
                   const korvel::AnalysisOptions& analysis) {
  const std::string problem = korvel::TerminalProblem(STDIN_FILENO, STDOUT_FILENO);
  if (!problem.empty()) {
    std::cerr << "korvel: " << problem << "\n";
    return kExitNoTerminal;
  }
  // Called before the console is opened, so that signal handling is in place for the whole time
  // the console exists.
  korvel::RestoreTerminalOnSignals();
  std::string error;
  std::unique_ptr<korvel::Console> console = korvel::Console::Open(stdin, stdout, error);
  if (!console) {
    std::cerr << "korvel: " << error << "\n";
    return kExitNoTerminal;
  }
  korvel::DialogueOptions options;
  // getenv gives null when the variable is not set, so null is an ordinary argument here.
  options.titleMilliseconds = korvel::TitleMilliseconds(std::getenv("KORVEL_TITLE_MS"));
  options.firstAnswer = commandLine.analyseName;
  options.analysis = analysis;
  const int exitCode = korvel::RunDialogue(*console, options);
  console.reset();  // the terminal is itself again
  // Stands after the reset because a process ended by a signal runs no destructors: the console
  // has to be gone by then. The return below is reached only when this call comes back.
  korvel::EndByNotedSignal();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  korvel::OutputOptions outputOptions;
  // The option rows of all the groups are gathered in one list before parsing, since both
  // ParseCommandLine and the help text work from it. The option structs are read only after
  // parsing.
  std::vector<korvel::AddedOption> outputRows = korvel::OutputCommandOptions(outputOptions);
  // Running the netlist instead of analysing it.
  korvel::SimulateOptions simulateOptions;
  for (korvel::AddedOption& row : korvel::SimulateCommandOptions(simulateOptions)) {
    outputRows.push_back(std::move(row));
  }
  // The gains to the nodes and the round-off noise instead of H(z) alone.
  korvel::NodeOptions nodeOptions;
  for (korvel::AddedOption& row : korvel::NodeCommandOptions(nodeOptions)) {
    outputRows.push_back(std::move(row));
  }
  // What the coefficients do to H(z).
  korvel::CoefficientOptions coefficientOptions;
  for (korvel::AddedOption& row : korvel::CoefficientCommandOptions(coefficientOptions)) {
    outputRows.push_back(std::move(row));
  }
  // Expanding the numerator and the denominator at once.
  int threads = 1;
  // The handler returns an empty string for success and the message to show otherwise. It writes
  // to threads by reference, so threads has to outlive the parsing. The bounds 1 to 256 make the
  // narrowing from long to int lossless.
  outputRows.push_back(
      {"--threads", "N",
       "N above 1: the numerator and the denominator are\nexpanded at once (the same text)",
       [&threads](const std::string& value) {
         long count = 0;
         if (!korvel::ReadWholeNumber(value, 1, 256, count)) {
           return std::string("--threads needs a whole number from 1 to 256");
         }
         threads = static_cast<int>(count);
         return std::string();
       }});
  // The program name in argv[0] is left out, so the parser sees the arguments alone.
  korvel::CommandLine commandLine =
      korvel::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), outputRows);
  // The checks that compare option groups with each other run for a batch only. Each later check
  // is skipped once an error is set, so the user sees the first reason and no later check
  // overwrites it.
  if (commandLine.action == korvel::CommandAction::kBatch) {
    commandLine.error = korvel::CheckOutputOptions(outputOptions, commandLine.files);
    if (commandLine.error.empty()) {
      commandLine.error =
          korvel::CheckCoefficientOptions(coefficientOptions, simulateOptions, outputOptions);
    }
    if (commandLine.error.empty()) {
      commandLine.error =
          korvel::CheckSimulateOptions(simulateOptions, outputOptions, commandLine.files);
    }
    if (commandLine.error.empty()) {
      commandLine.error = korvel::CheckNodeOptions(
          nodeOptions, outputOptions, simulateOptions.action != korvel::RunAction::kNone);
    }
    // The batch branch below tests for the node run before the coefficient run. Without this
    // refusal a command line asking for both would get the node run alone, and the coefficient
    // options would be dropped silently.
    if (commandLine.error.empty() && (nodeOptions.nodes || nodeOptions.noise) &&
        coefficientOptions.Active()) {
      commandLine.error = "--nodes and --noise go in a run of their own, without --sensitivity or --quantise";
    }
    // Changing the action sends a failed check down the same path as a parsing error: the switch
    // prints the message and returns the exit code for a bad command line.
    if (!commandLine.error.empty()) commandLine.action = korvel::CommandAction::kBadCommandLine;
  }
  // The refusals of the original tables, for batch and dialogue alike.
  korvel::AnalysisOptions analysis =
      commandLine.originalBounds ? korvel::OriginalBoundsOptions() : korvel::AnalysisOptions();
  // Set after the choice of bounds, so that the walk order and the thread count hold with either
  // set of options.
  analysis.walkOrder = commandLine.walkOrder;
  analysis.threads = threads;
  switch (commandLine.action) {
    case korvel::CommandAction::kHelp:
      return WriteStandardOutput([&](std::ostream& out) {
        out << korvel::UsageText(outputRows);
        return 0;
      });
    case korvel::CommandAction::kVersion:
      return WriteStandardOutput([](std::ostream& out) {
        out << korvel::VersionText();
        return 0;
      });
    case korvel::CommandAction::kBadCommandLine:
      // Goes to standard error without WriteStandardOutput, so standard output stays empty for a
      // refused command line.
      std::cerr << "korvel: " << commandLine.error << "\nTry 'korvel --help'.\n";
      return korvel::kExitBadCommandLine;
    case korvel::CommandAction::kBatch:
      return WriteStandardOutput([&](std::ostream& out) {
        // The kinds of run are tried in this order and the first that applies returns; plain
        // analysis is what remains. A netlist action takes the first file only, while the other
        // runs get the whole list.
        if (simulateOptions.action != korvel::RunAction::kNone) {
          return korvel::RunNetlistAction(commandLine.files.front(), simulateOptions,
                                          outputOptions, out, std::cerr);
        }
        if (nodeOptions.nodes || nodeOptions.noise) {
          return korvel::RunNodeBatch(commandLine.files, nodeOptions, outputOptions, analysis,
                                      out, std::cerr);
        }
        if (coefficientOptions.Active()) {
          return korvel::RunCoefficientBatch(commandLine.files, coefficientOptions, outputOptions,
                                             analysis, out, std::cerr);
        }
        // The writer is passed by pointer and lives in this lambda, which lasts until RunBatch has
        // returned.
        korvel::OutputWriter writer(outputOptions);
        return korvel::RunBatch(commandLine.files, out, std::cerr, analysis, &writer);
      });
    case korvel::CommandAction::kDialogue:
      break;
  }
  // Reached from kDialogue, the one case that breaks out of the switch instead of returning.
  return RunInteractive(commandLine, analysis);
}
