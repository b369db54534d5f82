/*
 * Turns finished sensitivities and rounded filters into text, LaTeX, JSON and Python. The public
 * functions build their strings from small helpers for figures, units and lists, and keep no state
 * between calls. Frequencies come in as radians per sample, and only the text form converts them
 * to Hz. Results may be incomplete, so symbolic parts and coefficient lists are written before the
 * tests for a problem, and numeric parts after them. The JSON parts start with a comma and leave
 * the outer object open, because the caller inserts them into one it has already begun.
 */
#include "analyser/coefficients/coefficient_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <sstream>

#include "analyser/coefficients/rational_terms.h"
#include "analyser/output/json_writer.h"
#include "analyser/output/latex_writer.h"
#include "analyser/output/numeric_text.h"
#include "analyser/output/python_writer.h"
#include "analyser/output/shortest_number.h"
#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

using Complex = std::complex<double>;

// Six significant digits, as a table shows them.
std::string Figure(double x) {
  if (std::isnan(x)) return "undefined";
  if (std::isinf(x)) return x > 0 ? "infinite" : "-infinite";
  if (std::abs(x) < 1e-300) x = 0.0;  // no "-0"
  // Six digits need at most 13 characters, as in -1.23457e-100, so 32 leaves room.
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x);
  return text;
}

std::string ComplexFigure(Complex z) {
  // A part below 1e-12 of the other is the rounding error of zero.
  if (std::abs(z.real()) < 1e-12 * std::abs(z.imag())) z.real(0.0);
  // If the real part was just cleared, this test cannot hold, as nothing is below 0, so a nonzero
  // number keeps its larger part. For example 1e-16 + 2j has its real part cleared and prints as
  // 0+2j.
  if (std::abs(z.imag()) < 1e-12 * std::abs(z.real())) z.imag(0.0);
  if (z.imag() == 0.0) return Figure(z.real());
  return Figure(z.real()) + (z.imag() < 0 ? "-" : "+") + Figure(std::abs(z.imag())) + "j";
}

std::string RootFigure(const Root& root) {
  std::string text = ComplexFigure(root.value);
  if (root.multiplicity > 1) text += " (" + std::to_string(root.multiplicity) + " times)";
  return text;
}

// An infinite real part marks a multiple root that splits and is tested first, so it is not
// printed as an ordinary move. Otherwise staying tells how many copies of the root stand still: a
// root 0.5 of multiplicity 3 with staying 2 and a move of 0.2 gives "0.5 (3 times): 1 moves 0.2, 2
// stay".
std::string MoveText(const RootMove& move) {
  const std::string root = RootFigure(move.root);
  if (std::isinf(move.perUnit.real())) return root + " splits: infinite";
  if (move.staying == 0) return root + " moves " + ComplexFigure(move.perUnit);
  return root + ": " + std::to_string(move.root.multiplicity - move.staying) + " moves " +
         ComplexFigure(move.perUnit) + ", " + std::to_string(move.staying) +
         (move.staying == 1 ? " stays" : " stay");
}

// A rate not above 0 means that there is no sample rate. InUnit makes the same test, and the two
// must agree or figures would carry the wrong unit.
const char* UnitName(const FigureStyle& style) {
  return style.sampleRate > 0 ? "Hz" : "rad/sample";
}

// A frequency in radians per sample in the figures' unit.
double InUnit(double omega, const FigureStyle& style) {
  // At 48000 samples per second, omega = pi gives 48000 / 2 = 24000 Hz.
  return style.sampleRate > 0 ? omega * style.sampleRate / (2 * std::numbers::pi) : omega;
}

std::string Frequency(double omega, const FigureStyle& style) {
  return Figure(InUnit(omega, style)) + " " + UnitName(style);
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

// Tells two cases apart that a bare list would blur: "none" when there are no roots at all, "none
// move" when there are roots but the symbol shifts none of them.
std::string MovesLine(const char* what, const std::vector<RootMove>& moves,
                      const std::string& name) {
  std::string line = std::string("  ") + what + " per unit of " + name + ": ";
  if (moves.empty()) return line + "none\n";
  if (LargestMove(moves) == 0.0) return line + "none move\n";
  std::string list;
  for (const RootMove& move : moves) {
    list += (list.empty() ? "" : ", ") + MoveText(move);
  }
  return line + list + "\n";
}

// Pads text (UTF-8) with blanks to width characters.
std::string Padded(const std::string& text, std::size_t width) {
  std::size_t characters = 0;
  // Continuation bytes in UTF-8 have the form 10xxxxxx and are not counted, so a two-byte letter
  // counts as one character.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  // Text that fills or exceeds the width still gets one blank, so neighbouring columns never run
  // together.
  return text + std::string(width > characters ? width - characters : 1, ' ');
}

std::string RankingTable(const Sensitivities& s, const FigureStyle& style) {
  std::string out = "\nCoefficients by their effect, the largest max |d|H(e^jw)|/dk| first:\n";
  std::size_t nameWidth = 3;
  // Leaves two blanks after the longest name. size() counts bytes while Padded counts characters,
  // so a name with multibyte letters can only make the column wider than needed, not too narrow.
  for (const CoefficientSensitivity& k : s.coefficients)
    nameWidth = std::max(nameWidth, k.name.size() + 2);
  // The widths here must equal those of the rows in the loop below, or the headings shift against
  // their figures.
  out += "  " + Padded("k", nameWidth) + Padded("value", 14) + Padded("max |d|H|/dk|", 16) +
         Padded(std::string("at (") + UnitName(style) + ")", 18) + Padded("max |dp/dk|", 14) +
         "max |dz/dk|\n";
  // The ranking is a list of indices, so s.coefficients itself stays in its own order, which the
  // derivatives passed to the other formats depend on.
  for (const std::size_t i : RankedByEffect(s)) {
    const CoefficientSensitivity& k = s.coefficients[i];
    out += "  " + Padded(k.name, nameWidth) + Padded(Figure(k.value), 14) +
           Padded(Figure(k.largestSlope.value), 16) +
           Padded(Figure(InUnit(k.largestSlope.omega, style)), 18) +
           Padded(Figure(LargestMove(k.poles)), 14) + Figure(LargestMove(k.zeros)) + "\n";
  }
  return out;
}

std::string Deviation(const ResponsePeak& peak, const FigureStyle& style) {
  std::string text = Figure(peak.value) + " dB at " + Frequency(peak.omega, style);
  if (std::isinf(peak.value)) text += " (one response is 0 there, the other not)";
  return text;
}

std::vector<Complex> RootValues(const std::vector<Root>& roots) {
  std::vector<Complex> values;
  for (const Root& root : roots) values.push_back(root.value);
  return values;
}

// RootValues, Velocities and Staying walk the same moves in the same order, so entry i of each
// list speaks of the same root. A multiple root is one entry.
std::vector<Complex> RootValues(const std::vector<RootMove>& moves) {
  std::vector<Complex> values;
  for (const RootMove& move : moves) values.push_back(move.root.value);
  return values;
}

std::vector<Complex> Velocities(const std::vector<RootMove>& moves) {
  std::vector<Complex> values;
  for (const RootMove& move : moves) values.push_back(move.perUnit);
  return values;
}

// The counts are given as double so that JsonList and PythonNumber can take them.
std::vector<double> Staying(const std::vector<RootMove>& moves) {
  std::vector<double> counts;
  for (const RootMove& move : moves) counts.push_back(move.staying);
  return counts;
}

// JSON and Python lists; a complex number in JSON is [re, im].
std::string JsonComplexList(const std::vector<Complex>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The inner parentheses make a std::string first; without them two character pointers would be
    // added, which does not compile. Other joins in this code are grouped for the same reason.
    out += (i > 0 ? "," : "") +
           ("[" + JsonNumber(values[i].real()) + "," + JsonNumber(values[i].imag()) + "]");
  }
  return out + "]";
}

std::string JsonList(const std::vector<double>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i > 0 ? "," : "") + JsonNumber(values[i]);
  return out + "]";
}

std::string JsonNames(const std::vector<std::string>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) out += (i > 0 ? "," : "") + JsonString(names[i]);
  return out + "]";
}

// Python has no literals for NaN and infinity, so they are written as float() calls, which need no
// import.
std::string PythonNumber(double x) {
  if (std::isnan(x)) return "float('nan')";
  if (std::isinf(x)) return x > 0 ? "float('inf')" : "-float('inf')";
  return ShortestNumber(x);
}

// Two arguments instead of a + bj, because a part written as a float() call could not take the
// suffix j.
std::string PythonComplex(Complex z) {
  return "complex(" + PythonNumber(z.real()) + ", " + PythonNumber(z.imag()) + ")";
}

std::string PythonString(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    // An unescaped quote would end the literal and a backslash would change the character after
    // it; it's becomes 'it\'s'.
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

// item gives the Python text of one element and has to return a std::string, since its result is
// added to a character pointer.
template <class T, class F>
std::string PythonList(const std::vector<T>& items, F&& item) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? ", " : "") + item(items[i]);
  return out + "]";
}

std::string PythonComplexList(const std::vector<Complex>& values) {
  return PythonList(values, PythonComplex);
}

}  // namespace

// Prints the derivative of each coefficient whether or not values are known, adds roots and slopes
// where the results are numeric, and ends with either the one reason why they are not or the
// ranking.
std::string SensitivityText(const Sensitivities& s, const FigureStyle& style) {
  std::ostringstream text;
  text << "\nSensitivity of H(z) to each coefficient symbol k (dH/dk):\n";
  if (s.coefficients.empty()) text << "\nH(z) holds no coefficient symbol.\n";
  StreamSink sink(text);
  for (const CoefficientSensitivity& k : s.coefficients) {
    text << "\n";
    ResultModel derivative = k.derivative;
    // For a word without a blank, find gives npos and substr takes the whole word.
    const std::string bytes = k.word.substr(0, k.word.find(' '));  // without the word's blank
    PrintFraction(derivative, "dH/d" + bytes + " = ", sink);
    // The reason for the lack of numbers is the same for all symbols, so it is printed once after
    // the loop.
    if (!s.Numeric()) continue;
    text << "\n  At " << k.name << " = " << ShortestNumber(k.value) << ":\n"
         << MovesLine("Zeros", k.zeros, k.name) << MovesLine("Poles", k.poles, k.name)
         << "  Largest |d|H(e^jw)|/d" << k.name << "|: " << Figure(k.largestSlope.value) << " at "
         << Frequency(k.largestSlope.omega, style) << "\n";
  }
  // Missing values are reported ahead of a problem. With neither and no coefficients nothing is
  // added, as the line near the top has already said that there are none.
  if (!s.unvalued.empty()) {
    text << "\nNo numeric sensitivities: no value for " << Joined(s.unvalued) << ".\n";
  } else if (!s.problem.empty()) {
    text << "\nNo numeric sensitivities: " << s.problem << ".\n";
  } else if (!s.coefficients.empty()) {
    text << RankingTable(s, style);
  }
  return text.str();
}

std::string QuantiseText(const QuantiseOutcome& q, const FigureStyle& style) {
  std::string text = "\nCoefficients rounded to " + std::to_string(q.bits) + " fraction bits (" +
                     RoundingName(q.rounding) + "):\n";
  if (!q.unvalued.empty())
    return text + "No rounded filter: no value for " + Joined(q.unvalued) + ".\n";
  const QuantisedFilter& f = q.filter;
  for (const RoundedCoefficient& c : f.coefficients) {
    text += "  " + (c.name.empty() ? "line " + std::to_string(c.line) : c.name) + ": " +
            ShortestNumber(c.exact) + " -> " + ShortestNumber(c.rounded) + "\n";
  }
  if (f.coefficients.empty()) text += "  none: H(z) holds no coefficient but 1 and -1\n";
  // Tested after the list, so that the rounded coefficients are still shown when no filter could
  // be made from them.
  if (!f.problem.empty()) return text + "No rounded filter: " + f.problem + ".\n";
  // substr(1) drops the first character of the numeric text, which must not be empty, as substr
  // would then throw.
  text += "The rounded filter:\n" + NumericText(f.rounded).substr(1);
  text += "Largest deviation of |H| from the exact filter: " + Deviation(f.whole, style);
  // f.band holds the deviation and q.band the edges, so q.band has to be set whenever f.band is.
  // Only the upper edge is printed with its unit.
  if (f.band) {
    text += "\nIn the band from " + Figure(InUnit(q.band->low, style)) + " to " +
            Frequency(q.band->high, style) + ": " + Deviation(*f.band, style);
  }
  return text + "\n";
}

// Needs derivatives[i] to belong to s.coefficients[i]; the same holds for the JSON and Python
// forms.
std::string SensitivityLatex(const Sensitivities& s,
                             const std::vector<TransferFunction>& derivatives) {
  std::string out;
  for (std::size_t i = 0; i < s.coefficients.size(); ++i) {
    const std::string equation = LatexEquation(derivatives[i]);
    // Whatever stands before the first "(z)" of the equation gives way to the partial derivative,
    // and the rest is kept. The equation must contain "(z)", since substr throws on npos.
    out += "\\frac{\\partial H}{\\partial " + LatexSymbol(s.coefficients[i].name) + "}" +
           equation.substr(equation.find("(z)")) + "\n";
  }
  return out;
}

std::string SensitivityJson(const Sensitivities& s,
                            const std::vector<TransferFunction>& derivatives) {
  std::string out = ",\"sensitivity\":[";
  for (std::size_t i = 0; i < s.coefficients.size(); ++i) {
    const CoefficientSensitivity& k = s.coefficients[i];
    const TransferFunction& d = derivatives[i];
    out += (i > 0 ? "," : "") + ("{\"symbol\":" + JsonString(k.name)) +
           ",\"numerator\":" + JsonTerms(d.numerator) +
           ",\"denominator\":" + JsonTerms(d.denominator) +
           ",\"numerator_factor\":" + JsonTerm(d.numeratorFactor) +
           ",\"denominator_factor\":" + JsonTerm(d.denominatorFactor);
    // Without numeric results these members are left out altogether, so a reader of the JSON has
    // to check that they are present.
    if (s.Numeric()) {
      out += ",\"value\":" + JsonNumber(k.value) +
             ",\"zeros\":" + JsonComplexList(RootValues(k.zeros)) +
             ",\"zero_moves\":" + JsonComplexList(Velocities(k.zeros)) +
             ",\"poles\":" + JsonComplexList(RootValues(k.poles)) +
             ",\"pole_moves\":" + JsonComplexList(Velocities(k.poles)) +
             ",\"zero_staying\":" + JsonList(Staying(k.zeros)) +
             ",\"pole_staying\":" + JsonList(Staying(k.poles)) +
             ",\"largest_magnitude_slope\":" + JsonNumber(k.largestSlope.value) +
             ",\"largest_magnitude_slope_omega\":" + JsonNumber(k.largestSlope.omega);
    }
    out += "}";
  }
  out += "]";
  // Exactly one more member follows the list: the symbols without a value, the problem or the
  // ranking. Its name tells a reader whether to expect numbers above and, if not, why.
  if (!s.unvalued.empty())
    return out + ",\"sensitivity_symbols_without_value\":" + JsonNames(s.unvalued);
  if (!s.problem.empty()) return out + ",\"sensitivity_problem\":" + JsonString(s.problem);
  std::vector<std::string> ranking;
  for (const std::size_t i : RankedByEffect(s)) ranking.push_back(s.coefficients[i].name);
  return out + ",\"sensitivity_ranking\":" + JsonNames(ranking);
}

// Opens an object of its own inside the caller's, so each return has to add the closing brace.
std::string QuantiseJson(const QuantiseOutcome& q) {
  std::string out = ",\"quantised\":{\"bits\":" + std::to_string(q.bits) +
                    ",\"rounding\":" + JsonString(RoundingName(q.rounding));
  if (!q.unvalued.empty()) return out + ",\"symbols_without_value\":" + JsonNames(q.unvalued) + "}";
  const QuantisedFilter& f = q.filter;
  out += ",\"coefficients\":[";
  for (std::size_t i = 0; i < f.coefficients.size(); ++i) {
    const RoundedCoefficient& c = f.coefficients[i];
    // Either arm opens the entry with its own first member, "line" or "name"; the members after it
    // are shared.
    out += (i > 0 ? "," : "") +
           (c.name.empty() ? "{\"line\":" + std::to_string(c.line)
                           : "{\"name\":" + JsonString(c.name)) +
           ",\"exact\":" + JsonNumber(c.exact) + ",\"rounded\":" + JsonNumber(c.rounded) + "}";
  }
  out += "]";
  if (!f.problem.empty()) return out + ",\"problem\":" + JsonString(f.problem) + "}";
  const NumericResults& r = f.rounded;
  // Roots are listed once each, so their counts go into a parallel list: a double pole gives one
  // pair in "poles" and a 2 at the same place in "poles_multiplicities".
  const auto multiplicities = [](const std::vector<Root>& roots) {
    std::vector<double> counts;
    for (const Root& root : roots) counts.push_back(root.multiplicity);
    return JsonList(counts);
  };
  out += ",\"b\":" + JsonList(r.b) + ",\"a\":" + JsonList(r.a) +
         ",\"zeros\":" + JsonComplexList(RootValues(r.zeros)) +
         ",\"zeros_multiplicities\":" + multiplicities(r.zeros) +
         ",\"poles\":" + JsonComplexList(RootValues(r.poles)) +
         ",\"poles_multiplicities\":" + multiplicities(r.poles) +
         ",\"stable\":" + (r.stable ? "true" : "false") +
         ",\"largest_pole_radius\":" + JsonNumber(r.largestPoleRadius) +
         ",\"deviation_db\":" + JsonNumber(f.whole.value) +
         ",\"deviation_omega\":" + JsonNumber(f.whole.omega);
  // The edges stay in radians per sample like the other "omega" members; no sample rate is applied
  // in this format.
  if (f.band) {
    out += ",\"band\":" + JsonList({q.band->low, q.band->high}) +
           ",\"band_deviation_db\":" + JsonNumber(f.band->value) +
           ",\"band_deviation_omega\":" + JsonNumber(f.band->omega);
  }
  return out + "}";
}

std::string SensitivityPython(const Sensitivities& s,
                              const std::vector<TransferFunction>& derivatives) {
  // Each derivative's script declares its symbols again: the lines the script has are left out.
  std::string out = "dH = {}  # dH/dk by the name of k\n";
  std::set<std::string> declared;
  for (std::size_t i = 0; i < s.coefficients.size(); ++i) {
    // The derivative's script is taken apart line by line, and only what the output still lacks is
    // passed on.
    std::istringstream lines(PythonScript(derivatives[i]));
    for (std::string line; std::getline(lines, line);) {
      // rfind with position 0 tests whether the line starts with the text. The four characters of
      // "H = " are cut, and the rest becomes the entry of this symbol in dH.
      if (line.rfind("H = ", 0) == 0) {
        out += "dH[" + PythonString(s.coefficients[i].name) + "] = " + line.substr(4) + "\n";
      } else if (line.rfind("import ", 0) != 0 && line.rfind("z = ", 0) != 0 &&
                 declared.insert(line).second) {
        out += line + "\n";
      }
    }
  }
  // The name sensitivity is assigned even when there are no numbers, so that later Python code can
  // test for None instead of failing on an unknown name.
  if (!s.unvalued.empty()) {
    return out + "sensitivity = None  # no value for " + Joined(s.unvalued) + "\n";
  }
  if (!s.problem.empty()) return out + "sensitivity = None  # " + s.problem + "\n";
  out +=
      "# per coefficient: its value, the roots and their moves per unit of it (inf: a multiple\n"
      "# root splits), the largest |d|H(e^jw)|/dk and where (rad/sample)\nsensitivity = {\n";
  for (const CoefficientSensitivity& k : s.coefficients) {
    out += "    " + PythonString(k.name) + ": {'value': " + PythonNumber(k.value) +
           ", 'zeros': " + PythonComplexList(RootValues(k.zeros)) +
           ", 'zero_moves': " + PythonComplexList(Velocities(k.zeros)) +
           ", 'poles': " + PythonComplexList(RootValues(k.poles)) +
           ", 'pole_moves': " + PythonComplexList(Velocities(k.poles)) +
           ", 'zero_staying': " + PythonList(Staying(k.zeros), PythonNumber) +
           ", 'pole_staying': " + PythonList(Staying(k.poles), PythonNumber) +
           ", 'largest_magnitude_slope': " + PythonNumber(k.largestSlope.value) +
           ", 'at_omega': " + PythonNumber(k.largestSlope.omega) + "},\n";
  }
  // A separate list, as the dictionary above is written in the order of s.coefficients and not by
  // effect.
  std::vector<std::string> ranking;
  for (const std::size_t i : RankedByEffect(s)) ranking.push_back(s.coefficients[i].name);
  return out + "}\nranking = " + PythonList(ranking, PythonString) + "\n";
}

// The dictionary stays open until a return closes it, so it holds what was known by then: the bits
// and rounding, next the coefficients, then the filter. Where it ends early, the reason follows as
// a Python comment after the brace.
std::string QuantisePython(const QuantiseOutcome& q) {
  std::string out = "quantised = {'bits': " + std::to_string(q.bits) +
                    ", 'rounding': " + PythonString(RoundingName(q.rounding));
  if (!q.unvalued.empty())
    return out + "}  # no rounded filter: no value for " + Joined(q.unvalued) + "\n";
  const QuantisedFilter& f = q.filter;
  out += ",\n    'coefficients': " + PythonList(f.coefficients, [](const RoundedCoefficient& c) {
           // An unnamed coefficient gives its line as a number and a named one a string, so the
           // type of the first item tells them apart.
           return "(" + (c.name.empty() ? std::to_string(c.line) : PythonString(c.name)) + ", " +
                  PythonNumber(c.exact) + ", " + PythonNumber(c.rounded) + ")";
         });
  if (!f.problem.empty()) return out + "}  # no rounded filter: " + f.problem + "\n";
  const NumericResults& r = f.rounded;
  out += ",\n    'b': " + PythonList(r.b, PythonNumber) +
         ", 'a': " + PythonList(r.a, PythonNumber) +
         ",\n    'zeros': " + PythonComplexList(RootValues(r.zeros)) +
         ", 'poles': " + PythonComplexList(RootValues(r.poles)) +
         ",\n    'stable': " + (r.stable ? "True" : "False") +
         ", 'deviation_db': " + PythonNumber(f.whole.value) +
         ", 'deviation_omega': " + PythonNumber(f.whole.omega);
  // The key 'band' is there only when a band deviation was computed, with its edges in radians per
  // sample.
  if (f.band) {
    out += ",\n    'band': (" + PythonNumber(q.band->low) + ", " + PythonNumber(q.band->high) +
           "), 'band_deviation_db': " + PythonNumber(f.band->value) +
           ", 'band_deviation_omega': " + PythonNumber(f.band->omega);
  }
  return out + "}\n";
}

}  // namespace korvel
