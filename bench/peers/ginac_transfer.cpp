// H(z) of a netlist with GiNaC: cofactor and determinant of the node matrix I - T, by the
// determinant method named on the command line.
//
//   ginac_transfer METHOD FILE [NAME=VALUE ...]
//
// METHOD is automatic, gauss, divfree, laplace or bareiss. Prints the numerator and the
// denominator, expanded and collected in Q = z^-1; with NAME=VALUE pairs (Q included) also
// "H = <value>" at that point. Numeric coefficients are taken as exact rationals.
#include <ginac/ginac.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Branch {
  int fromNode;
  int toNode;
  GiNaC::ex value;
};

struct Netlist {
  std::vector<Branch> branches;
  int inputNode = 0;
  int outputNode = 0;
};

// One GiNaC symbol per name, so that the netlist and the point name the same ones.
class SymbolTable {
 public:
  const GiNaC::symbol& Named(const std::string& name) {
    auto found = symbols.find(name);
    if (found == symbols.end()) found = symbols.emplace(name, GiNaC::symbol(name)).first;
    return found->second;
  }

 private:
  std::map<std::string, GiNaC::symbol> symbols;
};

// Blank-separated fields; a '*' that starts a field ends them, one right after a field only
// separates.
std::vector<std::string> Fields(const std::string& line) {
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

int Integer(const std::string& text) {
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

// The exact rational that the decimal text names.
GiNaC::numeric Real(const std::string& text) {
  static const std::regex real("([+-]?)([0-9]+)(?:\\.([0-9]*))?(?:[Ee]([+-]?[0-9]+))?");
  std::smatch parts;
  if (!std::regex_match(text, parts, real)) return 0;
  const std::string fraction = parts[3].str();
  GiNaC::numeric value(("0" + parts[2].str() + fraction).c_str());
  int exponent = parts[4].matched ? std::stoi(parts[4].str()) : 0;
  exponent -= static_cast<int>(fraction.size());
  value *= GiNaC::pow(GiNaC::numeric(10), GiNaC::numeric(exponent));
  return parts[1].str() == "-" ? -value : value;
}

std::optional<Netlist> ReadNetlist(const std::string& path, SymbolTable& symbols) {
  const GiNaC::symbol& q = symbols.Named("Q");
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream buffer;
  buffer << file.rdbuf();
  std::string data = buffer.str();
  data = data.substr(0, data.find('\x1a'));
  Netlist netlist;
  std::size_t start = 0;
  // Every line, as korvel reads them: CR LF, CR or LF ends one.
  while (start <= data.size()) {
    std::size_t end = data.find_first_of("\r\n", start);
    if (end == std::string::npos) end = data.size();
    const std::vector<std::string> fields = Fields(data.substr(start, std::min<std::size_t>(end - start, 255)));
    start = end + 1;
    if (end < data.size() && data[end] == '\r' && start < data.size() && data[start] == '\n') ++start;
    if (fields.empty()) continue;
    std::string name = fields[0];
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int fromNode = fields.size() > 1 ? Integer(fields[1]) : 0;
    const int toNode = fields.size() > 2 ? Integer(fields[2]) : 0;
    const GiNaC::numeric coefficient = fields.size() > 3 ? Real(fields[3]) : GiNaC::numeric(0);
    if (name[0] == 'I') {
      netlist.inputNode = fromNode;
    } else if (name[0] == 'O') {
      netlist.outputNode = fromNode;
    } else if (fromNode > 0 && toNode > 0) {
      GiNaC::ex value;
      if (!coefficient.is_zero()) {
        value = coefficient;
      } else if (name[0] == 'D') {
        value = q;
      } else if (name[0] == '!') {
        value = 1 / symbols.Named(name.substr(1));
      } else {
        value = symbols.Named(name);
      }
      netlist.branches.push_back({fromNode, toNode, value});
    }
  }
  return netlist;
}

std::optional<unsigned> MethodNamed(const std::string& name) {
  static const std::map<std::string, unsigned> methods = {
      {"automatic", GiNaC::determinant_algo::automatic},
      {"gauss", GiNaC::determinant_algo::gauss},
      {"divfree", GiNaC::determinant_algo::divfree},
      {"laplace", GiNaC::determinant_algo::laplace},
      {"bareiss", GiNaC::determinant_algo::bareiss}};
  const auto found = methods.find(name);
  if (found == methods.end()) return std::nullopt;
  return found->second;
}

// The matrix in the order the nodes first appear, without the row and column of the given
// node indices when they are not -1.
GiNaC::matrix NodeMatrix(const Netlist& netlist, const std::map<int, unsigned>& index,
                         int skipRow, int skipColumn) {
  const unsigned size = static_cast<unsigned>(index.size()) - (skipRow >= 0 ? 1 : 0);
  GiNaC::matrix matrix(size, size);
  const auto shift = [](int i, int skip) { return skip >= 0 && i > skip ? i - 1 : i; };
  std::vector<std::vector<GiNaC::ex>> full(index.size(), std::vector<GiNaC::ex>(index.size(), 0));
  for (unsigned i = 0; i < index.size(); ++i) full[i][i] = 1;
  for (const Branch& branch : netlist.branches) {
    full[index.at(branch.toNode)][index.at(branch.fromNode)] -= branch.value;
  }
  for (int row = 0; row < static_cast<int>(index.size()); ++row) {
    if (row == skipRow) continue;
    for (int column = 0; column < static_cast<int>(index.size()); ++column) {
      if (column == skipColumn) continue;
      matrix(shift(row, skipRow), shift(column, skipColumn)) = full[row][column];
    }
  }
  return matrix;
}

int Transfer(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: ginac_transfer automatic|gauss|divfree|laplace|bareiss FILE [NAME=VALUE ...]\n");
    return 2;
  }
  const std::optional<unsigned> method = MethodNamed(argv[1]);
  if (!method) {
    std::fprintf(stderr, "ginac_transfer: unknown method %s\n", argv[1]);
    return 2;
  }
  SymbolTable symbols;
  const GiNaC::symbol& q = symbols.Named("Q");
  const std::optional<Netlist> netlist = ReadNetlist(argv[2], symbols);
  if (!netlist) {
    std::fprintf(stderr, "ginac_transfer: cannot read %s\n", argv[2]);
    return 1;
  }
  std::map<int, unsigned> index;
  std::vector<int> order;
  const auto add = [&](int node) {
    if (node > 0 && index.emplace(node, static_cast<unsigned>(index.size())).second) order.push_back(node);
  };
  for (const Branch& branch : netlist->branches) {
    add(branch.fromNode);
    add(branch.toNode);
  }
  add(netlist->inputNode);
  add(netlist->outputNode);

  const GiNaC::ex denominator =
      GiNaC::collect(GiNaC::expand(NodeMatrix(*netlist, index, -1, -1).determinant(*method)), q);
  GiNaC::ex numerator = denominator;
  if (netlist->inputNode > 0 && netlist->outputNode > 0) {
    const int row = static_cast<int>(index.at(netlist->inputNode));
    const int column = static_cast<int>(index.at(netlist->outputNode));
    const GiNaC::ex minor = NodeMatrix(*netlist, index, row, column).determinant(*method);
    numerator = GiNaC::collect(GiNaC::expand((row + column) % 2 == 0 ? minor : -minor), q);
  }
  std::cout << numerator << '\n' << denominator << '\n';

  if (argc > 3) {
    GiNaC::exmap point;
    for (int i = 3; i < argc; ++i) {
      const std::string pair = argv[i];
      const std::size_t equals = pair.find('=');
      point[symbols.Named(pair.substr(0, equals))] = Real(pair.substr(equals + 1));
    }
    const GiNaC::ex value = (numerator.subs(point) / denominator.subs(point)).evalf();
    if (!GiNaC::is_a<GiNaC::numeric>(value)) {
      std::cerr << "ginac_transfer: the point leaves symbols open: " << value << '\n';
      return 1;
    }
    std::cout.precision(17);
    std::cout << "H = " << GiNaC::ex_to<GiNaC::numeric>(value).to_double() << '\n';
  }
  return 0;
}

}  // namespace

// A method that runs out of memory (divfree on long numeric cascades) says so and fails.
int main(int argc, char** argv) {
  try {
    return Transfer(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "ginac_transfer: out of memory\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ginac_transfer: %s\n", error.what());
  }
  return 1;
}
