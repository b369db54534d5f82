#pragma once
// The netlist as a graph to run sample by sample: the records that the analysis reads, with
// the same conventions (a numeric field makes a branch a multiplier, a delay record carries
// its number as a factor, markers name the input and output nodes), every symbol valued.
#include <map>
#include <string>
#include <vector>

namespace korvel {

struct SignalBranch {
  int from = 0;  // node indices, 0 .. node count - 1
  int to = 0;
  double gain = 1.0;        // the record's number, or its symbol's value; 1 for a line or delay
  bool delayed = false;     // a delay record: the source's value one sample earlier
  std::string symbol;       // as korvel prints it; empty for a numeric branch
  bool reciprocal = false;  // the gain is 1 / symbol ("!R" in the record)
  bool valued = true;       // false: a symbol without value, gain NaN
  int record = 0;           // record number in the file, 1 ..
};

struct SignalGraph {
  std::vector<int> fileNodes;          // the file's node number of each index, ascending
  std::vector<SignalBranch> branches;  // in record order
  int input = 0;                       // node indices
  int output = 0;
  // The nodes in an order where every node comes after the nodes it reads without delay.
  std::vector<int> order;
};

struct SignalGraphResult {
  bool ok = false;
  // When not ok: one line; the lines of korvel's delay-free loop report follow in loopReport.
  std::string message;
  std::vector<std::string> loopReport;
  std::vector<std::string> unknownValues;  // values given for symbols the netlist lacks
  std::vector<std::string> unvalued;       // symbols without a value, sorted
  SignalGraph graph;
};

// The graph of the netlist lines with the symbols valued from values (names as korvel prints
// them). Refused: a syntax error, a missing marker, a delay-free loop. Symbols without a value
// are listed in unvalued; MissingValues makes the refusal of a run from them.
SignalGraphResult BuildSignalGraph(const std::vector<std::string>& lines,
                                   const std::map<std::string, double>& values);

// "cannot be simulated without a value for A B"; empty when every symbol has one.
std::string MissingValues(const SignalGraphResult& result);

}  // namespace korvel
