/*
 * Writes a transfer function as one LaTeX equation. LatexEquation puts the common factors in
 * front, unless both are 1, and the fraction of the two polynomials behind them. Both parts go
 * through Product, which writes a term without its sign; the callers place the sign, so that a sum
 * reads "x - y" and not "x + -y". Symbol names take the same path in the equation and in
 * LatexSymbol, so both spell them alike.
 */
#include "analyser/output/latex_writer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "analyser/output/shortest_number.h"

namespace korvel {
namespace {

constexpr std::string_view kDot = "\u2219";

// Plain range tests do not depend on the locale and accept negative char values, which the
// std::isalpha family does not.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Characters of a name that TeX treats specially, in text.
std::string EscapedText(std::string_view text) {
  // One pass over the input, so the backslashes and braces added here are not escaped again. The
  // {} after a command keeps it apart from a letter that follows.
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '#': case '$': case '%': case '&': case '_': case '{': case '}':
        out += '\\';
        out += c;
        break;
      case '\\': out += "\\textbackslash{}"; break;
      case '^': out += "\\textasciicircum{}"; break;
      case '~': out += "\\textasciitilde{}"; break;
      default: out += c;
    }
  }
  return out;
}

// Letters then digits: the letters in italics, the digits as subscript. Anything else as
// text, the joining dot as \cdot.
std::string LatexName(std::string_view name) {
  std::size_t letters = 0;
  while (letters < name.size() && IsAsciiLetter(name[letters])) ++letters;
  const std::string_view index = name.substr(letters);
  const bool simple = letters > 0 && std::all_of(index.begin(), index.end(), IsDigit);
  if (simple) {
    // A1 gives A_{1} and gain12 gives \mathit{gain}_{12}; \mathit sets several letters as one word
    // instead of a product of single letters.
    std::string out = letters == 1 ? std::string(name.substr(0, 1))
                                   : "\\mathit{" + std::string(name.substr(0, letters)) + "}";
    if (!index.empty()) out += "_{" + std::string(index) + "}";
    return out;
  }
  // A name with dots is split and its pieces are written one by one: A1∙B2 gives
  // A_{1}{\cdot}B_{2}. The pieces hold no dot, so the recursion goes no deeper.
  std::string out;
  std::size_t start = 0;
  for (std::size_t dot = name.find(kDot); dot != std::string_view::npos;
       dot = name.find(kDot, start)) {
    out += LatexName(name.substr(start, dot - start)) + "{\\cdot}";
    start = dot + kDot.size();
  }
  if (start > 0) return out + LatexName(name.substr(start));
  return "\\text{" + EscapedText(name) + "}";
}

std::string LatexNumber(double x) {
  std::string text = ShortestNumber(x);
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // The plus sign is dropped and a minus stays: 1e+20 becomes 1 \cdot 10^{20}.
  std::string exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  return text.substr(0, e) + " \\cdot 10^{" + exponent + "}";
}

// The unsigned product: the number when it is not 1 or stands alone, symbols, the power.
std::string Product(const Monomial& m, double magnitude) {
  std::string out;
  const bool bare = m.symbols.empty() && m.delays == 0;
  // A factor of 1 is left out before a symbol or power, but a bare 1 is written, so the result is
  // never empty. Polynomial relies on that to recognise its first term.
  if (magnitude != 1.0 || bare) out = LatexNumber(magnitude);
  for (const SymbolPower& symbol : m.symbols) {
    if (!out.empty()) out += ' ';
    out += LatexName(symbol.name);
    if (symbol.exponent != 1) out += "^{" + std::to_string(symbol.exponent) + "}";
  }
  if (m.delays > 0) {
    if (!out.empty()) out += ' ';
    out += "z^{-" + std::to_string(m.delays) + "}";
  }
  return out;
}

std::string Polynomial(std::vector<Monomial> terms) {
  if (terms.empty()) return "0";
  // Sorts its own copy by rising power of z^-1; being stable, it keeps the given order among terms
  // of equal power.
  std::stable_sort(terms.begin(), terms.end(),
                   [](const Monomial& x, const Monomial& y) { return x.delays < y.delays; });
  std::string out;
  for (const Monomial& m : terms) {
    if (out.empty()) {
      out = (m.factor < 0 ? "-" : "") + Product(m, std::abs(m.factor));
    } else {
      out += (m.factor < 0 ? " - " : " + ") + Product(m, std::abs(m.factor));
    }
  }
  return out;
}

bool IsOne(const Monomial& m) { return m.factor == 1.0 && m.delays == 0 && m.symbols.empty(); }

std::string Factor(const Monomial& m) {
  return (m.factor < 0 ? "-" : "") + Product(m, std::abs(m.factor));
}

}  // namespace

std::string LatexEquation(const TransferFunction& function) {
  std::string front;
  const Monomial& top = function.numeratorFactor;
  const Monomial& bottom = function.denominatorFactor;
  // With a denominator factor, the top is written even when it is 1: factors 1 and 2 give
  // \frac{1}{2} \cdot in front.
  if (!IsOne(bottom)) {
    front = "\\frac{" + Factor(top) + "}{" + Factor(bottom) + "} \\cdot ";
  } else if (!IsOne(top)) {
    front = Factor(top) + " \\cdot ";
  }
  return "H(z) = " + front + "\\frac{" + Polynomial(function.numerator) + "}{" +
         Polynomial(function.denominator) + "}";
}

std::string LatexSymbol(const std::string& name) { return LatexName(name); }

}  // namespace korvel
