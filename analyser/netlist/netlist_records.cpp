#include "analyser/netlist/netlist_records.h"

#include <optional>

#include "analyser/netlist/netlist_tokens.h"

namespace korvel {
namespace {

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

BranchKind KindOf(const std::string& name) {
  switch (UpperCase(name[0])) {
    case 'I': return BranchKind::kInput;
    case 'O': return BranchKind::kOutput;
    case 'D': return BranchKind::kDelay;
    default: return BranchKind::kTransmittance;
  }
}

std::string LineError(std::size_t lineNumber, const std::string& reason) {
  return "Line " + std::to_string(lineNumber) + ": " + reason;
}

// A node field: a missing one counts as 0 (no node); text that is no whole number, or a
// number the graph cannot hold, is refused rather than silently taken for no node.
std::optional<std::string> CheckNode(const IntegerField& field, std::string_view token) {
  if (field.status == NumberStatus::kUnreadable && !token.empty()) {
    return "node number " + std::string(token) + " is not a whole number";
  }
  if (field.status == NumberStatus::kOutOfRange) {
    return "node number " + std::string(token) + " outside -32768 to 32767";
  }
  if (field.value < 0) return "negative node number " + std::string(token);
  return std::nullopt;
}

}  // namespace

RecordsResult ParseRecords(const std::vector<std::string>& lines, BranchTable& table) {
  table.count = 0;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    const std::size_t lineNumber = index + 1;
    std::size_t position = 0;
    const std::optional<std::string_view> nameToken = NextToken(line, position);
    if (!nameToken) continue;
    const std::string_view fromToken = NextToken(line, position).value_or("");
    const std::string_view toToken = NextToken(line, position).value_or("");
    const std::string_view coefficientToken = NextToken(line, position).value_or("");

    Branch branch;
    branch.name = std::string(nameToken->substr(0, kMaxNameLength));
    branch.kind = KindOf(branch.name);
    const IntegerField from = ParseInteger(fromToken);
    const IntegerField to = ParseInteger(toToken);
    const RealField coefficient = ParseReal(coefficientToken);
    branch.fromNode = from.value;
    branch.toNode = to.value;
    branch.coefficient = coefficient.value;

    // Markers use their first node only; the rest of their line is ignored.
    std::optional<std::string> fault = CheckNode(from, fromToken);
    if (!fault && !IsMarker(branch)) {
      fault = CheckNode(to, toToken);
      if (!fault && coefficient.status == NumberStatus::kOutOfRange) {
        fault = "coefficient " + std::string(coefficientToken) + " outside the range of reals";
      }
      if (!fault && branch.fromNode != 0 && branch.toNode == 0) {
        fault = "branch from node " + std::to_string(branch.fromNode) + " enters no node";
      }
      // Every D in a term is taken for a delay, so a symbol may not carry one.
      if (!fault && branch.kind == BranchKind::kTransmittance && branch.coefficient == 0.0 &&
          branch.name.find_first_of("Dd", 1) != std::string::npos) {
        fault = "symbol " + branch.name + " contains the letter D";
      }
    }
    if (fault) return {false, LineError(lineNumber, *fault)};
    if (static_cast<int>(table.entries.size()) <= table.count + 1) table.entries.emplace_back();
    table.entries[++table.count] = branch;
  }
  return {};
}

}  // namespace korvel
