#pragma once
// Netlists of the filter families the analyser is measured and tested on, as the lines of a
// file (for the benchmarks and the closed-form tests; no part of the program).
#include <string>
#include <vector>

namespace korvel::families {

inline std::string Record(const std::string& name, int from, int to,
                          const std::string& value = "") {
  return name + " " + std::to_string(from) + " " + std::to_string(to) +
         (value.empty() ? "" : " " + value);
}

// Second-order direct-form II sections in a row. Section s (from 1) has input node x, adder w,
// delayed values w1 and w2 and output y, the next section's input; symbolic coefficients are
// A<s>1, A<s>2 (feedback) and B<s>0 .. B<s>2, numeric ones fixed per section.
inline std::vector<std::string> Cascade(int sections, bool symbolic) {
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(4 * sections + 1)};
  for (int s = 1; s <= sections; ++s) {
    const int x = 4 * (s - 1) + 1;
    const int w = x + 1;
    const int w1 = x + 2;
    const int w2 = x + 3;
    const int y = x + 4;
    const std::string tag = std::to_string(s);
    auto coefficient = [&](const std::string& symbol, const std::string& number, int from, int to) {
      lines.push_back(symbolic ? Record(symbol + tag, from, to) : Record("M", from, to, number));
    };
    lines.push_back(Record("M", x, w, "1"));
    lines.push_back(Record("D", w, w1));
    lines.push_back(Record("D", w1, w2));
    coefficient("A1_", "0.5" + tag, w1, w);
    coefficient("A2_", "-0.2" + tag, w2, w);
    coefficient("B0_", "0.1" + tag, w, y);
    coefficient("B1_", "0.3", w1, y);
    coefficient("B2_", "0.7" + tag, w2, y);
  }
  return lines;
}

// Direct form II of the given order: input 1, adder 2, delayed values 3 .. order + 2, output
// order + 3; feedback A1 .., forward B0 ...
inline std::vector<std::string> DirectFormTwo(int order) {
  const int output = order + 3;
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(output), Record("M", 1, 2, "1"),
                                    Record("B0", 2, output)};
  for (int k = 1; k <= order; ++k) {
    lines.push_back(Record("D", k == 1 ? 2 : k + 1, k + 2));
    lines.push_back(Record("A" + std::to_string(k), k + 2, 2));
    lines.push_back(Record("B" + std::to_string(k), k + 2, output));
  }
  return lines;
}

// All-pole lattice of the given order with reflection coefficients K1 ..: forward values f_m
// (node 3m + 1 .. ), backward values g_m and their delayed copies; -K_m through a numeric -1
// that series reduction merges into the symbol.
inline std::vector<std::string> Lattice(int order) {
  // Node numbers: f_m = 1 + m, g_m = order + 2 + m, delayed g_m = 2 * order + 3 + m,
  // the negated feedback of stage m passes node 3 * order + 4 + m.
  const auto f = [&](int m) { return 1 + m; };
  const auto g = [&](int m) { return order + 2 + m; };
  const auto delayed = [&](int m) { return 2 * order + 3 + m; };
  const auto negation = [&](int m) { return 3 * order + 4 + m; };
  std::vector<std::string> lines = {"IN " + std::to_string(f(order)),
                                    "OUT " + std::to_string(f(0))};
  lines.push_back(Record("M", f(0), g(0), "1"));
  for (int m = 1; m <= order; ++m) {
    const std::string k = "K" + std::to_string(m);
    lines.push_back(Record("M", f(m), f(m - 1), "1"));
    lines.push_back(Record("D", g(m - 1), delayed(m - 1)));
    lines.push_back(Record(k, delayed(m - 1), negation(m)));
    lines.push_back(Record("M", negation(m), f(m - 1), "-1"));
    if (m < order) {
      lines.push_back(Record(k, f(m - 1), g(m)));
      lines.push_back(Record("M", delayed(m - 1), g(m), "1"));
    }
  }
  return lines;
}

inline std::string ChainSymbol(int i, bool oneSymbol) {
  return oneSymbol ? "A" : "A" + std::to_string(i);
}

// Nodes 1 .. n in a row, the symbol A (or A<i>) forward from i to i + 1 and a delay back from
// i + 1 to i: Fibonacci-many permutation products, about n terms with one symbol.
inline std::vector<std::string> Chain(int nodes, bool oneSymbol = true) {
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(nodes)};
  for (int i = 1; i < nodes; ++i) {
    lines.push_back(Record(ChainSymbol(i, oneSymbol), i, i + 1));
    lines.push_back(Record("D", i + 1, i));
  }
  return lines;
}

// Every node joined to every other by a delay.
inline std::vector<std::string> Dense(int nodes) {
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(nodes)};
  for (int from = 1; from <= nodes; ++from) {
    for (int to = 1; to <= nodes; ++to) {
      if (from != to) lines.push_back(Record("D", from, to));
    }
  }
  return lines;
}

}  // namespace korvel::families
