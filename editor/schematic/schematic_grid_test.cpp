/*
 * Pins down the layout of the empty cell, the reach of Clear() and the checks in At(). The other
 * schematic code addresses cells by these fixed offsets, so a shifted label or a changed length
 * would misplace fields.
 */
#include "editor/schematic/schematic_grid.h"

#include <gtest/gtest.h>

#include <utility>

#include "editor/schematic/cell_fields.h"

namespace pellan {
namespace {

TEST(EmptyCell, HasTheFourLabelsAndBlankFields) {
  const GridCell& empty = EmptyCell();
  ASSERT_EQ(empty.size(), 76u);
  EXPECT_EQ(empty.substr(0, 4), "    ");
  EXPECT_EQ(empty.substr(4, 2), "L:");
  EXPECT_EQ(empty.substr(22, 2), "R:");
  EXPECT_EQ(empty.substr(40, 2), "U:");
  EXPECT_EQ(empty.substr(58, 2), "D:");
  for (Direction d : kDirections) EXPECT_EQ(Field(empty, d), std::string(16, ' '));
}

TEST(SchematicGrid, ClearEmptiesTheWholeStorage) {
  SchematicGrid grid;
  // At() checks the length before the assignment, so the short text gets in; Clear() has to
  // restore it, or the next At(0, 0) would stop.
  grid.At(0, 0) = "x";
  grid.At(24, 25).replace(0, 4, "0001");
  grid.At(3, 7).replace(6, 1, "A");
  grid.Clear();
  int empty = 0;
  for (int row = 0; row <= kGridRows; ++row) {
    for (int column = 0; column <= kGridColumns; ++column) {
      empty += IsEmptyCell(grid.At(row, column)) ? 1 : 0;
    }
  }
  // Rows 0 to 24 and columns 0 to 25 make 25 * 26 = 650 cells, border included.
  EXPECT_EQ(empty, 25 * 26);
}

// Off by one past the last column would be the next row's column 0 in the storage.
TEST(SchematicGridDeathTest, APlaceOutsideTheGridOrACellOfTheWrongLengthStops) {
#ifdef NDEBUG
  GTEST_SKIP() << "the checks are compiled out with NDEBUG";
#else
  SchematicGrid grid;
  const struct {
    int row, column;
  } outside[] = {{1, kGridColumns + 1}, {kGridRows + 1, 1}, {-1, 1}, {1, -1}};
  for (const auto& place : outside) {
    // The death runs in a child process, so the loop goes on; the empty pattern accepts any
    // message.
    EXPECT_DEATH(grid.At(place.row, place.column), "") << place.row << ", " << place.column;
  }
  grid.At(2, 3) += "x";
  EXPECT_DEATH(grid.At(2, 3), "");
  EXPECT_DEATH(std::as_const(grid).At(2, 3), "");
#endif
}

}  // namespace
}  // namespace pellan
