/*
 * Does algebra on polynomials held as terms of a key, which is a string of words, and a number.
 * Differentiated and Product split keys into words, change the word list, rebuild a canonical key
 * and let a Collector add up equal keys. Like terms therefore meet only if their keys are spelled
 * the same. DerivativeModel chains these steps by the quotient rule and leaves the common factors
 * unset; PrintFraction or TakeCommonFactors fills them in afterwards.
 */
#include "analyser/coefficients/rational_terms.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "analyser/print/factor_section.h"
#include "analyser/print/polynomial_printer.h"
#include "analyser/terms/term_table.h"
#include "analyser/text/character_set.h"
#include "analyser/text/key_words.h"
#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

constexpr std::string_view kPolynomialIndent = "         ";
constexpr int kFractionWidth = 75;  // as wide as H(z)'s line

// Blanks standing alone are dropped. The loop ends only because each word taken shortens the key.
std::vector<std::string> Words(std::string_view key) {
  std::vector<std::string> words;
  while (!key.empty()) {
    const std::string_view word = FirstWord(key);
    key.remove_prefix(word.size());
    if (!word.empty() && word != " ") words.emplace_back(word);
  }
  return words;
}

// The words sorted as the term builder sorts them, a word and its reciprocal cancelled.
std::string CanonicalKey(const std::vector<std::string>& words) {
  // Counting by plain word makes "R " and "!R " cancel to exponent 0, which yields no word: "R ",
  // "B0 ", "!R " gives "B0 ".
  std::map<std::string, int> exponents;  // by the plain word
  for (const std::string& word : words) {
    if (word[0] == '!') {
      --exponents[word.substr(1)];
    } else {
      ++exponents[word];
    }
  }
  std::vector<std::string> sorted;
  for (const auto& [word, exponent] : exponents) {
    for (int i = 0; i < std::abs(exponent); ++i) sorted.push_back(exponent > 0 ? word : "!" + word);
  }
  // The map ordered the plain words; the added "!" changes where reciprocals belong, so the list
  // is sorted again.
  std::sort(sorted.begin(), sorted.end());
  std::string key;
  for (const std::string& word : sorted) key += word;
  return key;
}

// Adds terms by key in the order of first appearance; the tolerance of ApplyValues.
class Collector {
 public:
  // The new slot number is used only when the key is new; otherwise the stored one leads to the
  // term to add to. largest keeps the biggest single part, the scale for Take.
  void Add(const std::string& key, double value) {
    const auto [slot, added] = slotOf.try_emplace(key, terms.size());
    if (added) {
      terms.push_back({key, value});
      largest.push_back(std::abs(value));
    } else {
      terms[slot->second].value += value;
      largest[slot->second] = std::max(largest[slot->second], std::abs(value));
    }
  }
  Terms Take() {
    Terms kept;
    for (std::size_t i = 0; i < terms.size(); ++i) {
      // 0.1 + 0.2 - 0.3 leaves about 5.6e-17 in doubles, far below 0.3 * 1e-10, so the term goes.
      // The strict comparison also drops a term whose parts were all 0.
      if (std::abs(terms[i].value) > largest[i] * 1e-10) kept.push_back(terms[i]);
    }
    return kept;
  }

 private:
  Terms terms;
  std::vector<double> largest;
  std::unordered_map<std::string, std::size_t> slotOf;
};

std::vector<TermSlot> Slots(const Terms& terms) {
  std::vector<TermSlot> slots;
  for (const CollectedTerm& term : terms) slots.push_back({term.key, term.value});
  return slots;
}

// Prints the polynomial (or the zero line) and returns the factors the printer took out.
std::string PrintTerms(const Terms& terms, std::string_view zero, TextSink& sink) {
  TermTable table(kNoTermLimit);
  table.Assign(Slots(terms));
  table.StoreEndMark();
  std::string factors;
  sink.Write(kPolynomialIndent);
  // The indent is already written, so the zero line is indented like a polynomial.
  if (!PrintPolynomial(table, factors, sink)) sink.Write(zero);
  return factors;
}

}  // namespace

std::vector<std::string> CoefficientWords(const ResultModel& model) {
  std::set<std::string> words;
  for (const Terms* terms : {&model.numerator, &model.denominator}) {
    for (const CollectedTerm& term : *terms) {
      for (const std::string& word : Words(term.key)) {
        // "D " is the delay z^-1, not a coefficient.
        if (word == "D ") continue;
        words.insert(word[0] == '!' ? word.substr(1) : word);
      }
    }
  }
  return {words.begin(), words.end()};
}

std::string WordName(const std::string& word) {
  std::string name;
  for (const char c : word) {
    // The cast keeps code-page bytes above 127 from turning negative where char is signed.
    if (c != ' ') name += DisplayedUtf8(static_cast<unsigned char>(c));
  }
  return name;
}

// Works term by term: 3 k^2 has the word twice, loses one and becomes 6 k; 5 / k gains a second
// reciprocal and becomes -5 / k^2.
Terms Differentiated(const Terms& polynomial, const std::string& word) {
  const std::string reciprocal = "!" + word;
  Collector collector;
  for (const CollectedTerm& term : polynomial) {
    std::vector<std::string> words = Words(term.key);
    const auto count = [&](const std::string& w) {
      return static_cast<double>(std::count(words.begin(), words.end(), w));
    };
    const double plain = count(word);
    const double inverse = count(reciprocal);
    // A term without k has derivative 0 and adds nothing.
    if (plain == 0.0 && inverse == 0.0) continue;
    // k^e with e = plain - inverse: e k^(e-1), one word fewer or one reciprocal more.
    if (plain > 0.0) {
      words.erase(std::find(words.begin(), words.end(), word));
    } else {
      words.push_back(reciprocal);
    }
    collector.Add(CanonicalKey(words), term.value * (plain - inverse));
  }
  return collector.Take();
}

// Multiplies every pair of terms by joining their word lists; if either polynomial is empty, so is
// the product.
Terms Product(const Terms& x, const Terms& y) {
  Collector collector;
  for (const CollectedTerm& left : x) {
    const std::vector<std::string> leftWords = Words(left.key);
    for (const CollectedTerm& right : y) {
      std::vector<std::string> words = leftWords;
      const std::vector<std::string> rightWords = Words(right.key);
      words.insert(words.end(), rightWords.begin(), rightWords.end());
      collector.Add(CanonicalKey(words), left.value * right.value);
    }
  }
  return collector.Take();
}

Terms Difference(const Terms& x, const Terms& y) {
  Collector collector;
  // Keys are taken as they stand, not made canonical, so both operands must already spell like
  // terms alike, as results of Product do.
  for (const CollectedTerm& term : x) collector.Add(term.key, term.value);
  for (const CollectedTerm& term : y) collector.Add(term.key, -term.value);
  return collector.Take();
}

ResultModel DerivativeModel(const ResultModel& h, const std::string& word) {
  ResultModel derivative;
  // For B0 / (1 - A1 z^-1) by A1, N_k is empty and D_k is -z^-1, so the numerator becomes B0 z^-1
  // over the squared denominator.
  derivative.numerator = Difference(Product(Differentiated(h.numerator, word), h.denominator),
                                    Product(h.numerator, Differentiated(h.denominator, word)));
  derivative.denominator = Product(h.denominator, h.denominator);
  return derivative;
}

void PrintFraction(ResultModel& model, const std::string& label, TextSink& sink) {
  model.numeratorFactors = PrintTerms(model.numerator, "     Z E R O     N O M I N A T O R", sink);
  sink.EndLine();
  // The label's size is made an int so that a long label gives a negative width, raised to 10,
  // instead of wrapping round. A label of 7 characters gets 66 line characters, 75 in all with the
  // closing " *".
  const int line = std::max(10, kFractionWidth - static_cast<int>(label.size()) - 2);
  sink.Write(label + std::string(static_cast<std::size_t>(line), '\xC4') + " *");
  sink.EndLine();
  model.denominatorFactors =
      PrintTerms(model.denominator, "     Z E R O     D E N O M I N A T O R", sink);
  // Comes last because it needs the factors of both polynomials, known only once each has been
  // printed.
  PrintFactorSection(sink, model.numeratorFactors, model.denominatorFactors);
}

// The factors are found only as a result of printing, so the fraction is printed into a string
// that is thrown away. The terms themselves stay unchanged.
void TakeCommonFactors(ResultModel& model) {
  std::ostringstream discarded;
  StreamSink sink(discarded);
  PrintFraction(model, "", sink);
}

}  // namespace korvel
