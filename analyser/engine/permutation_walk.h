#pragma once
// The permutation formula in the exchange sequence of the reference walk (Expansion), product
// for product and single product for single product, with the same floating-point operations in
// the same order, so the term table ends exactly as the reference's. Faster in two ways: a row
// is tested as soon as the sequence fixes it, and a block whose fixed row is zero is passed
// over by its known net effect; a key is found by its word hash, its text spelt only when it is
// new; and the products of the rows above are kept while the rows below change, so a single
// product costs one multiplication and, its key found once per key class and factor, one
// addition into the table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analyser/engine/banded_blocks.h"
#include "analyser/engine/expansion_status.h"
#include "analyser/engine/hashed_term_table.h"
#include "analyser/engine/minor_entries.h"
#include "analyser/engine/partial_products.h"
#include "analyser/terms/term_builder.h"
#include "analyser/text/text_sink.h"

namespace korvel {

// The most products one level of the walk keeps; below a larger level the rows are multiplied
// out one single product at a time.
constexpr std::size_t kMaxPartialProducts = std::size_t{1} << 20;

class PermutationWalk {
 public:
  // banded: the same entries in a banded order, in which the walk finds the blocks that hold
  // no product (nullptr: entries itself).
  PermutationWalk(const MinorEntries& entries, const TermBuilder& builder, TextSink& sink,
                  ExpansionMode mode, std::size_t partialLimit = kMaxPartialProducts,
                  const MinorEntries* banded = nullptr)
      : entries(entries),
        builder(builder),
        sink(sink),
        mode(mode),
        partialLimit(partialLimit),
        blocks(entries, banded != nullptr ? *banded : entries) {}

  // Collects every single product into the table; sign is that of the first permutation.
  // Gives up with kOverBudget, the table empty, after stepBudget steps (a step is one
  // exchange of the sequence or one single product).
  ExpansionStatus Expand(double sign, TermTable& table, std::uint64_t stepBudget);
  // After Expand: whether some sum vanished and freed its slot.
  bool AnyFreed() const { return anyFreed; }

 private:
  void Permute(int m);
  void AddProduct();
  void CollectLastRow();
  void CollectTail(int tail, std::size_t combinations);
  void ExpandProduct(int level, double value, WordHash hash);
  void FillPrefix(int level, int keyClass);
  std::string SpellKey();

  const MinorEntries& entries;
  const TermBuilder& builder;
  TextSink& sink;
  ExpansionMode mode;
  std::size_t partialLimit;
  // A block of at least kTestedRows rows is entered only when it holds a product: a numbering
  // that scatters the graph leaves most blocks without one (the smaller ones are few to walk).
  static constexpr int kTestedRows = 5;
  BandedBlocks blocks;

  HashedTermTable* terms = nullptr;
  ExpansionStatus status = ExpansionStatus::kDone;
  std::uint64_t stepsLeft = 0;
  bool anyFreed = false;
  int size = 0;
  double productSign = 1.0;
  std::vector<int> perm;
  std::vector<int> prefix;  // record numbers of the single product, the last row's first
  // levels[m]: the products of rows Size() .. m, m from 2; levels[Size() + 1] the empty one.
  // Those from validFrom on hold the products of the current permutation's rows.
  std::vector<PartialLevel> levels;
  int validFrom = 1;
  // The rows multiplied out per kept product, for a permutation of at least
  // kManySingleProducts: at most kMaxTailRows, at most kMaxTailCombinations choices in all.
  static constexpr std::size_t kManySingleProducts = 4096;
  static constexpr int kMaxTailRows = 4;
  static constexpr std::size_t kMaxTailCombinations = 256;
  std::vector<WordHash> tailHashes;  // by choice of factors in the tail rows
  std::vector<double> tailMultipliers;  // of every choice, one after the other
  std::vector<std::size_t> tailMultiplierEnds;  // by choice: where its multipliers end
  std::vector<WordHash> longerHashes;  // the same while a row is added
  std::vector<double> longerMultipliers;
  std::vector<std::size_t> longerMultiplierEnds;
  std::vector<int> keyIds;           // by class of the kept level * choices + choice
  std::vector<int> keyWords;
};

}  // namespace korvel
