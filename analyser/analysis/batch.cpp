/*
 * Runs the analysis over a list of files in order and folds the outcomes into one exit code. Each
 * file passes through reading, analysis and then the writer; a failed read or a refused netlist
 * skips the later stages for that file. All texts go to one sink, and the writer's Finish comes
 * after the loop even when a bad output stream ended it early.
 */
#include "analyser/analysis/batch.h"

#include <algorithm>
#include <sstream>

#include "analyser/analysis/analysis.h"
#include "analyser/netlist/netlist_file_name.h"
#include "analyser/text/stream_sink.h"

namespace korvel {

int RunBatch(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
             const AnalysisOptions& options, ResultWriter* writer) {
  int exitCode = kBatchAllAnalysed;
  std::ostringstream discarded;
  StreamSink sink(writer == nullptr || writer->WritesText() ? out : discarded);
  // Several files are named before their texts, as head does it.
  const bool headers = files.size() > 1;
  // A refused file shows no part of H(z).
  AnalysisOptions held = options;
  held.holdUntilComplete = true;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& file = files[f];
    if (headers) out << (f == 0 ? "" : "\n") << "==> " << file << " <==\n";
    const NetlistText netlist = ReadNamedNetlist(file, options.bounds.lines);
    if (netlist.status != ReadStatus::kOk) {
      sink.Write(netlist.message);
      sink.EndLine();
      err << "korvel: " << file << ": " << netlist.message << "\n";
      const bool bound = netlist.status == ReadStatus::kTooManyLines;
      // The maximum keeps the worse code: a missing file (1) after a refused netlist (3) leaves 3.
      exitCode = std::max(exitCode, bound ? kBatchRefused : kBatchFileNotFound);
      continue;
    }
    ResultModel model;
    const bool modelRead = writer != nullptr && writer->ReadsModel();
    const AnalysisResult result = Analyse(netlist.lines, sink, held, modelRead ? &model : nullptr);
    if (result.status == AnalysisStatus::kRefused) {
      err << "korvel: " << file << ": " << result.message << "\n";
      exitCode = kBatchRefused;
    } else if (writer != nullptr) {
      exitCode = std::max(exitCode, writer->Write(file, model, out, err));
    }
    // Empties the unwanted text, so that it does not pile up over a long list of files.
    discarded.str({});
    if (!out) break;  // what follows could not be written either
  }
  if (writer != nullptr) exitCode = std::max(exitCode, writer->Finish(err));
  out.flush();
  return exitCode;
}

}  // namespace korvel
