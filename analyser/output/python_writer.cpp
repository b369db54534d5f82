/*
 * Builds Python source text from a transfer function. The SymPy side maps symbol names to
 * identifiers, then renders monomials through Product and polynomials through Sum into one
 * quotient. Declarations and expression each compute that mapping afresh, so both must get the
 * same names in the same order to agree. The scipy side needs no symbols: it prints the
 * coefficients, the roots and the sections derived from them, or a script that stops with the
 * reason.
 */
#include "analyser/output/python_writer.h"

#include <algorithm>
#include <map>
#include <set>

#include "analyser/output/shortest_number.h"
#include "common/second_order_sections.h"

namespace korvel {
namespace {

bool IdentifierCharacter(char c, bool first) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (!first && c >= '0' && c <= '9');
}

// A Python identifier for every name: the name itself where it is one, else the name with
// every other character as "_", made unique; never the names the script uses itself.
std::map<std::string, std::string> Identifiers(const std::vector<std::string>& names) {
  // Seeding the set makes a symbol called "z" come out as "z_1", so it cannot overwrite the delay
  // variable.
  std::set<std::string> taken = {"z", "H", "sympy"};
  std::map<std::string, std::string> identifiers;
  for (const std::string& name : names) {
    std::string identifier;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(name[i]);
      // A UTF-8 sequence becomes one "_".
      if (c >= 0x80 && (c & 0xC0) == 0x80) continue;
      // Whether a digit is allowed depends on the identifier built so far: "A2" stays as it is,
      // but "2A" becomes "_A".
      identifier += IdentifierCharacter(name[i], identifier.empty()) ? name[i] : '_';
    }
    if (identifier.empty() || (identifier[0] >= '0' && identifier[0] <= '9')) {
      identifier.insert(0, "_");
    }
    const std::string base = identifier;
    // The number goes on the base each time: "a+b", "a-b" and "a*b" give "a_b", "a_b_1" and
    // "a_b_2". Which name gets which suffix therefore depends on their order in the list.
    for (int n = 1; taken.count(identifier) != 0; ++n) identifier = base + "_" + std::to_string(n);
    taken.insert(identifier);
    identifiers[name] = identifier;
  }
  return identifiers;
}

// Makes a single-quoted Python literal. Backslashes and quotes get a backslash, and a newline is
// spelt out because a raw one would break the literal.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string Product(const Monomial& m, const std::map<std::string, std::string>& ids) {
  std::vector<std::string> parts;
  for (const SymbolPower& symbol : m.symbols) {
    // Throws std::out_of_range for a symbol missing from the map, so the caller's names must cover
    // the whole function.
    const std::string& id = ids.at(symbol.name);
    parts.push_back(symbol.exponent == 1 ? id : id + "**(" + std::to_string(symbol.exponent) + ")");
  }
  if (m.delays > 0) parts.push_back("z**(-" + std::to_string(m.delays) + ")");
  // A factor of 1 is left out unless nothing else would remain. A negative one gets parentheses
  // because Sum joins with " + ": factor -0.5, A1 and two delays give "(-0.5)*A1*z**(-2)".
  if (m.factor != 1.0 || parts.empty()) {
    const std::string number = ShortestNumber(m.factor);
    parts.insert(parts.begin(), m.factor < 0 ? "(" + number + ")" : number);
  }
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "*") + part;
  return out;
}

std::string Sum(std::vector<Monomial> terms, const std::map<std::string, std::string>& ids) {
  // An empty polynomial still has to fill the parentheses around it, hence "0".
  if (terms.empty()) return "0";
  // Lowest delay first; the stable sort keeps terms of equal delay in the order they came in.
  std::stable_sort(terms.begin(), terms.end(),
                   [](const Monomial& x, const Monomial& y) { return x.delays < y.delays; });
  std::string out;
  for (const Monomial& m : terms) out += (out.empty() ? "" : " + ") + Product(m, ids);
  return out;
}

std::string Numbers(const std::vector<double>& values) {
  std::string out;
  for (const double x : values) out += (out.empty() ? "" : ", ") + ShortestNumber(x);
  return "[" + out + "]";
}

std::string ComplexNumbers(const common::Roots& roots) {
  std::string out;
  for (const std::complex<double>& r : roots) {
    out += (out.empty() ? "" : ", ") + ("complex(" + ShortestNumber(r.real()) + ", " +
                                        ShortestNumber(r.imag()) + ")");
  }
  // The explicit dtype matters for an empty list, which numpy would otherwise make an array of
  // floats.
  return "np.array([" + out + "], dtype=complex)";
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

}  // namespace

std::string ScipyScript(const std::string& file, const NumericResults* numeric,
                        const std::vector<std::string>& unvalued) {
  std::string script = "# H(z) for numpy and scipy.signal\nimport numpy as np\nimport scipy.signal\n";
  if (numeric == nullptr || !numeric->problem.empty()) {
    const std::string why = numeric == nullptr ? "no value for " + Joined(unvalued) +
                                                     " (give values with --set or --values)"
                                               : numeric->problem;
    // Python prints a string given to SystemExit on stderr and exits with status 1.
    return script + "raise SystemExit(" + Quoted(file + ": " + why) + ")\n";
  }
  const ScipyForm form = ToScipyForm(numeric->b, numeric->a);
  script += "# b and a in ascending powers of z^-1, a[0] = 1, as lfilter takes them\n"
            "b = np.array(" + Numbers(numeric->b) + ", dtype=float)\n" +
            "a = np.array(" + Numbers(numeric->a) + ", dtype=float)\n" +
            "# the zeros, poles and gain in z, as freqz_zpk takes them\n"
            "z = " + ComplexNumbers(form.zpk.zeros) + "\n" +
            "p = " + ComplexNumbers(form.zpk.poles) + "\n" +
            "k = " + ShortestNumber(form.zpk.gain) + "\n";
  if (!form.problem.empty()) {
    // b, a, z, p and k are already in the script at this point and stay usable; sos is still
    // defined, as None.
    return script + "# no second-order sections: " + form.problem + "\nsos = None\n";
  }
  script +=
      "# second-order sections b0 b1 b2 1 a1 a2, paired and ordered as zpk2sos does, for sosfilt";
  // front() requires b to hold at least one coefficient.
  if (numeric->b.front() == 0) script += "\n# (the delay of b's leading zeros in the last ones)";
  script += "\nsos = np.array([\n";
  for (const common::Section& s : form.sections) script += "    " + Numbers(SosRow(s)) + ",\n";
  return script + "], dtype=float)\n";
}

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
  // The denominator's factor and sum share an outer pair of parentheses; without it, Python would
  // divide by the factor and then multiply by the sum.
  return "(" + Product(function.numeratorFactor, ids) + ")*(" + Sum(function.numerator, ids) +
         ")/((" + Product(function.denominatorFactor, ids) + ")*(" +
         Sum(function.denominator, ids) + "))";
}

std::string PythonScript(const TransferFunction& function) {
  // SymbolNames gathers from both polynomials and both factors, so every lookup in Product
  // succeeds.
  const std::vector<std::string> names = SymbolNames(function);
  return PythonDeclarations(names) + "H = " + PythonExpression(function, names) + "\n";
}

}  // namespace korvel
