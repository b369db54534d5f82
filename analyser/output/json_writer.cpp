/*
 * Builds one JSON object by appending fixed keys and encoded values to a string. The encoders
 * nest: text and numbers at the bottom, terms and roots made from them, then lists, with
 * JsonObject joining the pieces. The public one-line functions hand out the same encoders, so a
 * term written alone has the same form as one inside the object.
 */
#include "analyser/output/json_writer.h"

#include <cmath>
#include <cstdio>

#include "analyser/output/shortest_number.h"

namespace korvel {
namespace {

std::string String(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      // Bytes from 0x80 up come here unchanged, which keeps UTF-8 intact. Without the cast in the
      // test above, a signed char would make them negative and they would be escaped as control
      // characters.
      out += c;
    }
  }
  return out + "\"";
}

// JSON has no infinity or NaN: those are null.
std::string Number(double x) { return std::isfinite(x) ? ShortestNumber(x) : "null"; }

std::string Term(const Monomial& m) {
  std::string out = "{\"power\":" + std::to_string(m.delays) + ",\"factor\":" + Number(m.factor) +
                    ",\"symbols\":[";
  for (std::size_t i = 0; i < m.symbols.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"name\":" + String(m.symbols[i].name) +
           ",\"exponent\":" + std::to_string(m.symbols[i].exponent) + "}";
  }
  return out + "]}";
}

std::string Terms(const std::vector<Monomial>& terms) {
  std::string out = "[";
  for (std::size_t i = 0; i < terms.size(); ++i) out += (i > 0 ? "," : "") + Term(terms[i]);
  return out + "]";
}

std::string Numbers(const std::vector<double>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) out += (i > 0 ? "," : "") + Number(values[i]);
  return out + "]";
}

// Returns two members without braces or a leading comma, which the caller adds. Entry i of both
// arrays belongs to the same root: a double root at -1 and a simple one at 0.5 give two [re, im]
// pairs and the multiplicities 2 and 1. The name goes in unescaped, so it must need no escaping.
std::string Roots(const std::vector<Root>& roots, const char* name) {
  std::string values = "[";
  std::string multiplicities = "[";
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const char* comma = i > 0 ? "," : "";
    values += comma + ("[" + Number(roots[i].value.real()) + "," +
                       Number(roots[i].value.imag()) + "]");
    multiplicities += comma + std::to_string(roots[i].multiplicity);
  }
  return "\"" + std::string(name) + "\":" + values + "],\"" + name +
         "_multiplicities\":" + multiplicities + "]";
}

}  // namespace

std::string JsonString(const std::string& text) { return String(text); }

std::string JsonNumber(double x) { return Number(x); }

std::string JsonTerm(const Monomial& term) { return Term(term); }

std::string JsonTerms(const std::vector<Monomial>& terms) { return Terms(terms); }

std::string JsonObject(const std::string& file, const TransferFunction& function,
                       const NumericResults* numeric) {
  std::string out = "{\"file\":" + String(file) + ",\"numerator\":" + Terms(function.numerator) +
                    ",\"denominator\":" + Terms(function.denominator) +
                    ",\"numerator_factor\":" + Term(function.numeratorFactor) +
                    ",\"denominator_factor\":" + Term(function.denominatorFactor) +
                    ",\"symbols\":[";
  const std::vector<std::string> names = SymbolNames(function);
  for (std::size_t i = 0; i < names.size(); ++i) out += (i > 0 ? "," : "") + String(names[i]);
  out += "]";
  // A null numeric adds nothing after the symbols, and a problem adds only its text, since the
  // results are then not filled in.
  if (numeric != nullptr && !numeric->problem.empty()) {
    out += ",\"numeric_problem\":" + String(numeric->problem);
  } else if (numeric != nullptr) {
    out += ",\"coefficient_order\":\"ascending powers of z^-1, a[0] = 1\"";
    out += ",\"b\":" + Numbers(numeric->b) + ",\"a\":" + Numbers(numeric->a);
    out += "," + Roots(numeric->zeros, "zeros") + "," + Roots(numeric->poles, "poles");
    out += std::string(",\"stable\":") + (numeric->stable ? "true" : "false");
    out += ",\"largest_pole_radius\":" + Number(numeric->largestPoleRadius);
    out += ",\"dc_gain\":" + Number(numeric->dcGain);
    out += ",\"nyquist_gain\":" + Number(numeric->nyquistGain);
    // The sections can fail although b, a and the roots are there, so they carry their own problem
    // text and the other results stay in the object.
    const ScipyForm form = ToScipyForm(numeric->b, numeric->a);
    if (form.problem.empty()) {
      out += ",\"sos\":[";
      for (std::size_t i = 0; i < form.sections.size(); ++i) {
        out += (i > 0 ? "," : "") + Numbers(SosRow(form.sections[i]));
      }
      out += "]";
    } else {
      out += ",\"sos_problem\":" + String(form.problem);
    }
  }
  return out + "}";
}

}  // namespace korvel
