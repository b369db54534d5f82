/*
 * Analyses the files one after another through a single sink on out, so their screens follow each
 * other in one stream. A file that fails is reported and the loop goes on to the next.
 */
#include "analyser/batch.h"

#include <algorithm>

#include "analyser/analysis.h"
#include "analyser/stream_sink.h"

namespace korvel {

int RunBatch(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
             const AnalysisOptions& options) {
  int exitCode = kBatchAllAnalysed;
  StreamSink sink(out);
  for (const std::string& file : files) {
    NetlistText netlist;
    if (FileExists(file)) {
      netlist = ReadNetlistLines(file, options.bounds.lines);
    } else {
      netlist.status = ReadStatus::kNotFound;
      netlist.message = "File not found";
    }
    if (netlist.status != ReadStatus::kOk) {
      sink.Write(netlist.message);
      sink.EndLine();
      err << "korvel: " << file << ": " << netlist.message << "\n";
      const bool bound = netlist.status == ReadStatus::kTooManyLines;
      // The larger code wins: a missing file (1) after a refused one (3) leaves 3.
      exitCode = std::max(exitCode, bound ? kBatchRefused : kBatchFileNotFound);
      continue;
    }
    const AnalysisResult result = Analyse(netlist.lines, sink, options);
    if (result.status == AnalysisStatus::kRefused) {
      err << "korvel: " << file << ": " << result.message << "\n";
      // 3 is the highest code, so plain assignment cannot lower an earlier one.
      exitCode = kBatchRefused;
    }
  }
  out.flush();
  return exitCode;
}

}  // namespace korvel
