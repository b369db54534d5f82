#pragma once
// The entries of the matrix without row p and column q (both node numbers, or 0 for the whole
// matrix), parsed once into their signed branch references, with what the expansion needs of
// each branch. Rows and columns keep their old order, as when the row is moved to the bottom
// and the column to the right end, or take the order of the nodes given.
#include <cstdint>
#include <span>
#include <vector>

#include "analyser/engine/column_set.h"
#include "analyser/engine/word_hash.h"
#include "analyser/graph/symbolic_matrix.h"
#include "analyser/terms/term_builder.h"

namespace korvel {

struct Factor {
  double sign = 1.0;         // +1.0 or -1.0
  double coefficient = 0.0;  // 0.0: no numeric factor
  WordHash hash;             // of the branch name's words
  int branch = 0;
};

class MinorEntries {
 public:
  // nodeOrder: the nodes 1 .. matrix.size in the order the rows and columns are to take
  // (row p and column q left out); empty: as numbered.
  MinorEntries(const SymbolicMatrix& matrix, const TermBuilder& builder, int p, int q,
               const std::vector<int>& nodeOrder = {});

  int Size() const { return size; }
  // True for a minor, false for the whole matrix.
  bool IsMinor() const { return minor; }
  // Rows and columns 1 .. Size().
  // An entry that is not zero holds at least one factor (the diagonal's is branch 0).
  bool NonZero(int row, int column) const { return !At(row, column).empty(); }
  std::span<const Factor> At(int row, int column) const {
    const std::size_t k = Index(row, column);
    const Factor* rowFactors = factors.data() + rowStart[row - 1];
    return {rowFactors + (column == 1 ? 0 : factorEnd[k - 1]), rowFactors + factorEnd[k]};
  }
  // The columns of a row whose entry is not zero, ascending.
  const std::vector<int>& ColumnsOf(int row) const { return columnsOf[row - 1]; }
  // The columns no row from this one on reaches (row 1 .. Size() + 1): a minor that has left
  // one of them unused has no products.
  const ColumnSet& ClosedBefore(int row) const { return closedBefore[row - 1]; }
  // The determinant of these entries times OrderSign() is that of the entries as numbered:
  // the signs of the reorderings of the rows and of the columns.
  double OrderSign() const { return orderSign; }
  // Where the column numbered `numbered` (as without nodeOrder) stands here.
  int PlaceOfColumn(int numbered) const { return placeOfColumn[numbered - 1]; }
  // The row here that is row `numbered` as numbered.
  int PlaceOfRow(int numbered) const { return placeOfRow[numbered - 1]; }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * size + (column - 1);
  }

  int size = 0;
  bool minor = false;
  // The factors of all entries row by row: row r's begin at rowStart[r - 1], and those of
  // entry k end factorEnd[k] after that (a large sparse matrix is mostly zeros: two bytes
  // each, not a vector each; a row holds a factor per record at most, under 65,536).
  std::vector<Factor> factors;
  std::vector<std::uint32_t> rowStart;
  std::vector<std::uint16_t> factorEnd;
  std::vector<std::vector<int>> columnsOf;
  std::vector<ColumnSet> closedBefore;
  double orderSign = 1.0;
  std::vector<int> placeOfRow;
  std::vector<int> placeOfColumn;
};

}  // namespace korvel
