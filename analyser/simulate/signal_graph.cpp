/*
 * Turns the lines of a netlist into a graph of branches between densely numbered nodes, with an
 * order in which the nodes can be computed within one sample. The records pass through one shared
 * branch table, which is parsed, checked for markers and searched for delay-free loops before the
 * branches are read from it. A failed stage returns at once with a message. A symbol without a
 * value is no failure here: it is listed, and MissingValues words the complaint for callers that
 * need numbers.
 */
#include "analyser/simulate/signal_graph.h"

#include <algorithm>
#include <limits>
#include <set>

#include "analyser/graph/graph_preparation.h"
#include "analyser/graph/loop_search.h"
#include "analyser/graph/marker_check.h"
#include "analyser/netlist/netlist_file.h"
#include "analyser/netlist/netlist_records.h"
#include "analyser/text/character_set.h"
#include "analyser/text/text_sink.h"

namespace korvel {
namespace {

// Collects the loop report line by line.
class LineSink : public TextSink {
 public:
  void Write(std::string_view text) override {
    current += text;
    column += static_cast<int>(text.size());
  }
  // Empty lines are dropped, and text not yet ended by this call does not appear in lines.
  void EndLine() override {
    if (!current.empty()) lines.push_back(current);
    current.clear();
    column = 1;
  }
  int Column() const override { return column; }
  std::vector<std::string> lines;

 private:
  std::string current;
  int column = 1;
};

// Symbols are compared in this displayed form, so the keys of the caller's values must be in it
// too.
std::string Printed(std::string_view bytes) {
  std::string name;
  for (const char c : bytes) name += DisplayedUtf8(static_cast<unsigned char>(c));
  return name;
}

// Kahn's order over the branches without delay; empty when some nodes lie on a loop.
std::vector<int> EvaluationOrder(const SignalGraph& graph) {
  const int n = static_cast<int>(graph.fileNodes.size());
  std::vector<int> waiting(n, 0);
  std::vector<std::vector<int>> leaving(n);
  for (const SignalBranch& branch : graph.branches) {
    if (branch.delayed) continue;
    // Parallel branches count separately here and are counted down separately below.
    ++waiting[branch.to];
    leaving[branch.from].push_back(branch.to);
  }
  std::vector<int> order;
  for (int node = 0; node < n; ++node) {
    // A node fed only through delays is ready at once, as its inputs come from earlier samples.
    if (waiting[node] == 0) order.push_back(node);
  }
  // order is both the result and the queue. It grows during the loop, hence the index instead of
  // an iterator.
  for (std::size_t next = 0; next < order.size(); ++next) {
    for (const int to : leaving[order[next]]) {
      if (--waiting[to] == 0) order.push_back(to);
    }
  }
  // Nodes on a loop, and those fed from it, never count down to 0 and are missing from order.
  if (static_cast<int>(order.size()) != n) order.clear();
  return order;
}

}  // namespace

SignalGraphResult BuildSignalGraph(const std::vector<std::string>& lines,
                                   const std::map<std::string, double>& values) {
  SignalGraphResult result;
  BranchTable table;
  std::vector<std::string> cut(lines);
  for (std::string& line : cut) line.resize(std::min(line.size(), kMaxLineLength));
  const RecordsResult records = ParseRecords(cut, table);
  if (!records.ok) {
    result.message = "Syntax Error: " + records.message;
    return result;
  }
  if (std::string missing = MissingMarkerMessage(table); !missing.empty()) {
    result.message = std::move(missing);
    return result;
  }
  NormaliseNames(table);
  LineSink report;
  const LoopSearchResult loops = CheckDelayFreeLoops(table, report);
  ApplyNumericNamesAndMarkers(table);

  // Dense indices in ascending order of the file's node numbers.
  std::set<int> fileNodes;
  // The table's entries count from 1.
  for (int i = 1; i <= table.count; ++i) {
    const Branch& branch = table.entries[i];
    if (branch.fromNode != 0) fileNodes.insert({branch.fromNode, branch.toNode});
  }
  fileNodes.erase(0);
  SignalGraph& graph = result.graph;
  graph.fileNodes.assign(fileNodes.begin(), fileNodes.end());
  // Gives the position in the sorted list: with file nodes 1, 4 and 9, node 4 has index 1. It
  // holds only for nodes in the list; others would get the place of the next larger one.
  auto index = [&graph](int fileNode) {
    return static_cast<int>(
        std::lower_bound(graph.fileNodes.begin(), graph.fileNodes.end(), fileNode) -
        graph.fileNodes.begin());
  };

  std::set<std::string> used;
  std::set<std::string> unvalued;
  for (int i = 1; i <= table.count; ++i) {
    const Branch& branch = table.entries[i];
    if (branch.kind == BranchKind::kInput) graph.input = index(branch.fromNode);
    if (branch.kind == BranchKind::kOutput) graph.output = index(branch.fromNode);
    // Markers only set the input and output above and add no branch.
    if (IsMarker(branch) || branch.fromNode == 0) continue;
    SignalBranch signal;
    signal.from = index(branch.fromNode);
    signal.to = index(branch.toNode);
    signal.delayed = branch.kind == BranchKind::kDelay;
    signal.record = i;
    // A coefficient of zero means that the name is read as a symbol, except on a delay, which
    // keeps its initial gain.
    if (branch.coefficient != 0.0) {
      signal.gain = branch.coefficient;
    } else if (!signal.delayed) {
      // One word, the record's name; a leading "!" stands for the reciprocal.
      std::string_view word = branch.name;
      word.remove_suffix(1);
      // A lone "!" is itself a symbol, as nothing would be left to take the reciprocal of.
      signal.reciprocal = word.size() > 1 && word[0] == '!';
      if (signal.reciprocal) word.remove_prefix(1);
      signal.symbol = Printed(word);
      used.insert(signal.symbol);
      const auto value = values.find(signal.symbol);
      if (value == values.end()) {
        unvalued.insert(signal.symbol);
        signal.valued = false;
        // NaN spreads through arithmetic, so a gain used without its value shows in the result.
        signal.gain = std::numeric_limits<double>::quiet_NaN();
      } else {
        signal.gain = signal.reciprocal ? 1.0 / value->second : value->second;
      }
    }
    graph.branches.push_back(signal);
  }
  // Values that no branch uses are reported without failing the build.
  for (const auto& [name, value] : values) {
    if (!used.contains(name)) result.unknownValues.push_back(name);
  }

  graph.order = EvaluationOrder(graph);
  if (loops.loopsFound > 0 || graph.order.empty()) {
    result.message = "cannot be simulated: it has a delay-free loop";
    result.loopReport = report.lines;
    return result;
  }
  // The set lists each symbol once and in ascending order, however many branches use it.
  result.unvalued.assign(unvalued.begin(), unvalued.end());
  result.ok = true;
  return result;
}

// Empty when nothing is missing; for K and R the message ends in "a value for K R".
std::string MissingValues(const SignalGraphResult& result) {
  if (result.unvalued.empty()) return {};
  std::string message = "cannot be simulated without a value for";
  for (const std::string& name : result.unvalued) message += " " + name;
  return message;
}

}  // namespace korvel
