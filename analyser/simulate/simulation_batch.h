#pragma once
// The batch form when it runs the netlist: korvel --simulate | --limit-cycles | --emit FILE.
#include <ostream>
#include <string>

#include "analyser/output/output_options.h"
#include "analyser/simulate/simulate_options.h"

namespace korvel {

// Reads and runs the one netlist file as the options ask, the results on out, faults on err
// ("korvel: FILE: ..."). Exit codes as the batch form's: 1 a file missing or unreadable (the
// netlist or the input), 3 the netlist refused (a delay-free loop, a symbol without value, a
// fixed-point format that cannot hold its coefficients), 4 a value for a symbol the netlist
// lacks, or a plot that could not be made.
int RunNetlistAction(const std::string& file, const SimulateOptions& options,
                     const OutputOptions& output, std::ostream& out, std::ostream& err);

}  // namespace korvel
