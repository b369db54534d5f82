/*
 * Checks the cell text layout through the functions that read and write it: field starts,
 * direction steps, scan codes, in-place field writes, letter search and the empty and numbered
 * states. The cases begin with EmptyCell(), change it through SetField or raw replacements, and
 * then read it back, so a shift of one character in the layout shows up as a wrong field.
 */
#include "editor/schematic/cell_fields.h"

#include <gtest/gtest.h>

namespace pellan {
namespace {

// Starts from the empty cell, so fields not listed stay blank; if a direction were listed twice,
// the later text would win.
GridCell CellWith(std::initializer_list<std::pair<Direction, const char*>> fields) {
  GridCell cell = EmptyCell();
  for (const auto& [d, text] : fields) SetField(cell, d, text);
  return cell;
}

TEST(CellFields, PositionsStepsAndLetters) {
  EXPECT_EQ(FieldStart(Direction::kLeft), 7);
  EXPECT_EQ(FieldStart(Direction::kRight), 25);
  EXPECT_EQ(FieldStart(Direction::kUp), 43);
  EXPECT_EQ(FieldStart(Direction::kDown), 61);
  EXPECT_EQ(Opposite(Direction::kUp), Direction::kDown);
  EXPECT_EQ(Opposite(Direction::kRight), Direction::kLeft);
  EXPECT_EQ(ColumnStep(Direction::kLeft), -1);
  EXPECT_EQ(RowStep(Direction::kDown), 1);
  EXPECT_EQ(DirectionLetter(Direction::kUp), 'U');
}

TEST(CellFields, ScanCodesGiveDirections) {
  Direction d = Direction::kLeft;
  ASSERT_TRUE(DirectionFromScanCode(72, d));
  EXPECT_EQ(d, Direction::kUp);
  ASSERT_TRUE(DirectionFromScanCode(77, d));
  EXPECT_EQ(d, Direction::kRight);
  ASSERT_TRUE(DirectionFromScanCode(80, d));
  EXPECT_EQ(d, Direction::kDown);
  ASSERT_TRUE(DirectionFromScanCode(75, d));
  EXPECT_EQ(d, Direction::kLeft);
  // 71 lies directly below the code for up, which catches a test by range instead of by exact
  // code.
  EXPECT_FALSE(DirectionFromScanCode(71, d));
}

TEST(CellFields, SetFieldOverwritesInPlaceAndKeepsTheLength) {
  GridCell cell = CellWith({{Direction::kRight, "M+.5000000000000 and more"}});
  ASSERT_EQ(cell.size(), 76u);
  EXPECT_EQ(Field(cell, Direction::kRight), "M+.5000000000000");
  EXPECT_EQ(FieldLetter(cell, Direction::kRight), 'M');
  EXPECT_EQ(FieldParameter(cell, Direction::kRight), "+.5000000000000");
  // The R field fills indexes 24 to 39, so the U label at 40 is the first thing an uncut text
  // would overwrite.
  EXPECT_EQ(cell.substr(40, 2), "U:");
  // A shorter text has to blank the rest of the field, or digits of the old number would remain
  // behind the new letter.
  SetField(cell, Direction::kRight, "A");
  EXPECT_EQ(Field(cell, Direction::kRight), "A" + std::string(15, ' '));
}

TEST(CellFields, FindFieldTakesTheFirstFieldWithTheLetter) {
  Direction d = Direction::kLeft;
  const GridCell cell = CellWith({{Direction::kLeft, "M+2.000000000000"}, {Direction::kUp, "D"}});
  ASSERT_TRUE(FindField(cell, 'D', d));
  EXPECT_EQ(d, Direction::kUp);
  ASSERT_TRUE(FindField(cell, 'M', d));
  EXPECT_EQ(d, Direction::kLeft);
  EXPECT_FALSE(FindField(cell, 'J', d));

  // Both fields match, and R comes before D in the search order.
  const GridCell two = CellWith({{Direction::kRight, "A"}, {Direction::kDown, "A"}});
  ASSERT_TRUE(FindField(two, 'A', d));
  EXPECT_EQ(d, Direction::kRight);
}

TEST(CellFields, FindFieldIgnoresColonsInsideTexts) {
  // A hand-edited text with ":M" inside the L field and in the node field; only R holds "M".
  GridCell cell = CellWith({{Direction::kLeft, "A:M"}, {Direction::kRight, "M2"}});
  // This puts a colon and M at index 1, ahead of every label, so a plain search of the whole cell
  // would stop here instead of at the R label.
  cell.replace(0, 4, " :M ");
  Direction d = Direction::kLeft;
  ASSERT_TRUE(FindField(cell, 'M', d));
  EXPECT_EQ(d, Direction::kRight);
}

TEST(CellFields, EmptyAndNumbered) {
  GridCell cell = EmptyCell();
  EXPECT_TRUE(IsEmptyCell(cell));
  EXPECT_FALSE(IsNumbered(cell));
  cell.replace(0, 4, "0012");
  EXPECT_FALSE(IsEmptyCell(cell));
  EXPECT_TRUE(IsNumbered(cell));
  GridCell lower = EmptyCell();
  lower[4] = 'l';  // a label in lower case is no longer the empty cell
  EXPECT_FALSE(IsEmptyCell(lower));
}

}  // namespace
}  // namespace pellan
