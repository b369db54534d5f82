#include "analyser/engine/minor_entries.h"

#include "analyser/engine/reference_walk.h"
#include "analyser/netlist/netlist_file.h"

namespace korvel {
namespace {

// A row's factors are counted in two bytes: one per record into its node and the diagonal's.
static_assert(kWideBounds.lines < 65'535);

// The sign of a permutation of 1 .. size (places[k - 1] the image of k), by its cycles.
double SignOf(const std::vector<int>& places) {
  std::vector<char> seen(places.size(), 0);
  double sign = 1.0;
  for (std::size_t start = 0; start < places.size(); ++start) {
    for (std::size_t k = start; !seen[k]; k = places[k] - 1) {
      seen[k] = 1;
      if (k != start) sign = -sign;
    }
  }
  return sign;
}

}  // namespace

MinorEntries::MinorEntries(const SymbolicMatrix& matrix, const TermBuilder& builder, int p, int q,
                           const std::vector<int>& nodeOrder) {
  const int n = matrix.size;
  minor = p != 0 && q != 0;
  size = minor ? n - 1 : n;
  // The matrix's row (or column) of each row here, and each numbered row's place here.
  const auto lineOf = [&](int removed, std::vector<int>& places) {
    std::vector<int> lines;
    for (int k = 0; k < n; ++k) {
      const int node = nodeOrder.empty() ? k + 1 : nodeOrder[k];
      if (!minor || node != removed) lines.push_back(node);
    }
    places.assign(size, 0);
    for (int k = 0; k < size; ++k) {
      places[(minor && lines[k] > removed ? lines[k] - 1 : lines[k]) - 1] = k + 1;
    }
    return lines;
  };
  const std::vector<int> rowLines = lineOf(p, placeOfRow);
  const std::vector<int> columnLines = lineOf(q, placeOfColumn);
  orderSign = SignOf(placeOfRow) * SignOf(placeOfColumn);
  rowStart.assign(size, 0);
  factorEnd.assign(static_cast<std::size_t>(size) * size, 0);
  columnsOf.assign(size, {});
  for (int r = 1; r <= size; ++r) {
    rowStart[r - 1] = static_cast<std::uint32_t>(factors.size());
    for (int c = 1; c <= size; ++c) {
      const MatrixEntry& entry = matrix.At(rowLines[r - 1], columnLines[c - 1]);
      if (entry.nonZero) columnsOf[r - 1].push_back(c);
      if (!entry.text.empty()) {
        for (const Reference& reference : ParseEntry(entry.text)) {
          Factor factor;
          factor.sign = reference.sign;
          factor.coefficient = builder.CoefficientOf(reference.branch);
          factor.hash = HashOfWords(builder.WordsOf(reference.branch));
          factor.branch = reference.branch;
          factors.push_back(factor);
        }
      }
      factorEnd[Index(r, c)] = static_cast<std::uint16_t>(factors.size() - rowStart[r - 1]);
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
