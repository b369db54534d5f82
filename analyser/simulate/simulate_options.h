#pragma once
// The batch form's options that run the netlist instead of analysing it: --simulate,
// --limit-cycles and --emit, with their inputs and fixed-point formats.
#include <string>
#include <vector>

#include "analyser/command_line/command_line.h"
#include "analyser/output/output_options.h"
#include "analyser/simulate/fixed_point.h"
#include "analyser/simulate/signal_input.h"

namespace korvel {

constexpr long kDefaultLimitCycleSamples = 10'000;

enum class RunAction { kNone, kSimulate, kLimitCycles, kEmitC, kEmitPython };

struct SimulateOptions {
  RunAction action = RunAction::kNone;
  InputSpec input;
  bool inputGiven = false;
  long samples = -1;  // -1: the default of the action
  bool allNodes = false;
  bool fixed = false;
  FixedFormat format;
  bool coefficientBitsGiven = false;
  bool roundGiven = false;  // --round, which needs --fixed or --quantise
  std::string fixedOnly;  // the first option given that needs --fixed
  long trials = 100;      // --limit-cycles
  std::uint64_t seed = 1;
  std::string name = "filter";  // --emit
  std::string repeated;         // a second action given
  bool seedGiven = false;
  bool nameGiven = false;
};

// The command-line rows; they store into options, which must outlive them.
std::vector<AddedOption> SimulateCommandOptions(SimulateOptions& options);

// What the rows cannot see alone; the fault in one line, empty when fine.
std::string CheckSimulateOptions(const SimulateOptions& options, const OutputOptions& output,
                                 const std::vector<std::string>& files);

}  // namespace korvel
