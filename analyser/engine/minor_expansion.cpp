#include "analyser/engine/minor_expansion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analyser/engine/first_appearance.h"

namespace korvel {

MinorExpansion::MinorExpansion(const MinorEntries& walked, const MinorEntries& searched,
                               const MinorEntries& expanded, const TermBuilder& builder,
                               TextSink& sink, ExpansionMode mode, MinorLimits limits)
    : walked(walked),
      searched(searched),
      entries(expanded),
      builder(builder),
      sink(sink),
      mode(mode),
      limits(limits) {}

ExpansionStatus MinorExpansion::Expand(double sign, TermTable& table) {
  const int size = entries.Size();
  status = ExpansionStatus::kDone;
  std::vector<TermSlot> slots;
  std::vector<WordHash> hashes;  // of the slots' keys
  // The whole of an empty matrix has no products; the minor of a one-node matrix is 1.
  if (size > 0 || entries.IsMinor()) {
    const Polynomial* determinant = Minor(1, ColumnSet(size));
    if (status != ExpansionStatus::kDone) return status;
    // Each time a sum vanishes in the walk it is within 1e-10 of the product just added; so
    // a value that does not vanish against the sum of all its products' magnitudes is kept by
    // the walk too, and the others are summed as the walk sums them where that search fits.
    std::vector<const Term*> undecided;
    for (const Term& term : *determinant) {
      const double value = term.value.Value() * entries.OrderSign() * sign;
      if (SumVanishes(value, term.magnitude)) {
        undecided.push_back(&term);
      } else {
        slots.push_back({KeyOf(term), value});
        hashes.push_back(term.hash);
      }
    }
    if (!undecided.empty()) {
      std::vector<WordHash> keys;
      for (const Term* term : undecided) keys.push_back(term->hash);
      const std::optional<KeyValues> sums = WalkSumsOf(walked, searched, keys, sign);
      const std::optional<KeyValues> last =
          sums ? std::nullopt : LastProductMagnitudes(walked, searched, keys);
      for (const Term* term : undecided) {
        double value =
            sums ? sums->at(term->hash) : term->value.Value() * entries.OrderSign() * sign;
        if (!sums) {
          // Judged as the walk judges its last addition, right unless a sum vanished on the
          // way; beyond this search too, against all the products.
          const bool found = last && last->contains(term->hash);
          if (SumVanishes(value, found ? last->at(term->hash) : term->magnitude)) value = 0.0;
        }
        if (value == 0.0) continue;
        slots.push_back({KeyOf(*term), value});
        hashes.push_back(term->hash);
      }
    }
  }
  memo.clear();
  slots = Ordered(std::move(slots), hashes);
  if (table.TermLimit() != kNoTermLimit && static_cast<int>(slots.size()) > table.TermLimit()) {
    return ExpansionStatus::kTooManyTerms;
  }
  table.Assign(std::move(slots));
  return ExpansionStatus::kDone;
}

std::string MinorExpansion::KeyOf(const Term& term) {
  std::vector<WordPower> words;
  for (const Term* t = &term; t->parent != nullptr; t = t->parent) {
    const std::vector<WordPower>& own = SortedWords(t->branch);
    words.insert(words.end(), own.begin(), own.end());
  }
  std::sort(words.begin(), words.end(),
            [](const WordPower& a, const WordPower& b) { return a.rank < b.rank; });
  std::string key;
  for (const WordPower& word : words) {
    for (int k = 0; k < word.count; ++k) key += builder.Word(word.rank);
  }
  return key;
}

namespace {

// The slots' indices in ascending order of their keys from character d on: three-way radix
// quicksort, which reads each key about as far as it differs from the others (the keys of a
// large polynomial share long beginnings) instead of once per comparison.
void SortByKey(std::vector<std::size_t>::iterator first, std::vector<std::size_t>::iterator last,
               const std::vector<TermSlot>& slots, std::size_t d) {
  const auto charAt = [&](std::size_t t) {
    const std::string& key = slots[t].key;
    return d < key.size() ? static_cast<int>(static_cast<unsigned char>(key[d])) : -1;
  };
  while (last - first > 1) {
    if (last - first < 12) {
      std::sort(first, last, [&](std::size_t a, std::size_t b) {
        return std::string_view(slots[a].key).substr(std::min(d, slots[a].key.size())) <
               std::string_view(slots[b].key).substr(std::min(d, slots[b].key.size()));
      });
      return;
    }
    const int pivot = charAt(*(first + (last - first) / 2));
    auto less = first;
    auto greater = last;
    for (auto at = first; at < greater;) {
      const int c = charAt(*at);
      if (c < pivot) {
        std::iter_swap(less++, at++);
      } else if (c > pivot) {
        std::iter_swap(at, --greater);
      } else {
        ++at;
      }
    }
    SortByKey(first, less, slots, d);
    if (pivot >= 0) SortByKey(less, greater, slots, d + 1);  // -1: those keys are equal
    first = greater;
  }
}

}  // namespace

std::vector<TermSlot> MinorExpansion::Ordered(std::vector<TermSlot> slots,
                                             const std::vector<WordHash>& hashes) const {
  // Each term's place: its first appearance where that can be found, else after all of those
  // (a key no single product spells cannot occur; kept for safety), then by key.
  std::vector<std::size_t> place(slots.size(), SIZE_MAX);
  const auto order = slots.size() <= limits.walkOrderTerms
                         ? FirstAppearanceOrder(walked, searched)
                         : std::nullopt;
  if (order) {
    std::unordered_map<WordHash, std::size_t, WordHashHasher> placeOf;
    for (std::size_t k = 0; k < order->size(); ++k) placeOf.emplace((*order)[k], k);
    for (std::size_t t = 0; t < slots.size(); ++t) {
      const auto found = placeOf.find(hashes[t]);
      if (found != placeOf.end()) place[t] = found->second;
    }
  }
  std::vector<std::size_t> index(slots.size());
  for (std::size_t t = 0; t < index.size(); ++t) index[t] = t;
  // The places found are distinct; the terms without one follow, by key.
  const auto placed = std::partition(index.begin(), index.end(),
                                     [&](std::size_t t) { return place[t] != SIZE_MAX; });
  std::sort(index.begin(), placed, [&](std::size_t a, std::size_t b) { return place[a] < place[b]; });
  SortByKey(placed, index.end(), slots, 0);
  std::vector<TermSlot> ordered;
  ordered.reserve(slots.size());
  for (const std::size_t t : index) ordered.push_back(std::move(slots[t]));
  return ordered;
}

// The reference lasts until a call for a higher branch resizes the outer vector. Minor is done
// with it before it recurses or asks for another branch.
const std::vector<MinorExpansion::WordPower>& MinorExpansion::SortedWords(int branch) {
  if (static_cast<int>(sortedWords.size()) <= branch) {
    sortedWords.resize(branch + 1);
    sortedWordsReady.resize(branch + 1, 0);
  }
  // A separate flag is needed because a branch without words has an empty list even when it is
  // ready.
  if (!sortedWordsReady[branch]) {
    std::vector<int> ranks = builder.WordsOf(branch);
    std::sort(ranks.begin(), ranks.end());
    for (const int rank : ranks) {
      if (sortedWords[branch].empty() || sortedWords[branch].back().rank != rank) {
        sortedWords[branch].push_back({rank, 0});
      }
      ++sortedWords[branch].back().count;
    }
    sortedWordsReady[branch] = 1;
  }
  return sortedWords[branch];
}

const MinorExpansion::Polynomial* MinorExpansion::Minor(int row, const ColumnSet& used) {
  static const Polynomial kOne = {Term{WordHash{}, CompensatedValue{1.0, 0.0}, 1.0}};
  static const Polynomial kZero;
  if (row > entries.Size()) return &kOne;
  if (!used.Contains(entries.ClosedBefore(row))) return &kZero;
  const auto found = memo.find(used);
  if (found != memo.end()) return &found->second;
  if (memo.size() >= limits.minors) {
    status = ExpansionStatus::kBeyondReach;
    return nullptr;
  }

  // The minors below first (they use the index too), then their terms summed.
  struct Part {
    int column;
    const Polynomial* rest;
  };
  std::vector<Part> parts;
  std::size_t products = 0;  // a bound on the terms of the result
  for (const int column : entries.ColumnsOf(row)) {
    if (used.Has(column)) continue;
    const Polynomial* rest = Minor(row + 1, used.With(column));
    if (status != ExpansionStatus::kDone) return nullptr;
    if (rest->empty()) continue;
    parts.push_back({column, rest});
    products += rest->size() * entries.At(row, column).size();
  }
  Polynomial result;
  index.Reset(products);
  for (const Part& part : parts) {
    // Expanding the remaining block along its first row: the sign follows the column's place
    // among the columns still free.
    const int place = (part.column - 1) - used.CountBelow(part.column);
    const double placeSign = place % 2 == 0 ? 1.0 : -1.0;
    for (const Factor& factor : entries.At(row, part.column)) {
      const double multiplier =
          placeSign * factor.sign * (factor.coefficient != 0.0 ? factor.coefficient : 1.0);
      for (const Term& term : *part.rest) {
        const WordHash hash = term.hash + factor.hash;
        const CompensatedValue value = term.value * multiplier;
        const double magnitude = term.magnitude * std::abs(multiplier);
        std::uint32_t& at = index.Place(hash, result);
        if (at == TermIndex::kNone) {
          at = static_cast<std::uint32_t>(result.size());
          result.push_back({hash, value, magnitude, &term, factor.branch});
        } else {
          Term& sum = result[at];
          sum.value = sum.value + value;
          sum.magnitude += magnitude;
        }
      }
    }
  }
  // Terms that cancelled exactly take no further part. A sum that only nearly cancels stays:
  // whether the walk keeps the terms made from it is known only for the whole determinant.
  std::erase_if(result, [](const Term& term) { return term.value.Value() == 0.0; });
  termsKept += result.size();
  if (termsKept > limits.terms) {
    status = ExpansionStatus::kBeyondReach;
    return nullptr;
  }
  sink.CountProduct(mode);
  if (sink.StopRequested()) {
    status = ExpansionStatus::kStopped;
    return nullptr;
  }
  return &memo.emplace(used, std::move(result)).first->second;
}

}  // namespace korvel
