/*
 * Analyses the nodes of several netlists in turn, with reports on out and complaints on err. Each
 * file is read, analysed and formatted by RunNodeFile, which also adds the symbol names its
 * analysis used to a set shared by the whole run. Only after the loop is that set compared with
 * the values given, because a name unknown to one netlist may belong to a later one. The result is
 * the highest exit code met.
 */
#include "analyser/nodes/node_batch.h"

#include <algorithm>
#include <new>
#include <set>

#include "analyser/analysis/batch.h"
#include "analyser/netlist/netlist_file_name.h"
#include "analyser/nodes/node_formats.h"
#include "analyser/nodes/node_gains.h"
#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

// Only the JSON form carries the file name, and only it gets its closing newline here.
std::string Formatted(const std::string& file, const NodeReport& report,
                      const NodeOptions& options, OutputFormat format) {
  switch (format) {
    case OutputFormat::kJson: return NodeJson(file, report, options) + "\n";
    case OutputFormat::kPython: return NodePython(report, options);
    case OutputFormat::kLatex: return NodeLatex(report, options);
    case OutputFormat::kText:
    case OutputFormat::kCsv:  // refused on the command line, as scipy
    case OutputFormat::kScipy:
      break;
  }
  return NodeText(report, options);
}

// One file: its report on out; the exit code it deserves.
int RunNodeFile(const std::string& file, const NodeOptions& options, const OutputOptions& output,
                const AnalysisOptions& analysis, std::ostream& out, std::ostream& err,
                std::set<std::string>& usedNames) {
  const NetlistText netlist = ReadNamedNetlist(file, analysis.bounds.lines);
  const bool text = output.format == OutputFormat::kText;
  if (netlist.status != ReadStatus::kOk) {
    if (text) out << netlist.message << "\n";
    err << "korvel: " << file << ": " << netlist.message << "\n";
    // Any read failure other than too many lines counts as a file not found, even where the file
    // exists but cannot be read.
    return netlist.status == ReadStatus::kTooManyLines ? kBatchRefused : kBatchFileNotFound;
  }
  std::vector<std::string> used;
  NodeReport report;
  try {
    report = AnalyseNodes(netlist.lines, options, output.values, analysis, used);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes a refusal of this netlist, so the batch can go on with the
    // next file.
    report.refusal = "the node gains need more memory than korvel could obtain";
  }
  // Done before the refusal is looked at, so names recorded for a refused netlist count as used
  // too.
  usedNames.insert(used.begin(), used.end());
  if (!report.refusal.empty()) {
    if (text) {  // what the batch form shows for the netlist
      StreamSink sink(out);
      AnalysisOptions held = analysis;
      held.holdUntilComplete = true;
      Analyse(netlist.lines, sink, held);
    }
    err << "korvel: " << file << ": " << report.refusal << "\n";
    return kBatchRefused;
  }
  out << Formatted(file, report, options, output.format);
  return kBatchAllAnalysed;
}

}  // namespace

int RunNodeBatch(const std::vector<std::string>& files, const NodeOptions& asked,
                 const OutputOptions& output, const AnalysisOptions& analysis, std::ostream& out,
                 std::ostream& err) {
  NodeOptions options = asked;
  // Overrides whatever the caller asked for: zeros are on for JSON and off for the other formats.
  options.zeros = output.format == OutputFormat::kJson;
  int exitCode = kBatchAllAnalysed;
  std::set<std::string> usedNames;
  for (std::size_t f = 0; f < files.size(); ++f) {
    if (files.size() > 1) out << (f == 0 ? "" : "\n") << "==> " << files[f] << " <==\n";
    // Taking the maximum keeps a later success from hiding an earlier failure.
    exitCode =
        std::max(exitCode, RunNodeFile(files[f], options, output, analysis, out, err, usedNames));
    // Once out has failed no report can be delivered, so the remaining files are skipped.
    if (!out) break;
  }
  // A value file may serve several netlists: a name is wrong only where none of them has it.
  std::set<std::string> reported;
  for (const auto& [name, value] : output.values) {
    // The insert fails for a name already reported, so a name with several values is complained of
    // once.
    if (usedNames.contains(name) || !reported.insert(name).second) continue;
    err << "korvel: " << (files.size() == 1 ? files.front() + ": no symbol " + name +
                                                  " in this netlist"
                                            : "no symbol " + name + " in any of the " +
                                                  std::to_string(files.size()) + " netlists")
        << "\n";
    exitCode = std::max(exitCode, kBatchBadOption);
  }
  out.flush();
  return exitCode;
}

}  // namespace korvel
