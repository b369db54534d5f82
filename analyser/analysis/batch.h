#pragma once
// The batch form: korvel FILE...
#include <ostream>
#include <string>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/terms/result_model.h"

namespace korvel {

constexpr int kBatchAllAnalysed = 0;
constexpr int kBatchFileNotFound = 1;
constexpr int kBatchRefused = 3;

// Analyses every file in turn, writing to out what the work window would show from its second
// row on ("File not found", "Not an ordinary file" or the reader's message for a file that
// cannot be read). A file that could not be analysed also gets one line on err. With more than
// one file, each text follows a line "==> FILE <==", and an empty line comes before every such
// line but the first. Returns kBatchRefused when some netlist was refused (a bound of the
// analyser or a syntax error), else kBatchFileNotFound when some file was missing, no ordinary
// file or unreadable, else kBatchAllAnalysed.
// A writer, when given, decides whether the text is written and adds its outputs after each
// analysed netlist, and once more after the last (Finish); the worst exit code wins. When out
// has gone bad (its bytes could not be written), the files after the current one are left
// alone.
int RunBatch(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
             const AnalysisOptions& options = {}, ResultWriter* writer = nullptr);

}  // namespace korvel
