#pragma once
// The permutation formula in the exchange sequence of the original expansion, product for
// product and single product for single product, with the same floating-point operations in
// the same order, so the term table ends exactly as the original's. Faster in two ways: a row
// is tested as soon as the sequence fixes it, and a block whose fixed row is zero is passed
// over by its known net effect; and a key is found by its word hash, its text spelt only when
// it is new.
#include <cstdint>
#include <string>
#include <vector>

#include "analyser/engine/expansion_status.h"
#include "analyser/engine/hashed_term_table.h"
#include "analyser/engine/minor_entries.h"
#include "analyser/term_builder.h"
#include "analyser/text_sink.h"

namespace korvel {

class PermutationWalk {
 public:
  PermutationWalk(const MinorEntries& entries, const TermBuilder& builder, TextSink& sink,
                  ExpansionMode mode)
      : entries(entries), builder(builder), sink(sink), mode(mode) {}

  // Collects every single product into the table; sign is that of the first permutation.
  // Gives up with kOverBudget, the table empty, after stepBudget steps (a step is one
  // exchange of the sequence or one single product).
  ExpansionStatus Expand(double sign, TermTable& table, std::uint64_t stepBudget);
  // After Expand: whether some sum vanished and freed its slot.
  bool AnyFreed() const { return anyFreed; }

 private:
  void Permute(int m);
  void AddProduct();
  void ExpandProduct(int level, double value, WordHash hash);
  std::string SpellKey();

  const MinorEntries& entries;
  const TermBuilder& builder;
  TextSink& sink;
  ExpansionMode mode;

  HashedTermTable* terms = nullptr;
  ExpansionStatus status = ExpansionStatus::kDone;
  std::uint64_t stepsLeft = 0;
  bool anyFreed = false;
  int size = 0;
  double productSign = 1.0;
  std::vector<int> perm;
  std::vector<int> prefix;  // record numbers of the single product, the last row's first
  std::vector<int> keyWords;
};

}  // namespace korvel
