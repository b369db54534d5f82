#pragma once
// The gains of a netlist's nodes: F_k(z) = X_k / X_in for every node k, and for round-off
// noise the gain G_j(z) from a signal added at node j to the output; each as its own
// analysis, with the symbols that have values replaced and, once none is left, the norms.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/nodes/gain_norms.h"
#include "analyser/nodes/node_options.h"
#include "analyser/output/numeric_results.h"
#include "analyser/output/transfer_function.h"

namespace korvel {

struct NodeGain {
  int node = 0;
  // Why there is no function or no numbers: the input does not reach the node, the analysis
  // refused it, or its denominator is zero. Empty when fine.
  std::string problem;
  std::string text;  // the analysis text, as the batch form prints H(z)
  TransferFunction function;  // the symbols that have values replaced
  std::optional<NumericResults> numeric;  // once no symbol is left
  std::optional<GainNorms> norms;         // once numeric has no problem
};

struct NoiseSource {
  int node = 0;
  std::vector<std::string> multipliers;  // the symbols or numbers of the products
  int gain = 0;  // index into NodeReport::noiseGains: the gain from the node to the output
};

// The input scale factor one norm asks for: 1 over the largest norm of a node.
struct ScaleFactor {
  double factor = 1.0;  // 0 when some node's norm is infinite
  int node = 0;         // the node that sets it
};

struct NodeReport {
  std::string refusal;  // the netlist itself cannot be analysed: the reason, one line
  int input = 0;
  int output = 0;
  std::vector<NodeGain> nodes;  // F_k, in node order (when asked for, or for the scaling)
  std::vector<NodeGain> noiseGains;  // G_j, one for each node that has sources
  std::vector<NoiseSource> sources;
  std::string noiseProblem;  // why the sources cannot be found (a delay-free loop)
  std::vector<std::string> unvalued;      // those without a value, sorted
  // Once every node's F_k has its norms: l1, l2, Linf.
  std::optional<ScaleFactor> scale[3];
  // Once every G_j has its norms: the output noise power in units of q^2/12.
  std::optional<double> noisePower;
};

// values: as given on the command line (a later one wins), matched against the netlist's
// symbols as the batch form matches them; usedNames receives the given names that matched.
NodeReport AnalyseNodes(const std::vector<std::string>& lines, const NodeOptions& options,
                        const std::vector<std::pair<std::string, double>>& values,
                        const AnalysisOptions& analysis, std::vector<std::string>& usedNames);

// True for 0, +-1 and +-2^k: a product by it is exact in a word with enough bits.
bool IsExactMultiplier(double gain);

}  // namespace korvel
