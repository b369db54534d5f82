#include "analyser/output/python_writer.h"

#include <algorithm>
#include <map>
#include <set>

#include "analyser/output/shortest_number.h"

namespace korvel {
namespace {

bool IdentifierCharacter(char c, bool first) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (!first && c >= '0' && c <= '9');
}

// A Python identifier for every name: the name itself where it is one, else the name with
// every other character as "_", made unique; never the names the script uses itself.
std::map<std::string, std::string> Identifiers(const std::vector<std::string>& names) {
  std::set<std::string> taken = {"z", "H", "sympy"};
  std::map<std::string, std::string> identifiers;
  for (const std::string& name : names) {
    std::string identifier;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(name[i]);
      // A UTF-8 sequence becomes one "_".
      if (c >= 0x80 && (c & 0xC0) == 0x80) continue;
      identifier += IdentifierCharacter(name[i], identifier.empty()) ? name[i] : '_';
    }
    if (identifier.empty() || (identifier[0] >= '0' && identifier[0] <= '9')) {
      identifier.insert(0, "_");
    }
    const std::string base = identifier;
    for (int n = 1; taken.count(identifier) != 0; ++n) identifier = base + "_" + std::to_string(n);
    taken.insert(identifier);
    identifiers[name] = identifier;
  }
  return identifiers;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string Product(const Monomial& m, const std::map<std::string, std::string>& ids) {
  std::vector<std::string> parts;
  for (const SymbolPower& symbol : m.symbols) {
    const std::string& id = ids.at(symbol.name);
    parts.push_back(symbol.exponent == 1 ? id : id + "**(" + std::to_string(symbol.exponent) + ")");
  }
  if (m.delays > 0) parts.push_back("z**(-" + std::to_string(m.delays) + ")");
  if (m.factor != 1.0 || parts.empty()) {
    const std::string number = ShortestNumber(m.factor);
    parts.insert(parts.begin(), m.factor < 0 ? "(" + number + ")" : number);
  }
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "*") + part;
  return out;
}

std::string Sum(std::vector<Monomial> terms, const std::map<std::string, std::string>& ids) {
  if (terms.empty()) return "0";
  std::stable_sort(terms.begin(), terms.end(),
                   [](const Monomial& x, const Monomial& y) { return x.delays < y.delays; });
  std::string out;
  for (const Monomial& m : terms) out += (out.empty() ? "" : " + ") + Product(m, ids);
  return out;
}

}  // namespace

std::string PythonDeclarations(const std::vector<std::string>& names) {
  const std::map<std::string, std::string> ids = Identifiers(names);
  std::string script = "import sympy\nz = sympy.Symbol('z')\n";
  for (const std::string& name : names) {
    script += ids.at(name) + " = sympy.Symbol(" + Quoted(name) + ")\n";
  }
  return script;
}

std::string PythonExpression(const TransferFunction& function,
                             const std::vector<std::string>& names) {
  const std::map<std::string, std::string> ids = Identifiers(names);
  return "(" + Product(function.numeratorFactor, ids) + ")*(" + Sum(function.numerator, ids) +
         ")/((" + Product(function.denominatorFactor, ids) + ")*(" +
         Sum(function.denominator, ids) + "))";
}

std::string PythonScript(const TransferFunction& function) {
  const std::vector<std::string> names = SymbolNames(function);
  return PythonDeclarations(names) + "H = " + PythonExpression(function, names) + "\n";
}

}  // namespace korvel
