/*
 * Finds the gain from the input to each node and, for round-off noise, from each rounding node to
 * the output, by analysing the netlist again with its lines rewritten for that gain. AnalyseNodes
 * keeps a fixed order: functions are found with their symbols, the names are matched with the
 * given values, and then the values yield numbers and norms. Scale factors and noise power come
 * last, since they are built from the norms. A gain that fails carries its reason in problem and
 * does not end the report.
 */
#include "analyser/nodes/node_gains.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "analyser/nodes/node_netlists.h"
#include "analyser/output/shortest_number.h"
#include "analyser/simulate/signal_graph.h"
#include "analyser/terms/result_model.h"
#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

NodeGain Unanalysed(int node, const std::string& problem) {
  NodeGain gain;
  gain.node = node;
  gain.problem = problem;
  return gain;
}

// One analysis of the rewritten lines: its text and its function, no values applied yet.
NodeGain AnalyseGain(const std::vector<std::string>& lines, int node,
                     const AnalysisOptions& analysis) {
  NodeGain gain;
  gain.node = node;
  std::ostringstream text;
  StreamSink sink(text);
  ResultModel model;
  AnalysisOptions held = analysis;
  held.holdUntilComplete = true;
  const AnalysisResult result = Analyse(lines, sink, held, &model);
  if (result.status != AnalysisStatus::kDone) {
    gain.problem = result.message;
    return gain;
  }
  gain.text = text.str();
  gain.function = MakeTransferFunction(model);
  return gain;
}

void AddSymbols(const NodeGain& gain, std::set<std::string>& names) {
  if (!gain.problem.empty()) return;
  for (const std::string& name : SymbolNames(gain.function)) names.insert(name);
}

// Replaces the valued symbols and, once none is left, finds the numbers and norms.
// What the functions of one netlist share: the roots of their denominator, its peak grid.
struct SharedNumbers {
  RootMemo roots;
  PeakGrids grids;
};

// Puts the values in first, then looks at which symbols remain. Those are added to unvalued, which
// collects over all gains, and the gain stays without numbers. memo must serve one netlist only,
// as roots and grids are reused between calls.
void ApplyGainValues(NodeGain& gain, const std::map<std::string, double>& values,
                     bool zeros, SharedNumbers& memo, std::set<std::string>& unvalued) {
  if (!gain.problem.empty()) return;
  ApplyValues(gain.function, values);
  const std::vector<std::string> left = SymbolNames(gain.function);
  unvalued.insert(left.begin(), left.end());
  if (!left.empty()) return;
  gain.numeric = ComputeNumericResults(gain.function, &memo.roots, zeros);
  // numeric stays set even when it reports a problem, so norms is the field that tells whether the
  // numbers can be used.
  if (!gain.numeric->problem.empty()) {
    gain.problem = gain.numeric->problem;
  } else {
    gain.norms = ComputeGainNorms(*gain.numeric, &memo.grids);
  }
}

std::string MultiplierName(const SignalBranch& branch) {
  if (branch.symbol.empty()) return ShortestNumber(branch.gain);
  return (branch.reciprocal ? "!" : "") + branch.symbol;
}

// Every product that rounding touches: one source each, or one a node with --noise-at sums.
// A symbol without a value is taken for such a product.
std::vector<NoiseSource> FindSources(const SignalGraph& graph, NoiseAt at) {
  std::vector<NoiseSource> sources;
  for (const SignalBranch& branch : graph.branches) {
    if (branch.valued && IsExactMultiplier(branch.gain)) continue;
    const int node = graph.fileNodes[branch.to];
    const auto same = std::find_if(sources.begin(), sources.end(),
                                   [&](const NoiseSource& s) { return s.node == node; });
    // With sums, A1 and A2 into node 2 become one source with two names; with products they are
    // two sources.
    if (at == NoiseAt::kSums && same != sources.end()) {
      same->multipliers.push_back(MultiplierName(branch));
    } else {
      sources.push_back({node, {MultiplierName(branch)}, 0});
    }
  }
  std::stable_sort(sources.begin(), sources.end(),
                   [](const NoiseSource& x, const NoiseSource& y) { return x.node < y.node; });
  return sources;
}

// The given values under the netlist's spelling of their names; a later value wins.
std::map<std::string, double> KnownValues(const std::vector<std::string>& known,
                                          const std::vector<std::pair<std::string, double>>& given,
                                          std::vector<std::string>& usedNames) {
  std::map<std::string, double> values;
  for (const auto& [name, value] : given) {
    const std::string knownName = KnownName(known, name);
    if (knownName.empty()) continue;
    values[knownName] = value;
    usedNames.push_back(name);
  }
  return values;
}

// The noise sources and, for each node that has one, its gain to the output.
void AddNoiseGains(const std::vector<std::string>& lines, const NetlistShape& shape,
                   const std::map<std::string, double>& values, const NodeOptions& options,
                   const AnalysisOptions& analysis, NodeReport& report) {
  const SignalGraphResult graph = BuildSignalGraph(lines, values);
  if (!graph.ok) {  // the analysis has refused every other fault already
    report.noiseProblem = "a delay-free loop leaves no order to compute the nodes in";
    return;
  }
  report.sources = FindSources(graph.graph, options.noiseAt);
  for (NoiseSource& source : report.sources) {
    const auto same = std::find_if(report.noiseGains.begin(), report.noiseGains.end(),
                                   [&](const NodeGain& g) { return g.node == source.node; });
    // If nothing was found this equals the size, the index that push_back below gives the new
    // gain. Five products into nodes 2 and 6 thus need two analyses, not five.
    source.gain = static_cast<int>(same - report.noiseGains.begin());
    if (same != report.noiseGains.end()) continue;
    report.noiseGains.push_back(
        shape.unusedNode == 0
            ? Unanalysed(source.node, "no node number is left for its input")
            : AnalyseGain(WithInputInto(lines, source.node, shape.unusedNode), source.node,
                          analysis));
  }
}

// The three norms' scale factors, once every node that has a function has its norms.
void FindScaleFactors(NodeReport& report) {
  double largest[3] = {0.0, 0.0, 0.0};
  int node[3] = {0, 0, 0};
  for (const NodeGain& gain : report.nodes) {
    if (!gain.problem.empty()) continue;  // named apart: not reached or undefined
    // Neither problem nor norms means a symbol has no value. The largest norm is then unknown, so
    // no factor is set at all.
    if (!gain.norms) return;
    const double norms[3] = {gain.norms->l1, gain.norms->l2, gain.norms->linf};
    for (int k = 0; k < 3; ++k) {
      // Equal norms up to rounding: the first node keeps it.
      if (node[k] == 0 || norms[k] > largest[k] * (1.0 + 1e-9)) {
        largest[k] = norms[k];
        node[k] = gain.node;
      }
    }
  }
  if (node[0] == 0) return;
  for (int k = 0; k < 3; ++k) {
    // A largest norm of 2.5 gives 0.4 and an infinite one gives 0; if the largest is 0 the factor
    // stays 1, which avoids a division by zero.
    report.scale[k] = ScaleFactor{largest[k] > 0.0 ? 1.0 / largest[k] : 1.0, node[k]};
  }
}

// Adds the sources as independent ones, each weighted by the squared l2 norm of its gain. Two
// products into a node whose gain has the squared norm 1.5625 give 3.125. Without sources the
// power is 0, not missing.
void FindNoisePower(NodeReport& report) {
  double power = 0.0;
  for (const NoiseSource& source : report.sources) {
    const NodeGain& gain = report.noiseGains[source.gain];
    if (!gain.norms) return;
    power += gain.norms->l2 * gain.norms->l2;
  }
  report.noisePower = power;
}

}  // namespace

bool IsExactMultiplier(double gain) {
  if (gain == 0.0) return true;
  int exponent = 0;
  // frexp returns a mantissa from 0.5 up to 1, and 0.5 itself for a power of two: 0.25 is 0.5 *
  // 2^-1, but 0.75 stays 0.75. Zero would return 0, hence its own test above.
  return std::frexp(std::abs(gain), &exponent) == 0.5;
}

NodeReport AnalyseNodes(const std::vector<std::string>& lines, const NodeOptions& options,
                        const std::vector<std::pair<std::string, double>>& given,
                        const AnalysisOptions& analysis, std::vector<std::string>& usedNames) {
  NodeReport report;
  const NetlistShape shape = ReadShape(lines);
  const NodeGain whole = AnalyseGain(lines, shape.output, analysis);
  if (!whole.problem.empty()) {
    report.refusal = whole.problem;
    return report;
  }
  report.input = shape.input;
  report.output = shape.output;
  std::set<std::string> known;
  AddSymbols(whole, known);
  // The scaling of the noise's signal needs every node's gain too.
  if (options.nodes || (options.noise && options.bits > 0)) {
    for (const int node : shape.nodes) {
      if (node == shape.output) {
        report.nodes.push_back(whole);
      } else if (!shape.reached.contains(node)) {
        report.nodes.push_back(Unanalysed(node, "the input does not reach it"));
      } else {
        report.nodes.push_back(AnalyseGain(WithOutputAt(lines, node), node, analysis));
      }
      AddSymbols(report.nodes.back(), known);
    }
  }
  if (options.noise) {
    // A symbol can be absent from the functions and still sit on a product. Unless its name is
    // known here, its value would not reach FindSources and an exact product would count as
    // rounding.
    for (const SignalBranch& branch : BuildSignalGraph(lines, {}).graph.branches) {
      if (!branch.symbol.empty()) known.insert(branch.symbol);
    }
  }
  const std::map<std::string, double> values =
      KnownValues({known.begin(), known.end()}, given, usedNames);
  if (options.noise) AddNoiseGains(lines, shape, values, options, analysis, report);

  std::set<std::string> unvalued;
  SharedNumbers memo;
  for (NodeGain& gain : report.nodes) ApplyGainValues(gain, values, options.zeros, memo, unvalued);
  for (NodeGain& gain : report.noiseGains) {
    ApplyGainValues(gain, values, options.zeros, memo, unvalued);
  }
  // No gain was kept, say for noise alone with exact products throughout. The values go into a
  // copy of the whole function just to learn which symbols have none; its numbers are dropped.
  if (report.nodes.empty() && report.noiseGains.empty()) {
    NodeGain output = whole;
    ApplyGainValues(output, values, false, memo, unvalued);
  }
  report.unvalued.assign(unvalued.begin(), unvalued.end());
  FindScaleFactors(report);
  // With a noiseProblem the source list is empty, and the sum would come out as a power of 0.
  if (options.noise && report.noiseProblem.empty()) FindNoisePower(report);
  return report;
}

}  // namespace korvel
