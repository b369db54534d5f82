#include "analyser/engine/minor_entries.h"

#include "analyser/engine/reference_walk.h"

namespace korvel {

MinorEntries::MinorEntries(const SymbolicMatrix& matrix, const TermBuilder& builder, int p, int q) {
  const int n = matrix.size;
  minor = p != 0 && q != 0;
  size = minor ? n - 1 : n;
  const auto old = [&](int index, int removed) {
    return minor && index >= removed ? index + 1 : index;
  };
  nonZero.assign(static_cast<std::size_t>(size) * size, 0);
  factors.assign(static_cast<std::size_t>(size) * size, {});
  columnsOf.assign(size, {});
  for (int r = 1; r <= size; ++r) {
    for (int c = 1; c <= size; ++c) {
      const MatrixEntry& entry = matrix.At(old(r, p), old(c, q));
      nonZero[Index(r, c)] = entry.nonZero;
      if (entry.nonZero) columnsOf[r - 1].push_back(c);
      for (const Reference& reference : ParseEntry(entry.text)) {
        Factor factor;
        factor.sign = reference.sign;
        factor.coefficient = builder.CoefficientOf(reference.branch);
        factor.hash = HashOfWords(builder.WordsOf(reference.branch));
        factor.branch = reference.branch;
        factors[Index(r, c)].push_back(factor);
      }
    }
  }
  std::vector<int> lastRow(size + 1, 0);  // by column
  for (int r = 1; r <= size; ++r) {
    for (const int c : columnsOf[r - 1]) lastRow[c] = r;
  }
  closedBefore.assign(size + 1, ColumnSet(size));
  for (int r = 2; r <= size + 1; ++r) {
    closedBefore[r - 1] = closedBefore[r - 2];
    for (int c = 1; c <= size; ++c) {
      if (lastRow[c] == r - 1) closedBefore[r - 1].Add(c);
    }
  }
  // A column no row reaches is closed from the start.
  for (int c = 1; c <= size; ++c) {
    if (lastRow[c] == 0) {
      for (ColumnSet& closed : closedBefore) closed.Add(c);
    }
  }
}

}  // namespace korvel
