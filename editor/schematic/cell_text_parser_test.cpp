/*
 * Feeds cell texts to ParseCellText along both of its paths: texts with the labels at their
 * standard places, which are kept and only brought to 76 characters, and texts whose labels stand
 * elsewhere, which are rebuilt field by field. The rebuilt cases cover spans below and above the
 * 16-character limit, missing or misordered labels and lower-case labels. A final loop over random
 * texts checks the length and the node field.
 */
#include "editor/schematic/cell_text_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor/schematic/cell_fields.h"

namespace pellan {
namespace {

std::string Blanks(int n) { return std::string(n, ' '); }

TEST(ParseCellText, StandardLayoutIsTakenUnchanged) {
  GridCell cell = EmptyCell();
  cell.replace(0, 4, "0012");
  SetField(cell, Direction::kRight, std::string("M+2.000000000000"));
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape.
  SetField(cell, Direction::kDown, "Ma\xF9" "b");  // MIK bytes, the multiplication dot included
  EXPECT_EQ(ParseCellText(cell), cell);
}

TEST(ParseCellText, LowerCaseLabelsAtTheStandardPlacesStay) {
  GridCell cell = EmptyCell();
  cell[4] = 'l';
  cell[58] = 'd';
  SetField(cell, Direction::kLeft, "A");
  EXPECT_EQ(ParseCellText(cell), cell);
}

TEST(ParseCellText, StandardLayoutIsBroughtToCellLength) {
  const GridCell cell = EmptyCell();
  // The D label ends at index 59, so 62 characters still pass as standard layout and the missing
  // 14 are filled with blanks.
  EXPECT_EQ(ParseCellText(cell.substr(0, 62)), cell);
  EXPECT_EQ(ParseCellText(cell + "extra"), cell);
}

TEST(ParseCellText, ShortSpansAreCopiedFromTheLabelOn) {
  // The L span runs from index 4 to the R label at 8; its 4 characters, label included, are copied
  // to the standard place. The other spans are 7, 3 and 3 long, all below 16.
  const GridCell cell = ParseCellText("0007L:A R:M0.5 U: D:D");
  ASSERT_EQ(cell.size(), 76u);
  EXPECT_EQ(cell.substr(0, 4), "0007");
  EXPECT_EQ(Field(cell, Direction::kLeft), "A" + Blanks(15));
  EXPECT_EQ(Field(cell, Direction::kRight), "M0.5" + Blanks(12));
  EXPECT_EQ(Field(cell, Direction::kUp), Blanks(16));
  EXPECT_EQ(Field(cell, Direction::kDown), "D" + Blanks(15));
  EXPECT_EQ(cell.substr(22, 2), "R:");
}

TEST(ParseCellText, LongSpanMultiplierIsSqueezedAndRewritten) {
  // 17 characters after the label, blanks inside.
  const GridCell cell = ParseCellText("    L:A R:M 0 . 2 5          U: D:");
  // Squeezing gives "M0.25"; the part after the letter reads as 0.25 and is written back as a
  // 15-character coefficient.
  EXPECT_EQ(Field(cell, Direction::kRight), "M+.2500000000000");
  EXPECT_EQ(Field(cell, Direction::kLeft), "A" + Blanks(15));
}

TEST(ParseCellText, LongSpanWithoutNumberKeepsItsSqueezedText) {
  const GridCell cell =
      ParseCellText("0001 L:  M  a  1  *  b  c  d  e  f  g  h  i  j  k  l  R:A U: D:");
  // After the M the text does not start with a number and reads as 0, so the 15 squeezed
  // characters are kept and one blank fills the field.
  EXPECT_EQ(Field(cell, Direction::kLeft), "Ma1*bcdefghijkl ");
  EXPECT_EQ(cell.substr(0, 4), "0001");
  // Squeezing leaves nothing here, so the parser must return before it takes the part after the
  // first letter, which an empty text does not have.
  const GridCell blanks = ParseCellText("L:" + Blanks(20) + "R:A U: D:");
  EXPECT_EQ(Field(blanks, Direction::kLeft), Blanks(16));
}

TEST(ParseCellText, MissingOrMisorderedLabelsLeaveFieldsBlank) {
  // Without "R:" the L field has no end.
  EXPECT_EQ(Field(ParseCellText("    L:A U:D D:A"), Direction::kLeft), Blanks(16));
  // "R:" after "U:": the R span would end before it starts; the U span runs on to "D:".
  const GridCell cell = ParseCellText("    U:A  R:D  D:A");
  EXPECT_EQ(Field(cell, Direction::kRight), Blanks(16));
  // From the U label at 4 to the D label at 14 there are 10 characters, a short span, so the text
  // is copied with its blanks and the stray R label.
  EXPECT_EQ(Field(cell, Direction::kUp), "A  R:D  " + Blanks(8));
  EXPECT_EQ(Field(cell, Direction::kDown), "A" + Blanks(15));
}

TEST(ParseCellText, LabelsAreFoundInAnyLetterCase) {
  const GridCell cell = ParseCellText("0003l:A r:D u: d:J");
  EXPECT_EQ(FieldLetter(cell, Direction::kLeft), 'A');
  EXPECT_EQ(FieldLetter(cell, Direction::kRight), 'D');
  EXPECT_EQ(FieldLetter(cell, Direction::kDown), 'J');
}

TEST(ParseCellText, EmptyTextGivesTheEmptyCell) {
  EXPECT_EQ(ParseCellText(""), EmptyCell());
  // Only the two characters present are replaced; the rest of the node field stays blank.
  EXPECT_EQ(ParseCellText("12"), "12" + EmptyCell().substr(2));
}

// Whatever a hand-edited line holds, the result is a cell of the right length whose node
// field comes from the text's first four characters.
TEST(ParseCellText, AnyTextGivesACellOfCellLength) {
  // The fixed seed repeats the same 5000 texts on each run, so a failure can be reproduced.
  std::mt19937 random(76);
  // The 15-blank piece behind a label makes a span of at least 17, which reaches the long-span
  // path; "1e" and "9E99" give it unfinished and huge numbers.
  const std::string pieces[] = {"L:", "R:", "U:", "D:", "l:", "M", "J", " ", "0.5", "1e", "9E99",
                                "\xF9", std::string(1, '\0'), "               ", ":"};
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    const int count = static_cast<int>(random() % 30);
    for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
    const GridCell cell = ParseCellText(text);
    ASSERT_EQ(cell.size(), 76u) << text;
    std::string node = text.substr(0, 4);
    node.resize(4, ' ');
    ASSERT_EQ(cell.substr(0, 4), node) << text;
  }
}

}  // namespace
}  // namespace pellan
