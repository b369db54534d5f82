/*
 * Builds the lines of the netlist section as text. A record function assembles a picture string,
 * name field first and node columns after it, and FormatUsing fills in the values; the warnings
 * are plain concatenation. Nothing is stored here, so two records line up only when both are given
 * the same nameWidth.
 */
#include "editor/netlist/netlist_records.h"

#include <vector>

#include "editor/runtime/formatted.h"

namespace pellan {
namespace {

constexpr std::string_view kNodes = "###  ###";

// A negative count would turn into a huge string size, so it gives no blanks instead: nameWidth 1
// makes OutputRecord ask for -1 and leaves a field of three characters.
std::string Blanks(int count) { return std::string(count > 0 ? count : 0, ' '); }

std::string Nodes(std::string_view head, int fromNode, int toNode) {
  return FormatUsing(std::string(head) + std::string(kNodes),
                     {static_cast<double>(fromNode), static_cast<double>(toNode)});
}

}  // namespace

std::string InputRecord(int nameWidth, int node) {
  return Nodes("IN" + Blanks(nameWidth - 1), node, 0);
}

// With nameWidth 3, OUT and one blank make four characters, just as D and three blanks do.
std::string OutputRecord(int nameWidth, int node) {
  return Nodes("OUT" + Blanks(nameWidth - 2), node, 0);
}

std::string DelayRecord(int nameWidth, int fromNode, int toNode) {
  return Nodes("D" + Blanks(nameWidth), fromNode, toNode);
}

std::string NumericRecord(int nameWidth, int fromNode, int toNode, double value) {
  return FormatUsing("M" + Blanks(nameWidth) + std::string(kNodes) + "   +#.########^^^^",
                     {static_cast<double>(fromNode), static_cast<double>(toNode), value});
}

// Both backslashes count towards the field width, hence nameWidth - 1 blanks between them.
std::string SymbolicRecord(int nameWidth, std::string_view name, int fromNode, int toNode) {
  return FormatUsing("\\" + Blanks(nameWidth - 1) + "\\" + std::string(kNodes),
                     {std::string(name), static_cast<double>(fromNode),
                      static_cast<double>(toNode)});
}

std::string EndlessPathWarning(int fromNode) {
  return "* Warning! Line path from node " + std::to_string(fromNode) +
         " runs in a circle and reaches no node.";
}

std::string OffGridWarning(char letter, int fromNode) {
  const char* element = letter == 'J' ? "Bypass line"
                        : letter == 'D' ? "Delay"
                        : letter == 'M' ? "Multiplier"
                                        : "Line";
  return "* Warning! " + std::string(element) + " from node " + std::to_string(fromNode) +
         " leads off the grid, left out.";
}

std::string BlankMultiplierWarning(int fromNode, int toNode) {
  return "* Warning! Multiplier without coefficient from node " + std::to_string(fromNode) +
         " to node " + std::to_string(toNode) + " left out.";
}

}  // namespace pellan
