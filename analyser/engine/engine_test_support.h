#pragma once
// For the engine tests: a netlist's lines prepared into its matrix as the analysis does it,
// the collected terms of a table, random small netlists, chains and dense graphs.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analyser/engine/filter_families.h"
#include "analyser/netlist/branch.h"
#include "analyser/graph/graph_preparation.h"
#include "analyser/graph/loop_search.h"
#include "analyser/netlist/netlist_records.h"
#include "analyser/graph/symbolic_matrix.h"
#include "analyser/terms/term_builder.h"
#include "analyser/terms/term_table.h"
#include "analyser/text/text_sink.h"

namespace korvel {

class SilentSink : public TextSink {
 public:
  void Write(std::string_view text) override { column += static_cast<int>(text.size()); }
  void EndLine() override { column = 1; }
  int Column() const override { return column; }
  void CountProduct(ExpansionMode) override { ++products; }
  long products = 0;
  int column = 1;
};

struct PreparedNetlist {
  BranchTable branches;
  SymbolicMatrix matrix;
  MarkerNodes markers;
  std::unique_ptr<TermBuilder> builder;

  double NumeratorSign() const {
    return (markers.inputNode + markers.outputNode) % 2 == 0 ? 1.0 : -1.0;
  }
};

// The two polynomials of H(z): the row and column left out (0 and 0 for the determinant),
// the sign of the first permutation and the mode.
struct PolynomialOfNetlist {
  int p = 0;
  int q = 0;
  double sign = 1.0;
  ExpansionMode mode = ExpansionMode::kDenominator;
};

inline std::vector<PolynomialOfNetlist> BothPolynomials(const PreparedNetlist& netlist) {
  return {{netlist.markers.inputNode, netlist.markers.outputNode, netlist.NumeratorSign(),
           ExpansionMode::kNumerator},
          {0, 0, 1.0, ExpansionMode::kDenominator}};
}

inline std::unique_ptr<PreparedNetlist> Prepare(const std::vector<std::string>& lines) {
  auto netlist = std::make_unique<PreparedNetlist>();
  if (!ParseRecords(lines, netlist->branches).ok) return nullptr;
  NormaliseNames(netlist->branches);
  SilentSink sink;
  CheckDelayFreeLoops(netlist->branches, sink);
  ApplyNumericNamesAndMarkers(netlist->branches);
  ReduceSeries(netlist->branches);
  const int nodes = RenumberNodes(netlist->branches);
  netlist->markers = FindMarkerNodes(netlist->branches);
  BuildMatrix(netlist->branches, nodes, netlist->matrix);
  netlist->builder = std::make_unique<TermBuilder>(netlist->branches);
  return netlist;
}

// Key text to value, for the terms in use.
inline std::map<std::string, double> TermsOf(const TermTable& table) {
  std::map<std::string, double> terms;
  for (int t = 1; t < table.NextSlot(); ++t) {
    if (table.Slot(t).value != 0.0) terms[table.Slot(t).key] = table.Slot(t).value;
  }
  return terms;
}

// Up to maxNodes nodes, symbols, delays and numeric multipliers (from numbers) between random
// nodes, parallel branches and loops included; input and output at random nodes, now and
// then at the same node or missing.
inline std::vector<std::string> RandomNetlist(std::mt19937& random, int maxNodes,
                                              const std::vector<std::string>& numbers) {
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int nodes = pick(2, maxNodes);
  const int spacing = pick(0, 3) == 0 ? 10 : 1;  // node numbers of the file need not be dense
  const auto node = [&] { return std::to_string(pick(1, nodes) * spacing); };
  std::vector<std::string> lines;
  if (pick(0, 9) != 0) lines.push_back("IN " + node());
  if (pick(0, 9) != 0) lines.push_back("OUT " + node());
  static const char* const kSymbols[] = {"A", "B", "C", "E", "G1", "!R"};
  const int branches = pick(1, 3 * nodes);
  for (int b = 0; b < branches; ++b) {
    const std::string ends = node() + " " + node();
    switch (pick(0, 2)) {
      case 0:
        lines.push_back(std::string(kSymbols[pick(0, 5)]) + " " + ends);
        break;
      case 1:
        lines.push_back("D " + ends);
        break;
      default:
        lines.push_back("M " + ends + " " + numbers[pick(0, static_cast<int>(numbers.size()) - 1)]);
    }
    if (pick(0, 7) == 0) lines.push_back("* a comment");
  }
  std::shuffle(lines.begin(), lines.end(), random);
  return lines;
}

// A row of sections of parallel branches, each section a loop-free stage or one with a
// feedback delay: up to 4^5 distinct terms, beyond the original 199.
inline std::vector<std::string> RandomSections(std::mt19937& random,
                                               const std::vector<std::string>& numbers,
                                               int minSections = 2, int maxSections = 5,
                                               int minWidth = 1) {
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const int sections = pick(minSections, maxSections);
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(sections + 1)};
  static const char* const kSymbols[] = {"A", "B", "C", "E"};
  for (int s = 1; s <= sections; ++s) {
    const std::string ends = std::to_string(s) + " " + std::to_string(s + 1);
    const int width = pick(minWidth, 4);
    for (int k = 0; k < width; ++k) {
      lines.push_back(pick(0, 4) == 0 ? "M " + ends + " " +
                                            numbers[pick(0, static_cast<int>(numbers.size()) - 1)]
                                      : std::string(kSymbols[k]) + std::to_string(s) + " " + ends);
    }
    if (pick(0, 2) == 0) lines.push_back("D " + std::to_string(s + 1) + " " + std::to_string(s));
  }
  return lines;
}

// The chain (the symbol A forward, a delay back) and the dense graph of the filter families.
using families::Chain;
using families::Dense;

}  // namespace korvel
