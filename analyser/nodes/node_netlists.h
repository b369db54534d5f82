#pragma once
// The netlists whose H(z) is the gain to a node or from a node: the lines of the file with
// the output marker moved to that node, or with a new input node feeding it.
#include <set>
#include <string>
#include <vector>

namespace korvel {

struct NetlistShape {
  bool ok = false;           // false: the records could not be read (the analysis says why)
  std::vector<int> nodes;    // every node number of the records, ascending
  int input = 0;             // the node of the input marker that counts (the last)
  int output = 0;
  std::set<int> reached;     // the nodes a path of branches leads to from the input
  int unusedNode = 0;        // a node number that no record uses (0 when none is left)
};

NetlistShape ReadShape(const std::vector<std::string>& lines);

// The lines with the output marker that counts moved to node: their H(z) is X_node / X_in.
std::vector<std::string> WithOutputAt(const std::vector<std::string>& lines, int node);

// The lines with the input moved to the unused node source and a plain branch from there into
// node, whose own incoming branches stay: their H(z) is the gain from a signal added at node to
// the output.
std::vector<std::string> WithInputInto(const std::vector<std::string>& lines, int node,
                                       int source);

}  // namespace korvel
