#include "analyser/graph/symbolic_matrix.h"

#include <gtest/gtest.h>

#include "analyser/graph/graph_preparation.h"
#include "analyser/netlist/netlist_records.h"

namespace korvel {
namespace {

std::unique_ptr<SymbolicMatrix> Build(const std::vector<std::string>& lines, bool reduce) {
  BranchTable table;
  EXPECT_TRUE(ParseRecords(lines, table).ok);
  NormaliseNames(table);
  ApplyNumericNamesAndMarkers(table);
  if (reduce) ReduceSeries(table);
  auto matrix = std::make_unique<SymbolicMatrix>();
  BuildMatrix(table, RenumberNodes(table), *matrix);
  return matrix;
}

TEST(BuildMatrixTest, FirstOrderSection) {
  const auto matrix = Build({"IN 1 0", "OUT 2 0", "M 1 2 1", "D 2 3", "A 3 2"}, true);
  ASSERT_EQ(matrix->size, 2);
  EXPECT_EQ(matrix->At(1, 1).text, "+0 ");
  EXPECT_EQ(matrix->At(1, 2).text, "");
  EXPECT_FALSE(matrix->At(1, 2).nonZero);
  EXPECT_EQ(matrix->At(2, 1).text, "-3 ");
  EXPECT_TRUE(matrix->At(2, 1).nonZero);
  EXPECT_EQ(matrix->At(2, 2).text, "(+0 -5 )");
}

TEST(BuildMatrixTest, ParallelBranchesShareOneEntryOfAnyLength) {
  const auto matrix = Build({"IN 1", "OUT 2", "A 1 2", "B 1 2"}, false);
  EXPECT_EQ(matrix->At(2, 1).text, "(-3 -4 )");

  std::vector<std::string> many = {"IN 1", "OUT 2"};
  std::string expected = "(";
  for (int i = 3; i <= 12; ++i) {
    many.push_back("M 1 2 " + std::to_string(i));
    expected += "-" + std::to_string(i) + " ";
  }
  EXPECT_EQ(Build(many, false)->At(2, 1).text, expected + ")");
}

// Only set entries are kept; an entry set stays where it is while others are made, also when
// the matrix grows to hold a larger node (the reference expansion swaps entries in place).
TEST(SymbolicMatrixTest, EntriesAreKeptWhereSetAndStayPut) {
  SymbolicMatrix matrix;
  matrix.Clear(3);
  const SymbolicMatrix& view = matrix;
  EXPECT_FALSE(view.At(2, 3).nonZero);
  EXPECT_EQ(view.At(7, 7).text, "");  // beyond the matrix: zero
  MatrixEntry& first = matrix.At(1, 2);
  first = {"-4 ", true};
  for (int column = 1; column <= 3; ++column) matrix.At(3, column).text = "x";
  MatrixEntry& far = matrix.At(60, 61);  // grows the matrix
  far.text = "-9 ";
  EXPECT_EQ(first.text, "-4 ");
  EXPECT_EQ(&first, &matrix.At(1, 2));
  EXPECT_EQ(view.At(1, 2).text, "-4 ");
  EXPECT_EQ(view.At(3, 2).text, "x");
  EXPECT_EQ(view.At(60, 61).text, "-9 ");
  EXPECT_FALSE(view.At(2, 1).nonZero);
  std::swap(matrix.At(1, 2), matrix.At(2, 2));  // one row, both made on the way
  EXPECT_EQ(view.At(2, 2).text, "-4 ");
  EXPECT_EQ(view.At(1, 2).text, "");
  matrix.Clear(2);
  EXPECT_EQ(view.At(1, 2).text, "");
}

}  // namespace
}  // namespace korvel
