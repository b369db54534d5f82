#pragma once
// The determinant by expansion along the rows in order, every minor (keyed by the set of
// columns its rows have used) computed once and kept, over sparse polynomials whose terms
// carry compensated values. The work follows the number of distinct minors and terms, not the
// number of permutation products. The terms come out in the order in which the permutation
// walk meets their keys first, where that can be found, and are the terms the walk keeps:
// a sum that does not vanish (SumVanishes) against the sum of its products' magnitudes cannot
// vanish in the walk either; the few that do are summed as the walk sums them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "analyser/engine/column_set.h"
#include "analyser/engine/compensated_value.h"
#include "analyser/engine/expansion_status.h"
#include "analyser/engine/minor_entries.h"
#include "analyser/terms/term_builder.h"
#include "analyser/terms/term_table.h"
#include "analyser/text/text_sink.h"

namespace korvel {

struct MinorLimits {
  std::size_t minors = 4'000'000;  // distinct minors kept
  std::size_t terms = 30'000'000;  // terms over all kept minors: 56 bytes each, under 2 GB
  // The largest polynomial whose terms are put in the walk's order; a larger one keeps key
  // order (the search along the walk can cost far more than the expansion).
  std::size_t walkOrderTerms = SIZE_MAX;
};

class MinorExpansion {
 public:
  MinorExpansion(const MinorEntries& entries, const TermBuilder& builder, TextSink& sink,
                 ExpansionMode mode, MinorLimits limits = {})
      : MinorExpansion(entries, entries, entries, builder, sink, mode, limits) {}
  // walked: the entries as the walk numbers them, whose order of first appearance the terms
  // take; searched: the same in the order in which the searches along the walk find what its
  // blocks hold; expanded: the same in the order to expand them.
  MinorExpansion(const MinorEntries& walked, const MinorEntries& searched,
                 const MinorEntries& expanded, const TermBuilder& builder, TextSink& sink,
                 ExpansionMode mode, MinorLimits limits = {});

  // sign multiplies every term (the sign of the cofactor).
  ExpansionStatus Expand(double sign, TermTable& table);

 private:
  // A word and how often it occurs: a long chain's terms hold hundreds of delays.
  struct WordPower {
    int rank = 0;
    int count = 0;
  };
  // A term's words are those of its branch and of the term of the minor below it that it was
  // first made from (the root term 1 has no parent): one link per term, not a list of words.
  struct Term {
    WordHash hash;
    CompensatedValue value;
    double magnitude = 0.0;  // sum of the magnitudes of the single products behind it
    const Term* parent = nullptr;
    int branch = 0;
  };
  using Polynomial = std::vector<Term>;

  // Which term of the polynomial being summed has a hash: open addressing over the term
  // numbers, sized for the most terms the sum can have, reused from minor to minor.
  class TermIndex {
   public:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    void Reset(std::size_t most) {
      std::size_t capacity = 16;
      while (capacity < 2 * most) capacity *= 2;
      places.assign(capacity, kNone);
      mask = capacity - 1;
    }
    // The place that holds hash's term number, or kNone for the caller to fill.
    std::uint32_t& Place(const WordHash& hash, const Polynomial& terms) {
      for (std::size_t k = WordHashHasher{}(hash) & mask;; k = (k + 1) & mask) {
        if (places[k] == kNone || terms[places[k]].hash == hash) return places[k];
      }
    }

   private:
    std::vector<std::uint32_t> places;
    std::size_t mask = 0;
  };

  // The determinant of rows row .. size over the columns not in used.
  const Polynomial* Minor(int row, const ColumnSet& used);
  const std::vector<WordPower>& SortedWords(int branch);
  // The slots in the order of first appearance of their keys, else (beyond the search's
  // budget or limits.walkOrderTerms) in key order.
  std::vector<TermSlot> Ordered(std::vector<TermSlot> slots,
                                const std::vector<WordHash>& hashes) const;
  // The key text of a term: the words along its parents, ascending by rank.
  std::string KeyOf(const Term& term);

  const MinorEntries& walked;
  const MinorEntries& searched;
  const MinorEntries& entries;
  const TermBuilder& builder;
  TextSink& sink;
  ExpansionMode mode;
  MinorLimits limits;

  ExpansionStatus status = ExpansionStatus::kDone;
  std::size_t termsKept = 0;
  std::unordered_map<ColumnSet, Polynomial, ColumnSet::Hasher> memo;
  TermIndex index;
  std::vector<std::vector<WordPower>> sortedWords;  // by branch, filled when first needed
  std::vector<char> sortedWordsReady;
};

}  // namespace korvel
