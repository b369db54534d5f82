#pragma once
// The batch form: korvel FILE...
#include <ostream>
#include <string>
#include <vector>

#include "analyser/analysis.h"

namespace korvel {

constexpr int kBatchAllAnalysed = 0;
constexpr int kBatchFileNotFound = 1;
constexpr int kBatchRefused = 3;

// Analyses every file in turn, writing to out what the work window would show from its second
// row on ("File not found" or the reader's message for a file that cannot be read). A file that
// could not be analysed also gets one line on err. Returns kBatchRefused when some netlist was
// refused (a bound of the analyser or a syntax error), else kBatchFileNotFound when some file
// was missing or unreadable, else kBatchAllAnalysed.
int RunBatch(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
             const AnalysisOptions& options = {});

}  // namespace korvel
