// H(z) of a netlist with GiNaC: cofactor and determinant of the node matrix I - T, by the
// determinant method named on the command line.
//
//   ginac_transfer METHOD FILE [NAME=VALUE ...]
//   ginac_transfer --version
//
// METHOD is automatic, gauss, divfree, laplace or bareiss. Prints the numerator and the
// denominator, expanded and collected in Q = z^-1; with NAME=VALUE pairs (Q included) also
// "H = <value>" at that point. Numeric coefficients are taken as exact rationals.
#include <ginac/ginac.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "peer_netlist.h"

namespace {

// One GiNaC symbol per name, so that the netlist and the point name the same ones.
class SymbolTable {
 public:
  // GiNaC tells symbols apart by identity, not by name, so a second GiNaC::symbol("A1") would be a
  // different unknown. The reference stays valid while more names are added, since map entries
  // don't move; the callers hold Q that way.
  const GiNaC::symbol& Named(const std::string& name) {
    auto found = symbols.find(name);
    if (found == symbols.end()) found = symbols.emplace(name, GiNaC::symbol(name)).first;
    return found->second;
  }

 private:
  std::map<std::string, GiNaC::symbol> symbols;
};

GiNaC::numeric Rational(const peers::Decimal& decimal) {
  GiNaC::numeric value(("0" + decimal.digits).c_str());
  value *= GiNaC::pow(GiNaC::numeric(10), GiNaC::numeric(decimal.exponent));
  return decimal.negative ? -value : value;
}

GiNaC::ex BranchValue(const peers::Branch& branch, SymbolTable& symbols) {
  switch (branch.kind) {
    case peers::Branch::Kind::kNumber:
      return Rational(branch.number);
    case peers::Branch::Kind::kDelay:
      return symbols.Named("Q");
    case peers::Branch::Kind::kInverseSymbol:
      return 1 / symbols.Named(branch.symbol);
    case peers::Branch::Kind::kSymbol:
      break;
  }
  return symbols.Named(branch.symbol);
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
GiNaC::matrix NodeMatrix(const peers::Netlist& netlist, const std::map<int, unsigned>& index,
                         int skipRow, int skipColumn, SymbolTable& symbols) {
  const unsigned size = static_cast<unsigned>(index.size()) - (skipRow >= 0 ? 1 : 0);
  GiNaC::matrix matrix(size, size);
  const auto shift = [](int i, int skip) { return skip >= 0 && i > skip ? i - 1 : i; };
  std::vector<std::vector<GiNaC::ex>> full(index.size(), std::vector<GiNaC::ex>(index.size(), 0));
  for (unsigned i = 0; i < index.size(); ++i) full[i][i] = 1;
  for (const peers::Branch& branch : netlist.branches) {
    full[index.at(branch.toNode)][index.at(branch.fromNode)] -= BranchValue(branch, symbols);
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
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("GiNaC %d.%d.%d\n", GINACLIB_MAJOR_VERSION, GINACLIB_MINOR_VERSION, GINACLIB_MICRO_VERSION);
    return 0;
  }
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
  const std::optional<peers::Netlist> netlist = peers::ReadNetlist(argv[2]);
  if (!netlist) {
    std::fprintf(stderr, "ginac_transfer: cannot read %s\n", argv[2]);
    return 1;
  }
  const std::map<int, unsigned> index = peers::NodeIndex(*netlist);

  const GiNaC::ex denominator =
      GiNaC::collect(GiNaC::expand(NodeMatrix(*netlist, index, -1, -1, symbols).determinant(*method)), q);
  GiNaC::ex numerator = denominator;
  if (netlist->inputNode > 0 && netlist->outputNode > 0) {
    const int row = static_cast<int>(index.at(netlist->inputNode));
    const int column = static_cast<int>(index.at(netlist->outputNode));
    const GiNaC::ex minor = NodeMatrix(*netlist, index, row, column, symbols).determinant(*method);
    numerator = GiNaC::collect(GiNaC::expand((row + column) % 2 == 0 ? minor : -minor), q);
  }
  std::cout << numerator << '\n' << denominator << '\n';

  if (argc > 3) {
    GiNaC::exmap point;
    for (int i = 3; i < argc; ++i) {
      const std::string pair = argv[i];
      const std::size_t equals = pair.find('=');
      point[symbols.Named(pair.substr(0, equals))] = Rational(peers::DecimalOf(pair.substr(equals + 1)));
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
