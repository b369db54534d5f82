#pragma once
// Helpers of the simulator's tests: netlists from text, random computable netlists, and
// running a helper program once for a whole table of cases.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analyser/netlist/netlist_file.h"
#include "analyser/simulate/signal_graph.h"
#include "analyser/simulate/simulator.h"

namespace korvel::testing {

// The lines as korvel splits a netlist file (CR LF, CR or LF).
inline std::vector<std::string> Lines(const std::string& text) {
  return SplitNetlistText(text, kWideBounds.lines).lines;
}

inline SignalGraph GraphOf(const std::string& netlist,
                           const std::map<std::string, double>& values = {}) {
  const SignalGraphResult built = BuildSignalGraph(Lines(netlist), values);
  EXPECT_TRUE(built.ok) << built.message;
  EXPECT_EQ(MissingValues(built), "");
  return built.graph;
}

struct RandomNetlist {
  std::string text;
  std::map<std::string, double> values;
};

// Nodes 1 .. n with the input at 1 and the output at n; multipliers, symbols and lines only
// run to higher nodes, so every loop passes a delay; delays run anywhere, some with a factor.
inline RandomNetlist MakeRandomNetlist(std::mt19937_64& random) {
  std::uniform_int_distribution<int> nodes(3, 7);
  std::uniform_real_distribution<double> coefficient(-0.7, 0.7);
  std::uniform_int_distribution<int> kind(0, 9);
  const int n = nodes(random);
  std::uniform_int_distribution<int> node(1, n);
  RandomNetlist netlist;
  netlist.text = "IN 1 0\nOUT " + std::to_string(n) + " 0\n";
  char number[32];
  // A chain keeps the output reachable; the rest are random.
  for (int i = 1; i < n; ++i) {
    std::snprintf(number, sizeof number, "%+.8E", coefficient(random));
    netlist.text += "M " + std::to_string(i) + " " + std::to_string(i + 1) + " " + number + "\n";
  }
  const int extra = std::uniform_int_distribution<int>(1, 2 * n)(random);
  for (int e = 0; e < extra; ++e) {
    int from = node(random);
    int to = node(random);
    const int k = kind(random);
    std::snprintf(number, sizeof number, "%+.8E", coefficient(random));
    if (k < 4) {  // a delay, half of them with a factor
      netlist.text += "D " + std::to_string(from) + " " + std::to_string(to) +
                      (k < 2 ? std::string(" ") + number : "") + "\n";
      continue;
    }
    if (from == to) continue;
    if (from > to) std::swap(from, to);
    if (k < 7) {
      netlist.text += "M " + std::to_string(from) + " " + std::to_string(to) + " " + number + "\n";
    } else if (k < 9) {
      const std::string symbol = "K" + std::to_string(e);
      netlist.values[symbol] = coefficient(random);
      netlist.text += symbol + " " + std::to_string(from) + " " + std::to_string(to) + "\n";
    } else {
      netlist.text += "M " + std::to_string(from) + " " + std::to_string(to) + " +1.0\n";
    }
  }
  return netlist;
}

// Runs command (which gets the file's name appended) once and returns its standard output.
inline std::string RunOnce(const std::string& command, const std::string& file) {
  std::string output;
  std::FILE* pipe = popen((command + " " + file).c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
    output.append(chunk, got);
  }
  EXPECT_EQ(pclose(pipe), 0) << command << " " << file;
  return output;
}

inline bool HavePythonWithScipy() {
  return std::system("/usr/bin/python3 -c 'import scipy.signal' >/dev/null 2>&1") == 0;
}

}  // namespace korvel::testing
