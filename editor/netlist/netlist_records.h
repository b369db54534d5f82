#pragma once
// The lines of the netlist section: the records the analyser reads and the warning comments.
// Every record's name field is nameWidth + 1 characters, so the node columns line up.
#include <string>
#include <string_view>

namespace pellan {

std::string InputRecord(int nameWidth, int node);
std::string OutputRecord(int nameWidth, int node);
std::string DelayRecord(int nameWidth, int fromNode, int toNode);
// Also the plain connection, with value 1.
std::string NumericRecord(int nameWidth, int fromNode, int toNode, double value);
std::string SymbolicRecord(int nameWidth, std::string_view name, int fromNode, int toNode);

inline constexpr std::string_view kNoInputWarning = "* Warning! Input Node not defined.";
inline constexpr std::string_view kMultipleInputsWarning = "* Warning! Multiple Input Nodes defined.";
inline constexpr std::string_view kNoOutputWarning = "* Warning! Output Node not defined.";
inline constexpr std::string_view kMultipleOutputsWarning =
    "* Warning! Multiple Output Nodes defined.";
inline constexpr std::string_view kLoopWarning = "* Warning! Loop encountered.";
inline constexpr std::string_view kNodeZeroWarning =
    "* Warning! Node 0 takes no part in the analysis.";

// A line path that runs in a circle and never reaches a node: no record can be written.
std::string EndlessPathWarning(int fromNode);
// A multiplier without coefficient text: it carries no signal and gets no record.
std::string BlankMultiplierWarning(int fromNode, int toNode);
// The element `letter` (A, J, D or M) leaving node `fromNode` ends outside the grid.
std::string OffGridWarning(char letter, int fromNode);

}  // namespace pellan
