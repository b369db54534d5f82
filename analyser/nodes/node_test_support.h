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
    incoming.resize(count);
    for (std::size_t b = 0; b < branches.size(); ++b) {
      branches[b].from = fileNodes.at(ends[b][0]);
      branches[b].to = fileNodes.at(ends[b][1]);
      incoming[branches[b].to].push_back(static_cast<int>(b));
    }
    // Each node after the nodes it reads without delay, by depth-first search.
    std::vector<int> mark(count, 0);  // 1 on the way, 2 placed
    std::function<void(int)> place = [&](int node) {
      EXPECT_NE(mark[node], 1) << "a delay-free loop";
      if (mark[node] != 0) return;
      mark[node] = 1;
      for (const int b : incoming[node]) {
        if (!branches[b].delayed) place(branches[b].from);
      }
      mark[node] = 2;
      order.push_back(node);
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
    std::map<int, const std::vector<double>*> extra;
    for (const auto& [node, signal] : added) extra[fileNodes.at(node)] = &signal;
    Reset();
    for (std::size_t n = 0; n < x.size(); ++n) {
      for (const int node : order) {
        const auto signal = extra.find(node);
        now[node] = Sum(node, x[n], Rounding::kNone, 0.0) +
                    (signal == extra.end() ? 0.0 : (*signal->second)[n]);
      }
      for (const auto& [file, index] : fileNodes) values[file].push_back(now[index]);
      Advance();
    }
    return values;
  }

  // The output for the input x with the products or sums rounded to step.
  std::vector<double> Output(const std::vector<double>& x, Rounding rounding, double step) {
    std::vector<double> y;
    y.reserve(x.size());
    Reset();
    const int output = fileNodes.at(outputNode);
    for (const double sample : x) {
      for (const int node : order) now[node] = Sum(node, sample, rounding, step);
      y.push_back(now[output]);
      Advance();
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
  static std::string Upper(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  }
  static double Round(double x, double step) { return std::round(x / step) * step; }

  void Reset() {
    now.assign(count, 0.0);
    states.assign(branches.size(), 0.0);
  }
  void Advance() {
    for (std::size_t b = 0; b < branches.size(); ++b) {
      if (branches[b].delayed) states[b] = now[branches[b].from];
    }
  }
  double Sum(int node, double x, Rounding rounding, double step) const {
    double sum = node == inputIndex ? x : 0.0;
    bool rounds = false;
    for (const int b : incoming[node]) {
      const Branch& branch = branches[b];
      double product = branch.gain * (branch.delayed ? states[b] : now[branch.from]);
      const bool exact = IsExactMultiplier(branch.gain);
      if (rounding == Rounding::kProducts && !exact) product = Round(product, step);
      rounds = rounds || !exact;
      sum += product;
    }
    return rounding == Rounding::kSums && rounds ? Round(sum, step) : sum;
  }

  std::vector<Branch> branches;
  std::map<int, int> fileNodes;  // file number to dense index
  int count = 0;
  int inputIndex = -1;
  std::vector<std::vector<int>> incoming;
  std::vector<int> order;
  std::vector<double> now;
  std::vector<double> states;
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
