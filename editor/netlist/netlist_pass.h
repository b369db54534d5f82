#pragma once
// What one tracing pass over the grid shares: the width counter of the record names, whether
// this pass writes, whether it created a node, and the lines written so far.
#include <set>
#include <string>
#include <vector>

namespace pellan {

inline constexpr int kStartNameWidth = 3;

// The kinds of "* Warning!" line a save can write; the user hears of each kind once.
enum class GraphWarning {
  kNoInput,
  kMultipleInputs,
  kNoOutput,
  kMultipleOutputs,
  kNodeZero,
  kLoop,
  kBlankMultiplier,
  kEndlessPath,
  kOffGrid,
};
using GraphWarnings = std::set<GraphWarning>;

struct NetlistPass {
  int nameWidth = kStartNameWidth;  // the name field of every record is one wider
  int writePass = 0;
  int newNodeInPass = 0;
  std::vector<std::string> lines;   // the netlist section, filled in the write pass
  GraphWarnings warnings;           // of the lines written, so the write pass only
};

}  // namespace pellan
