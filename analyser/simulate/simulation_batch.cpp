/*
 * Carries out one action on one netlist file: simulate, emit code or search for limit cycles.
 * RunOneNetlist reads the file, builds the graph with its symbols valued, sets up the simulator
 * and hands over to the action; each stage needs the one before and a failure ends the run with an
 * exit code. Results go to out, while faults and notes go to err, so the output stays fit for
 * other programs. Nodes are indices throughout and are turned into the file's numbers only when
 * printed.
 */
#include "analyser/simulate/simulation_batch.h"

#include <cmath>
#include <map>
#include <new>

#include "analyser/analysis/batch.h"
#include "analyser/netlist/netlist_file_name.h"
#include "analyser/output/json_writer.h"
#include "analyser/output/plot_module.h"
#include "analyser/output/shortest_number.h"
#include "analyser/simulate/code_emitter.h"
#include "analyser/simulate/limit_cycles.h"
#include "analyser/simulate/signal_graph.h"
#include "analyser/simulate/signal_run.h"
#include "analyser/simulate/simulator.h"

namespace korvel {
namespace {

// The comma goes before each value but the first, so an empty list gives "[]".
std::string JsonList(const std::vector<double>& values) {
  std::string text = "[";
  for (std::size_t k = 0; k < values.size(); ++k) text += (k ? "," : "") + JsonNumber(values[k]);
  return text + "]";
}

// The "# " lines after the samples: each node's peak and, in fixed point, its overflows.
void WriteReport(const SignalGraph& graph, const SignalRun& run, bool fixed, std::ostream& out) {
  for (std::size_t node = 0; node < graph.fileNodes.size(); ++node) {
    out << "# node " << graph.fileNodes[node];
    // Input and output may be the same node, which then gets both marks.
    if (static_cast<int>(node) == graph.input) out << " (input)";
    if (static_cast<int>(node) == graph.output) out << " (output)";
    out << ": peak " << ShortestNumber(run.peak[node]);
    // The overflow vectors are filled only by a fixed-point run and are empty otherwise, so they
    // must not be indexed without this test.
    if (fixed) {
      out << ", " << run.overflows[node] << " overflows";
      if (run.firstOverflow[node] >= 0)
        out << " (first at sample " << run.firstOverflow[node] << ")";
    }
    out << "\n";
  }
  if (fixed) {
    if (run.clippedInputs > 0) {
      out << "# input: " << run.clippedInputs << " of " << run.output.size()
          << " samples saturated\n";
    }
    // The SNR is rounded to two decimals: 93.4567 becomes 9346 / 100, thus 93.46. Infinity is put
    // in words.
    out << "# SNR against double: "
        << (std::isinf(run.snrDb) ? std::string("infinite (equal outputs)")
                                  : ShortestNumber(std::round(run.snrDb * 100) / 100) + " dB")
        << "\n";
  }
}

// Writes one object on a single line. A node that never overflowed has first_overflow null in
// place of the internal -1.
void WriteJson(const std::string& file, const SignalGraph& graph, const std::vector<double>& input,
               const SignalRun& run, bool fixed, std::ostream& out) {
  out << "{\"file\":" << JsonString(file) << ",\"input\":" << JsonList(input)
      << ",\"output\":" << JsonList(run.output) << ",\"nodes\":[";
  for (std::size_t node = 0; node < graph.fileNodes.size(); ++node) {
    out << (node ? "," : "") << "{\"node\":" << graph.fileNodes[node]
        << ",\"peak\":" << JsonNumber(run.peak[node]);
    if (fixed) {
      out << ",\"overflows\":" << run.overflows[node] << ",\"first_overflow\":"
          << (run.firstOverflow[node] < 0 ? "null" : std::to_string(run.firstOverflow[node]));
    }
    // The nodes are kept only on request; without that the vector is empty and the key is left
    // out.
    if (!run.nodes.empty()) out << ",\"values\":" << JsonList(run.nodes[node]);
    out << "}";
  }
  out << "]";
  if (fixed) {
    out << ",\"clipped_inputs\":" << run.clippedInputs << ",\"snr_db\":" << JsonNumber(run.snrDb);
  }
  out << "}\n";
}

void WriteSamples(const SignalGraph& graph, const std::vector<double>& input, const SignalRun& run,
                  bool csv, std::ostream& out) {
  if (!csv) {
    for (const double y : run.output) out << ShortestNumber(y) << "\n";
    return;
  }
  out << "n,input";
  // When nodes are kept, the output is already among their columns, so it gets none of its own.
  // The header is then, for example, "n,input,node 1,node 3", in the same index order as the
  // values below.
  if (run.nodes.empty()) {
    out << ",output";
  } else {
    for (const int node : graph.fileNodes) out << ",node " << node;
  }
  out << "\n";
  for (std::size_t k = 0; k < run.output.size(); ++k) {
    out << k << "," << ShortestNumber(input[k]);
    if (run.nodes.empty()) {
      out << "," << ShortestNumber(run.output[k]);
    } else {
      for (const std::vector<double>& values : run.nodes) out << "," << ShortestNumber(values[k]);
    }
    out << "\n";
  }
}

int Simulate(const std::string& file, const SignalGraph& graph, Simulator& simulator,
             const SimulateOptions& options, const OutputOptions& output, std::ostream& out,
             std::ostream& err) {
  const InputSignal input = MakeInput(options.input, options.samples, output.sampleRate);
  if (!input.problem.empty()) {
    err << "korvel: " << input.problem << "\n";
    return kBatchFileNotFound;
  }
  // A note is no failure: it goes to err and the run continues.
  if (!input.note.empty()) err << "korvel: " << input.note << "\n";
  const SignalRun run = RunSignal(simulator, input.samples, options.fixed, options.allNodes);
  // The "# " lines would make the JSON invalid, so peaks and overflows are part of the object
  // instead.
  if (output.format == OutputFormat::kJson) {
    WriteJson(file, graph, input.samples, run, options.fixed, out);
  } else {
    WriteSamples(graph, input.samples, run, output.format == OutputFormat::kCsv, out);
    WriteReport(graph, run, options.fixed, out);
  }
  // The samples are already written at this point, so a failing plot changes the exit code but
  // does not take the output back. One string carries the fault of either loading the module or
  // drawing.
  if (!output.plotFile.empty()) {
    std::string problem;
    if (const PlotModule* module = LoadPlotModule(problem)) {
      problem = module->writeSignalPlot(output.plotFile, file, input.samples, run.output);
    }
    if (!problem.empty()) {
      err << "korvel: " << file << ": " << problem << "\n";
      return kBatchBadOption;
    }
  }
  return kBatchAllAnalysed;
}

// state[k] is the word held by the simulator's delay k, so both must be in the same order. Each is
// labelled with the file number of the node the delay reads, as in "d3 = -5, d4 = 12".
std::string StateText(const SignalGraph& graph, const Simulator& simulator,
                      const std::vector<std::int64_t>& state) {
  std::string text;
  for (std::size_t k = 0; k < state.size(); ++k) {
    text += (k ? ", d" : "d") + std::to_string(graph.fileNodes[simulator.Delays()[k].source]) +
            " = " + std::to_string(state[k]);
  }
  return text;
}

std::string CycleText(const SignalGraph& graph, const Simulator& simulator,
                      const LimitCycle& cycle) {
  // One LSB is 2^-F, so an amplitude of 4 LSB with F = 2 is printed as 1.
  const double unit = std::ldexp(1.0, -simulator.Format().fractionBits);
  return "period " + std::to_string(cycle.period) + ", amplitude " +
         std::to_string(cycle.amplitude) + " LSB (" +
         ShortestNumber(static_cast<double>(cycle.amplitude) * unit) +
         ") at the output, from the state " + StateText(graph, simulator, cycle.initialState);
}

void WriteLimitCycles(const SignalGraph& graph, Simulator& simulator,
                      const SimulateOptions& options, std::ostream& out) {
  const long samples = options.samples > 0 ? options.samples : kDefaultLimitCycleSamples;
  const LimitCycleSearch search = FindLimitCycles(simulator, options.trials, samples, options.seed);
  out << "Zero-input limit cycles: seed " << search.seed << ", " << search.trials
      << " trials of up to " << search.maxSamples << " samples\n";
  // A period of 0 marks that no cycle was found; testing longest settles it for largest as well.
  if (search.longest.period == 0) {
    out << "None in " << search.trials << " trials of up to " << search.maxSamples << " samples\n";
  } else {
    out << "Longest: " << CycleText(graph, simulator, search.longest) << "\n";
    out << "Largest: " << CycleText(graph, simulator, search.largest) << "\n";
  }
  // Printed after "None" too, so that trials which ran out of samples are not mistaken for trials
  // that ended without a cycle.
  if (search.undecided > 0) {
    out << search.undecided << " trials did not repeat within " << search.maxSamples
        << " samples\n";
  }
}

// Values are put into the map from the last to the first because a map keeps the first entry of a
// key: for K=1 and then K=2 the 2 goes in and the 1 is ignored.
int RunOneNetlist(const std::string& file, const SimulateOptions& options,
                  const OutputOptions& output, std::ostream& out, std::ostream& err) {
  const NetlistText netlist = ReadNamedNetlist(file, kWideBounds.lines);
  if (netlist.status != ReadStatus::kOk) {
    err << "korvel: " << file << ": " << netlist.message << "\n";
    return netlist.status == ReadStatus::kTooManyLines ? kBatchRefused : kBatchFileNotFound;
  }
  // A later value for a name wins.
  const std::map<std::string, double> values(output.values.rbegin(), output.values.rend());
  const SignalGraphResult built = BuildSignalGraph(netlist.lines, values);
  int exitCode = kBatchAllAnalysed;
  // A value for an unknown symbol does not stop the run; the results still appear, and only the
  // exit code tells of it.
  for (const std::string& name : built.unknownValues) {
    err << "korvel: " << file << ": no symbol " << name << " in this netlist\n";
    exitCode = kBatchBadOption;
  }
  if (!built.ok) {
    err << "korvel: " << file << ": " << built.message << "\n";
    for (const std::string& line : built.loopReport) err << line << "\n";
    return kBatchRefused;
  }
  const bool emit = options.action == RunAction::kEmitC || options.action == RunAction::kEmitPython;
  // Emitting goes on with symbols that have no value. The other actions calculate with the gains,
  // and such a gain is NaN.
  if (const std::string missing = MissingValues(built); !missing.empty() && !emit) {
    err << "korvel: " << file << ": " << missing << "\n";
    return kBatchRefused;
  }
  Simulator simulator(built.graph);
  if (options.fixed) {
    // Has to precede the action, since the fixed-point run and the limit-cycle search take the
    // word format from the simulator.
    const std::string problem = simulator.UseFixed(options.format);
    if (!problem.empty()) {
      err << "korvel: " << file << ": " << problem << "\n";
      return kBatchRefused;
    }
  }
  int done = kBatchAllAnalysed;
  switch (options.action) {
    case RunAction::kSimulate:
      done = Simulate(file, built.graph, simulator, options, output, out, err);
      break;
    case RunAction::kEmitC:
      out << EmitC(built.graph, simulator, {options.name, file, options.fixed});
      break;
    case RunAction::kEmitPython:
      out << EmitPython(built.graph, simulator, {options.name, file, options.fixed});
      break;
    case RunAction::kLimitCycles:
      WriteLimitCycles(built.graph, simulator, options, out);
      break;
    case RunAction::kNone:
      break;
  }
  // The numerically larger code is returned, so the kBatch values act as a ranking between the
  // unknown-symbol fault and the action's own outcome.
  return std::max(exitCode, done);
}

}  // namespace

int RunNetlistAction(const std::string& file, const SimulateOptions& options,
                     const OutputOptions& output, std::ostream& out, std::ostream& err) {
  // A long run of many nodes may ask for more memory than there is: refused like a bound.
  try {
    // With 100000000 samples each kept node takes 800 MB of doubles, so running out is a real
    // case. Anything written to out before the failure stays there, and exceptions other than
    // bad_alloc pass on to the caller.
    return RunOneNetlist(file, options, output, out, err);
  } catch (const std::bad_alloc&) {
    err << "korvel: " << file << ": the run needs more memory than korvel could obtain\n";
    return kBatchRefused;
  }
}

}  // namespace korvel
