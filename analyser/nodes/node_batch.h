#pragma once
// The batch form with --nodes or --noise: korvel --nodes [--noise ...] FILE...
#include <ostream>
#include <string>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/nodes/node_options.h"
#include "analyser/output/output_options.h"

namespace korvel {

// Analyses each file as the options ask and writes the gains to its nodes and its round-off
// noise in the output options' format on out, faults on err ("korvel: FILE: ..."). Exit codes
// as the batch form's: 1 a file missing or unreadable, 3 a netlist refused, 4 a value for a
// symbol that none of the netlists has.
int RunNodeBatch(const std::vector<std::string>& files, const NodeOptions& options,
                 const OutputOptions& output, const AnalysisOptions& analysis, std::ostream& out,
                 std::ostream& err);

}  // namespace korvel
