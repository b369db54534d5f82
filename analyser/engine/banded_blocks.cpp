/*
 * Decides whether a block has a nonzero permutation product by giving its rows their columns from
 * the highest banded place down. Rows orders a block once and keeps the result, Columns translates
 * the permutation's columns into banded ones, and Choices narrows what the next row may take. The
 * recursive AnyProduct shares its memo between blocks through their owners.
 */
#include "analyser/engine/banded_blocks.h"

#include <algorithm>
#include <utility>

namespace korvel {

BandedBlocks::BandedBlocks(const MinorEntries& entries, const MinorEntries& banded)
    : banded(banded), blocks(entries.Size() + 1), known(entries.Size() + 1) {}

const BandedBlocks::Block& BandedBlocks::Rows(int rows) {
  Block& block = blocks[rows];
  if (block.places.empty() && rows > 0) {
    std::vector<std::pair<int, int>> rowsByPlace;
    for (int k = 1; k <= rows; ++k) rowsByPlace.emplace_back(banded.PlaceOfRow(k), k);
    std::sort(rowsByPlace.begin(), rowsByPlace.end());
    block.owners.assign(1, 0);
    for (const auto& [place, row] : rowsByPlace) {
      block.places.push_back(place);
      // With rows 1, 2, 3 at places 2, 1, 3 the owners become 0, 2, 2, 3, so the first two places
      // use block 2's memo.
      block.owners.push_back(std::max(block.owners.back(), row));
    }
    block.firstRow.assign(banded.Size(), 0);
    for (const int row : block.places) {
      for (const int column : banded.ColumnsOf(row)) {
        // Places are visited in ascending order, so the first one written is the lowest.
        if (block.firstRow[column - 1] == 0) block.firstRow[column - 1] = row;
      }
    }
  }
  return block;
}

std::optional<ColumnSet> BandedBlocks::Columns(const std::vector<int>& perm, int rows) {
  const Block& block = Rows(rows);
  ColumnSet columns(banded.Size());
  for (int k = 1; k <= rows; ++k) {
    const int column = banded.PlaceOfColumn(perm[k]);
    if (block.firstRow[column - 1] == 0) return std::nullopt;
    columns.Add(column);
  }
  return columns;
}

std::vector<int> BandedBlocks::Choices(const Block& block, const ColumnSet& columns,
                                       int left) const {
  const int row = block.places[left - 1];
  std::vector<int> choices;
  int closing = 0;
  for (const int column : banded.ColumnsOf(row)) {
    if (!columns.Has(column)) continue;
    if (block.firstRow[column - 1] == row) {
      // One row cannot take both columns, and no row left after it reaches either.
      if (++closing == 2) return {};
      choices.assign(1, column);
    } else if (closing == 0) {
      choices.push_back(column);
    }
  }
  return choices;
}

bool BandedBlocks::AnyProduct(const std::vector<int>& perm, int rows) {
  const std::optional<ColumnSet> columns = Columns(perm, rows);
  // Columns has already filled blocks[rows] through Rows.
  return columns && AnyProduct(blocks[rows], *columns, rows);
}

bool BandedBlocks::AnyProduct(const Block& block, const ColumnSet& columns, int left) {
  if (left == 0) return true;
  auto& memo = known[block.owners[left]];
  if (const auto found = memo.find(columns); found != memo.end()) return found->second;
  // Past the limit true means undecided; only false is a proof.
  if (knownCount >= kMaxKnown) return true;
  bool any = false;
  for (const int column : Choices(block, columns, left)) {
    if (AnyProduct(block, columns.Without(column), left - 1)) {
      any = true;
      break;
    }
  }
  ++knownCount;
  memo.emplace(columns, any);
  return any;
}

}  // namespace korvel
