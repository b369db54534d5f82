#pragma once
// What one tracing pass over the grid shares: the width counter of the record names, whether
// this pass writes, whether it created a node, and the lines written so far.
#include <string>
#include <vector>

namespace pellan {

inline constexpr int kStartNameWidth = 3;

struct NetlistPass {
  int nameWidth = kStartNameWidth;  // the name field of every record is one wider
  int writePass = 0;
  int newNodeInPass = 0;
  std::vector<std::string> lines;   // the netlist section, filled in the write pass
  // Problems the user must hear about; counted in the write pass only.
  int endlessPaths = 0;
  int blankMultipliers = 0;
};

}  // namespace pellan
