/*
 * Works out a netlist's graph and rewrites its lines to move the input or output marker. ReadShape
 * parses the records, then walks the branches from the input to find what it reaches, and picks a
 * free node number. WithInputInto takes such a number as its source. Both rewriting functions go
 * through WithMarker and return changed copies, leaving the caller's lines as they were.
 */
#include "analyser/nodes/node_netlists.h"

#include <algorithm>
#include <map>
#include <optional>

#include "analyser/netlist/branch.h"
#include "analyser/netlist/netlist_file.h"
#include "analyser/netlist/netlist_records.h"
#include "analyser/netlist/netlist_tokens.h"

namespace korvel {
namespace {

constexpr int kLargestNode = 32767;

// The index of the last record line of the marker kind (I or O, either case); -1 when none.
int LastMarkerLine(const std::vector<std::string>& lines, char kind) {
  // Searches from the end because the last marker counts, as in ReadShape, where later table
  // entries overwrite earlier ones. Only the name's first letter is compared, and kind must be a
  // capital.
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    std::size_t position = 0;
    const std::optional<std::string_view> name = NextToken(lines[i], position);
    if (name && (name->front() == kind || name->front() == kind - 'A' + 'a')) return i;
  }
  return -1;
}

std::vector<std::string> WithMarker(std::vector<std::string> lines, char kind, int node) {
  const std::string record = (kind == 'I' ? "IN " : "OUT ") + std::to_string(node) + " 0";
  const int line = LastMarkerLine(lines, kind);
  if (line < 0) {
    lines.push_back(record);
  } else {
    lines[line] = record;
  }
  return lines;
}

}  // namespace

NetlistShape ReadShape(const std::vector<std::string>& lines) {
  NetlistShape shape;
  std::vector<std::string> cut(lines);
  for (std::string& line : cut) line.resize(std::min(line.size(), kMaxLineLength));
  BranchTable table;
  if (!ParseRecords(cut, table).ok) return shape;
  std::set<int> nodes;
  std::map<int, std::vector<int>> leaving;
  for (int i = 1; i <= table.count; ++i) {
    const Branch& branch = table.entries[i];
    // Entries with fromNode 0 are passed over, so 0 can stand for "none" in input, output and
    // unusedNode.
    if (branch.fromNode == 0) continue;
    nodes.insert(branch.fromNode);
    if (branch.kind == BranchKind::kInput) shape.input = branch.fromNode;
    if (branch.kind == BranchKind::kOutput) shape.output = branch.fromNode;
    // A marker names one node and leads nowhere, so it adds no edge to the walk.
    if (IsMarker(branch)) continue;
    nodes.insert(branch.toNode);
    leaving[branch.fromNode].push_back(branch.toNode);
  }
  shape.ok = true;
  shape.nodes.assign(nodes.begin(), nodes.end());
  std::vector<int> waiting;
  if (shape.input != 0) waiting.push_back(shape.input);
  while (!waiting.empty()) {
    const int node = waiting.back();
    waiting.pop_back();
    // A node already reached is dropped here, which ends the walk on feedback loops.
    if (!shape.reached.insert(node).second) continue;
    for (const int to : leaving[node]) waiting.push_back(to);
  }
  const int largest = shape.nodes.empty() ? 0 : shape.nodes.back();
  if (largest < kLargestNode) {
    shape.unusedNode = largest + 1;
  } else {
    // The largest number is taken, so the lowest gap is used: nodes 1, 2 and 32767 give 3. With no
    // gap the result stays 0.
    for (int node = 1; node < kLargestNode && shape.unusedNode == 0; ++node) {
      if (!nodes.contains(node)) shape.unusedNode = node;
    }
  }
  return shape;
}

std::vector<std::string> WithOutputAt(const std::vector<std::string>& lines, int node) {
  return WithMarker(lines, 'O', node);
}

std::vector<std::string> WithInputInto(const std::vector<std::string>& lines, int node,
                                       int source) {
  std::vector<std::string> moved = WithMarker(lines, 'I', source);
  // With source 8 and node 3 the marker becomes "IN 8 0" and this adds "M 8 3 1", a branch of gain
  // 1.
  moved.push_back("M " + std::to_string(source) + " " + std::to_string(node) + " 1");
  return moved;
}

}  // namespace korvel
