#pragma once
// The blocks of the walk's exchange sequence (rows 1 .. rows of the entries over the columns
// perm[1 .. rows]) seen in a banded order of the same entries: what a block holds does not
// depend on the order of its rows, so they are expanded in the banded order, where few sets of
// columns occur whatever the numbering, and blocks of the same lowest rows share their sets.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "analyser/engine/column_set.h"
#include "analyser/engine/minor_entries.h"

namespace korvel {

class BandedBlocks {
 public:
  // banded: the same entries in another order (it may be entries itself).
  BandedBlocks(const MinorEntries& entries, const MinorEntries& banded);

  struct Block {
    std::vector<int> places;    // the block's rows by their banded places, ascending
    std::vector<int> firstRow;  // by banded column: the lowest of those places reaching it, or 0
    // owners[k]: the smallest block whose first k places are this block's first k (the
    // highest row number among them); the two expand alike over the same columns.
    std::vector<int> owners;
  };

  const Block& Rows(int rows);
  // The banded columns of perm[1 .. rows]; nullopt when a row of the block cannot reach one of
  // them, so that the block has no product.
  std::optional<ColumnSet> Columns(const std::vector<int>& perm, int rows);
  // The columns that the next row of a block left with these `left` columns may take: all it
  // reaches among them, or only the one that no later row reaches (none when there are two).
  std::vector<int> Choices(const Block& block, const ColumnSet& columns, int left) const;
  const MinorEntries& Banded() const { return banded; }

  // Whether the block has a permutation product with no zero entry, each set of columns
  // judged once (a few tens of bytes each); true also when more than kMaxKnown sets would
  // have to be kept.
  bool AnyProduct(const std::vector<int>& perm, int rows);

 private:
  bool AnyProduct(const Block& block, const ColumnSet& columns, int left);

  const MinorEntries& banded;
  std::vector<Block> blocks;  // by rows, filled when first needed
  static constexpr std::size_t kMaxKnown = 250'000;
  std::size_t knownCount = 0;
  std::vector<std::unordered_map<ColumnSet, bool, ColumnSet::Hasher>> known;  // by owner
};

}  // namespace korvel
