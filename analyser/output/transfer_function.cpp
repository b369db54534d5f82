/*
 * Converts the printer's word lists into monomials with a numeric factor, a delay count and symbol
 * exponents, and works on that form afterwards. MakeTransferFunction builds it, ApplyValues
 * replaces symbols by numbers and merges terms that have become alike, and Coefficients lays a
 * polynomial out by powers of z^-1. Coefficients looks only at factors and delays, so its result
 * is complete only once no symbols are left.
 */
#include "analyser/output/transfer_function.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "analyser/text/character_set.h"
#include "analyser/print/factor_section.h"
#include "analyser/text/key_words.h"

namespace korvel {
namespace {

std::string DisplayedName(std::string_view bytes) {
  std::string name;
  // Converts byte by byte to UTF-8, so symbol names, and the keys of any values looked up against
  // them, are in displayed form.
  for (const char c : bytes) name += DisplayedUtf8(static_cast<unsigned char>(c));
  return name;
}

// A key or factor list of words, each ending in a blank.
Monomial ParseWords(std::string_view words, double factor) {
  Monomial monomial;
  monomial.factor = factor;
  // Exponents are summed before anything is stored: "D D !A1 B0 B0 " gives two delays, A1 to the
  // power -1 and B0 squared, while "B0 !B0 " leaves no symbol. The map also sorts the names, so
  // equal products list their symbols alike, which SymbolKey relies on.
  std::map<std::string, int> exponents;
  while (!words.empty()) {
    std::string_view word = FirstWord(words);
    words.remove_prefix(word.size());
    if (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    if (word.empty()) continue;
    if (word == "D") {
      ++monomial.delays;
    } else if (word[0] == '!') {
      --exponents[DisplayedName(word.substr(1))];
    } else {
      ++exponents[DisplayedName(word)];
    }
  }
  for (const auto& [name, exponent] : exponents) {
    if (exponent != 0) monomial.symbols.push_back({name, exponent});
  }
  return monomial;
}

// The terms without the words that the printer took out as common to all of them.
std::vector<Monomial> ReducedTerms(const std::vector<CollectedTerm>& terms,
                                   const std::string& common) {
  std::vector<Monomial> polynomial;
  for (const CollectedTerm& term : terms) {
    // A copy, so that the model's own terms keep their keys.
    std::string key = term.key;
    std::string_view words = common;
    while (!words.empty()) {
      const std::string_view word = FirstWord(words);
      words.remove_prefix(word.size());
      DeleteWord(key, word);
    }
    polynomial.push_back(ParseWords(key, term.value));
  }
  return polynomial;
}

// Equal for terms that differ at most in their factor.
std::string SymbolKey(const Monomial& m) {
  // Two delays with A1 to the power -1 and B0 give "2 A1^-1 B0^1"; the factor is left out on
  // purpose.
  std::string key = std::to_string(m.delays);
  for (const SymbolPower& symbol : m.symbols) {
    key += ' ' + symbol.name + '^' + std::to_string(symbol.exponent);
  }
  return key;
}

void Substitute(Monomial& monomial, const std::map<std::string, double>& values) {
  std::vector<SymbolPower> kept;
  for (const SymbolPower& symbol : monomial.symbols) {
    const auto value = values.find(symbol.name);
    if (value == values.end()) {
      kept.push_back(symbol);
    } else {
      // The exponent's sign counts: a value of 0.5 at exponent -1 doubles the factor.
      monomial.factor *= std::pow(value->second, symbol.exponent);
    }
  }
  monomial.symbols = std::move(kept);
}

// Terms that became equal are added; a sum that cancels within the table's tolerance goes.
void Collect(std::vector<Monomial>& polynomial) {
  std::vector<Monomial> collected;
  std::vector<double> largest;
  std::unordered_map<std::string, std::size_t> slotOf;
  for (const Monomial& term : polynomial) {
    // A new key gets the next free index; a known key keeps its old one, so terms stay in order of
    // first appearance.
    const auto [slot, added] = slotOf.try_emplace(SymbolKey(term), collected.size());
    if (added) {
      collected.push_back(term);
      largest.push_back(std::abs(term.factor));
    } else {
      collected[slot->second].factor += term.factor;
      double& size = largest[slot->second];
      size = std::max(size, std::abs(term.factor));
    }
  }
  polynomial.clear();
  for (std::size_t i = 0; i < collected.size(); ++i) {
    // The tolerance is relative to the largest term added: 0.3 - 0.1 - 0.2 leaves about 3e-17 in
    // floating point, far below 3e-11, and is dropped. The strict comparison also removes terms
    // that are exactly zero.
    if (std::abs(collected[i].factor) > largest[i] * 1e-10) polynomial.push_back(collected[i]);
  }
}

bool SameIgnoringCase(const std::string& left, const std::string& right) {
  // Folds ASCII letters only; the bytes of other UTF-8 characters must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return left.size() == right.size() &&
         std::equal(left.begin(), left.end(), right.begin(),
                    [&](char l, char r) { return lower(l) == lower(r); });
}

}  // namespace

TransferFunction MakeTransferFunction(const ResultModel& model) {
  TransferFunction function;
  function.numerator = ReducedTerms(model.numerator, model.numeratorFactors);
  function.denominator = ReducedTerms(model.denominator, model.denominatorFactors);
  // The moves and cancelling work on copies, as the factor lists in the model are const and
  // describe what was taken out of its terms.
  std::string numerator = model.numeratorFactors;
  std::string denominator = model.denominatorFactors;
  MoveReciprocals(numerator, denominator);
  MoveReciprocals(denominator, numerator);
  CancelFactors(numerator, denominator);
  function.numeratorFactor = ParseWords(numerator, 1.0);
  function.denominatorFactor = ParseWords(denominator, 1.0);
  return function;
}

std::vector<std::string> SymbolNames(const TransferFunction& function) {
  // The set gives sorted names without duplicates, the order PythonDeclarations expects.
  std::set<std::string> names;
  auto add = [&](const Monomial& m) {
    for (const SymbolPower& symbol : m.symbols) names.insert(symbol.name);
  };
  for (const Monomial& m : function.numerator) add(m);
  for (const Monomial& m : function.denominator) add(m);
  add(function.numeratorFactor);
  add(function.denominatorFactor);
  return {names.begin(), names.end()};
}

void ApplyValues(TransferFunction& function, const std::map<std::string, double>& values) {
  for (Monomial& m : function.numerator) Substitute(m, values);
  for (Monomial& m : function.denominator) Substitute(m, values);
  Substitute(function.numeratorFactor, values);
  Substitute(function.denominatorFactor, values);
  // Collecting has to follow substitution, because only then do keys coincide: with A = 2, the
  // terms 3*A*D and D become 6*D and D, then 7*D. The two factors are single products with nothing
  // to merge.
  Collect(function.numerator);
  Collect(function.denominator);
}

std::vector<double> Coefficients(const std::vector<Monomial>& polynomial,
                                 const Monomial& factor) {
  std::vector<double> coefficients;
  for (const Monomial& term : polynomial) {
    // The index is the total delay. Terms 2 and 3*D*D with a factor of 0.5*D give [0, 1, 0, 1.5];
    // gaps stay 0, and an empty polynomial gives an empty vector.
    const std::size_t k = static_cast<std::size_t>(term.delays + factor.delays);
    if (coefficients.size() <= k) coefficients.resize(k + 1, 0.0);
    coefficients[k] += term.factor * factor.factor;
  }
  return coefficients;
}

std::string KnownName(const std::vector<std::string>& known, const std::string& name) {
  // An exact match wins, so "b0" and "B0" can both be known. The binary search needs the list
  // sorted; failing that match, the first name equal but for case is taken, and an empty string
  // means none.
  if (std::binary_search(known.begin(), known.end(), name)) return name;
  const auto found = std::find_if(known.begin(), known.end(),
                                  [&](const std::string& k) { return SameIgnoringCase(k, name); });
  return found == known.end() ? std::string() : *found;
}

}  // namespace korvel
