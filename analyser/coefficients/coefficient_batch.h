#pragma once
// The batch form with --sensitivity or --quantise: korvel's usual outputs for each netlist,
// then what its coefficients do to H(z).
#include <ostream>
#include <string>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/coefficients/coefficient_options.h"
#include "analyser/output/output_options.h"

namespace korvel {

// Exit codes as RunBatch's.
int RunCoefficientBatch(const std::vector<std::string>& files, const CoefficientOptions& options,
                        const OutputOptions& output, const AnalysisOptions& analysis,
                        std::ostream& out, std::ostream& err);

}  // namespace korvel
