// The netlist as the C++ peers read it: every line of the file, as korvel reads them, each
// record with two nodes a branch, the markers' nodes, and the nodes indexed in the order they
// first appear. Each peer turns the branch values into its own algebra.
#pragma once

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace peers {

// A decimal number: sign * digits * 10^exponent, exactly as written.
struct Decimal {
  bool negative = false;
  std::string digits = "0";
  int exponent = 0;

  bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

struct Branch {
  enum class Kind { kNumber, kDelay, kSymbol, kInverseSymbol };
  int fromNode = 0;
  int toNode = 0;
  Kind kind = Kind::kNumber;
  Decimal number;      // kNumber
  std::string symbol;  // kSymbol and kInverseSymbol, without the '!'
};

struct Netlist {
  std::vector<Branch> branches;
  int inputNode = 0;
  int outputNode = 0;
};

// Blank-separated fields; a '*' that starts a field ends them, one right after a field only
// separates.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t position = 0;
  while (true) {
    while (position < line.size() && line[position] == ' ') ++position;
    if (position >= line.size() || line[position] == '*') break;
    const std::size_t end = line.find_first_of(" *", position);
    fields.push_back(line.substr(position, end == std::string::npos ? std::string::npos : end - position));
    if (end == std::string::npos) break;
    position = end;
    if (line[position] == '*') ++position;
  }
  return fields;
}

inline int Integer(const std::string& text) {
  static const std::regex decimal("[+-]?[0-9]+");
  static const std::regex hexadecimal("[+-]?\\$[0-9A-Fa-f]+");
  long value = 0;
  if (std::regex_match(text, decimal)) {
    value = std::stol(text);
  } else if (std::regex_match(text, hexadecimal)) {
    const std::size_t dollar = text.find('$');
    value = std::stol(text.substr(dollar + 1), nullptr, 16);
    if (text[0] == '-') value = -value;
  }
  return value >= -32768 && value <= 32767 ? static_cast<int>(value) : 0;
}

// The number the text names; zero when it names none.
inline Decimal DecimalOf(const std::string& text) {
  static const std::regex real("([+-]?)([0-9]+)(?:\\.([0-9]*))?(?:[Ee]([+-]?[0-9]+))?");
  std::smatch parts;
  if (!std::regex_match(text, parts, real)) return {};
  const std::string fraction = parts[3].str();
  Decimal value;
  value.negative = parts[1].str() == "-";
  value.digits = parts[2].str() + fraction;
  value.exponent = (parts[4].matched ? std::stoi(parts[4].str()) : 0) - static_cast<int>(fraction.size());
  return value;
}

inline std::optional<Netlist> ReadNetlist(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream buffer;
  buffer << file.rdbuf();
  std::string data = buffer.str();
  data = data.substr(0, data.find('\x1a'));
  Netlist netlist;
  std::size_t start = 0;
  // Every line: CR LF, CR or LF ends one.
  while (start <= data.size()) {
    std::size_t end = data.find_first_of("\r\n", start);
    if (end == std::string::npos) end = data.size();
    const std::vector<std::string> fields = Fields(data.substr(start, std::min<std::size_t>(end - start, 255)));
    start = end + 1;
    if (end < data.size() && data[end] == '\r' && start < data.size() && data[start] == '\n') ++start;
    if (fields.empty()) continue;
    std::string name = fields[0];
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Branch branch;
    branch.fromNode = fields.size() > 1 ? Integer(fields[1]) : 0;
    branch.toNode = fields.size() > 2 ? Integer(fields[2]) : 0;
    branch.number = fields.size() > 3 ? DecimalOf(fields[3]) : Decimal{};
    if (name[0] == 'I') {
      netlist.inputNode = branch.fromNode;
    } else if (name[0] == 'O') {
      netlist.outputNode = branch.fromNode;
    } else if (branch.fromNode > 0 && branch.toNode > 0) {
      if (!branch.number.IsZero()) {
        branch.kind = Branch::Kind::kNumber;
      } else if (name[0] == 'D') {
        branch.kind = Branch::Kind::kDelay;
      } else if (name[0] == '!') {
        branch.kind = Branch::Kind::kInverseSymbol;
        branch.symbol = name.substr(1);
      } else {
        branch.kind = Branch::Kind::kSymbol;
        branch.symbol = name;
      }
      netlist.branches.push_back(branch);
    }
  }
  return netlist;
}

// Each node's row and column in the node matrix: in the order the nodes first appear in the
// branches, then the input and the output marker's.
inline std::map<int, unsigned> NodeIndex(const Netlist& netlist) {
  std::map<int, unsigned> index;
  const auto add = [&](int node) {
    if (node > 0) index.emplace(node, static_cast<unsigned>(index.size()));
  };
  for (const Branch& branch : netlist.branches) {
    add(branch.fromNode);
    add(branch.toNode);
  }
  add(netlist.inputNode);
  add(netlist.outputNode);
  return index;
}

}  // namespace peers
