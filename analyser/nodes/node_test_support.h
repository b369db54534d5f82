#pragma once
// Helpers of the node tests: the example netlists with their values, and a run of a netlist
// sample by sample written apart from korvel's own readers (each node the sum of its incoming
// branches, delays as state), in double or with the products or sums rounded.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analyser/nodes/node_gains.h"

namespace korvel::testing {

inline std::string ExamplePath(const std::string& name) {
  return std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/" + name;
}

inline std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

using Values = std::vector<std::pair<std::string, double>>;

inline Values ValueFile(const std::string& path) {
  Values values;
  for (const std::string& line : FileLines(path)) {
    const std::size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    std::istringstream name(line.substr(0, equals));
    std::string word;
    name >> word;
    values.emplace_back(word, std::stod(line.substr(equals + 1)));
  }
  return values;
}

struct Example {
  std::string file;  // under examples/
  Values values;
};

// Every example structure with values for its symbols: the hand-drawn ones and the ones the
// editor synthesised from a designed filter.
inline std::vector<Example> Examples() {
  const Values df2 = ValueFile(ExamplePath("DF2.values"));
  std::vector<Example> examples = {
      {"DF2.PSC", df2},
      {"TDF2.PSC", df2},
      {"DF1.PSC", df2},
      {"FIRST.PSC", {{"B0", 0.3}, {"A1", 0.7}}},
      {"ALLPASS.PSC", {{"A", 0.45}}},
      {"FIR4.PSC", {{"B0", 0.1}, {"B1", -0.3}, {"B2", 0.55}, {"B3", 0.3}, {"B4", 0.1}}},
      {"LATTICE.PSC", {{"K1", 0.6}, {"K2", -0.35}}},
      {"CASCADE.PSC", ValueFile(ExamplePath("synthesised/CASCADE.values"))},
  };
  for (const char* name : {"ALLPOLE", "CASCADE", "DF1", "DF2", "FIR", "LADDER", "LATTICE",
                           "PARALLEL", "TDF2", "TFIR"}) {
    const std::string base = std::string("synthesised/") + name;
    examples.push_back({base + ".PSC", ValueFile(ExamplePath(base + ".values"))});
  }
  return examples;
}

// The netlist as the file states it: a record "NAME FROM TO [NUMBER]"; I and O mark the input
// and output, D is a delay, any other name a branch whose gain is its number or the value of
// its name.
class NetlistRun {
 public:
  enum class Rounding { kNone, kProducts, kSums };

  NetlistRun(const std::vector<std::string>& lines, const Values& given) {
    std::map<std::string, double> values;
    for (const auto& [name, value] : given) values[Upper(name)] = value;
    std::vector<std::array<int, 2>> ends;
    for (const std::string& line : lines) {
      std::istringstream fields(line);
      std::string name;
      int from = 0;
      int to = 0;
      if (!(fields >> name) || name[0] == '*') continue;
      fields >> from;
      const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
      if (kind == 'I') inputNode = from;
      if (kind == 'O') outputNode = from;
      if (kind == 'I' || kind == 'O') continue;
      fields >> to;
      double number = 0.0;
      fields >> number;
      Branch branch{0, 0, kind == 'D', number};
      if (number == 0.0) branch.gain = branch.delayed ? 1.0 : values.at(Upper(name));
      branches.push_back(branch);
      ends.push_back({from, to});
      fileNodes[from];
      fileNodes[to];
    }
    for (auto& [node, index] : fileNodes) index = count++;
    std::vector<std::vector<int>> incoming(count);
    for (std::size_t b = 0; b < branches.size(); ++b) {
      branches[b].from = fileNodes.at(ends[b][0]);
      branches[b].to = fileNodes.at(ends[b][1]);
      incoming[branches[b].to].push_back(static_cast<int>(b));
    }
    // Each node after the nodes it reads without delay, by depth-first search; its sum as a
    // run of terms, each reading a node's value or a delay's state (slot count + b).
    std::vector<int> mark(count, 0);  // 1 on the way, 2 placed
    std::function<void(int)> place = [&](int node) {
      EXPECT_NE(mark[node], 1) << "a delay-free loop";
      if (mark[node] != 0) return;
      mark[node] = 1;
      for (const int b : incoming[node]) {
        if (!branches[b].delayed) place(branches[b].from);
      }
      mark[node] = 2;
      Sum sum{node, static_cast<int>(terms.size()), 0, false};
      for (const int b : incoming[node]) {
        const Branch& branch = branches[b];
        terms.push_back({branch.delayed ? count + b : branch.from, branch.gain,
                         !IsExactMultiplier(branch.gain)});
        sum.rounds = sum.rounds || terms.back().rounds;
      }
      sum.last = static_cast<int>(terms.size());
      sums.push_back(sum);
    };
    for (int node = 0; node < count; ++node) place(node);
    const auto input = fileNodes.find(inputNode);
    inputIndex = input == fileNodes.end() ? -1 : input->second;
  }

  // Every node's value (by file node number), sample by sample, for the input x; added[node]
  // is added to that node's sum.
  std::map<int, std::vector<double>> Nodes(const std::vector<double>& x,
                                           const std::map<int, std::vector<double>>& added = {}) {
    std::map<int, std::vector<double>> values;
    std::vector<double> extra(count, 0.0);
    Reset();
    for (std::size_t n = 0; n < x.size(); ++n) {
      for (const auto& [node, signal] : added) extra[fileNodes.at(node)] = signal[n];
      Step(x[n], Rounding::kNone, 0.0, extra.data());
      for (const auto& [file, index] : fileNodes) values[file].push_back(slots[index]);
    }
    return values;
  }

  // The output for the input x with the products or sums rounded to step.
  std::vector<double> Output(const std::vector<double>& x, Rounding rounding, double step) {
    std::vector<double> y;
    y.reserve(x.size());
    const std::vector<double> extra(count, 0.0);
    Reset();
    const int output = fileNodes.at(outputNode);
    for (const double sample : x) {
      Step(sample, rounding, step, extra.data());
      y.push_back(slots[output]);
    }
    return y;
  }

  int inputNode = 0;
  int outputNode = 0;

 private:
  struct Branch {
    int from;  // dense indices
    int to;
    bool delayed;
    double gain;
  };
  struct Term {
    int slot;
    double gain;
    bool rounds;  // a product by 0, +-1 or a power of two needs no rounding
  };
  struct Sum {
    int node;
    int first;  // terms [first, last)
    int last;
    bool rounds;  // some product of it needs rounding
  };
  static std::string Upper(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }

  void Reset() { slots.assign(count + branches.size(), 0.0); }

  // One sample: every node's sum in order, then every delay takes its source's value.
  void Step(double x, Rounding rounding, double step, const double* extra) {
    double* slot = slots.data();
    const Term* term = terms.data();
    for (const Sum& s : sums) {
      double sum = (s.node == inputIndex ? x : 0.0) + extra[s.node];
      for (int k = s.first; k < s.last; ++k) {
        const double product = term[k].gain * slot[term[k].slot];
        sum += rounding == Rounding::kProducts && term[k].rounds
                   ? std::round(product / step) * step
                   : product;
      }
      slot[s.node] = rounding == Rounding::kSums && s.rounds ? std::round(sum / step) * step : sum;
    }
    for (std::size_t b = 0; b < branches.size(); ++b) {
      if (branches[b].delayed) slot[count + b] = slot[branches[b].from];
    }
  }

  std::vector<Branch> branches;
  std::map<int, int> fileNodes;  // file number to dense index
  int count = 0;
  int inputIndex = -1;
  std::vector<Term> terms;
  std::vector<Sum> sums;  // in the order of evaluation
  std::vector<double> slots;  // the nodes' values, then the delays' states
};

inline std::vector<double> Impulse(std::size_t length) {
  std::vector<double> x(length, 0.0);
  x[0] = 1.0;
  return x;
}

// The response of b/a to x, by its difference equation.
inline std::vector<double> Filtered(const std::vector<double>& b, const std::vector<double>& a,
                                    const std::vector<double>& x) {
  std::vector<double> y(x.size(), 0.0);
  for (std::size_t n = 0; n < x.size(); ++n) {
    double sum = 0.0;
    for (std::size_t k = 0; k < b.size() && k <= n; ++k) sum += b[k] * x[n - k];
    for (std::size_t k = 1; k < a.size() && k <= n; ++k) sum -= a[k] * y[n - k];
    y[n] = sum;
  }
  return y;
}

inline NodeReport Report(const std::vector<std::string>& lines, const Values& values,
                         NoiseAt at = NoiseAt::kProducts, int bits = 0) {
  NodeOptions options;
  options.nodes = true;
  options.noise = true;
  options.noiseAt = at;
  options.bits = bits;
  std::vector<std::string> used;
  return AnalyseNodes(lines, options, values, {}, used);
}

}  // namespace korvel::testing
