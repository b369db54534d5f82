#include "editor/schematic/schematic_file.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/schematic/cell_fields.h"
#include "editor/schematic/scratch_folder_test_support.h"

namespace pellan {
namespace {

// GoogleTest builds a new fixture for each test, so grid and folder contents do not carry over
// from one test to the next.
class SchematicFileTest : public testing::Test {
 protected:
  // The drawing section of `area` as the bytes of a file.
  std::string Written(const GridArea& area = WholeGrid()) {
    TextFile file;
    EXPECT_TRUE(file.Open(folder.Path("out.PSC"), 'O'));
    EXPECT_TRUE(WriteDrawingSection(file, grid, area));
    // Closed before the bytes are read, so that buffered output has reached the file.
    EXPECT_TRUE(file.Close());
    return folder.Read("out.PSC");
  }

  DrawingSection ReadBack(const std::string& bytes) {
    folder.Write("in.PSC", bytes);
    TextFile file;
    EXPECT_TRUE(file.Open(folder.Path("in.PSC"), 'I'));
    DrawingSection section;
    EXPECT_TRUE(ReadDrawingSection(file, section));
    return section;
  }

  ScratchFolder folder;
  SchematicGrid grid;
};

TEST_F(SchematicFileTest, OneNumberedCellGivesHeaderAndCellLine) {
  grid.At(3, 2).replace(0, 4, "0001");
  const std::string expected =
      "* Drawing  ( 1, 2)\r\n"
      "*  2  3 [" + grid.At(3, 2) + "]\r\n";
  EXPECT_EQ(Written(), expected);
  // Skips the 20 header bytes and leaves out the CR LF, so the offsets below are those within one
  // line.
  const std::string cellLine = expected.substr(20, 86);
  EXPECT_EQ(cellLine.size(), 86u);
  EXPECT_EQ(cellLine.substr(2, 2), " 2");
  EXPECT_EQ(cellLine.substr(5, 2), " 3");
  EXPECT_EQ(cellLine.substr(9, 76), grid.At(3, 2));
}

TEST_F(SchematicFileTest, EmptyGridWritesTheHeaderOnly) {
  EXPECT_EQ(Written(), "* Drawing  ( 0, 0)\r\n");
  const DrawingSection section = ReadBack(Written());
  EXPECT_TRUE(section.hasHeader);
  EXPECT_TRUE(section.cells.empty());
}

// At() takes the row first, so the cells stand at column 4, row 20 and at column 12, rows 5 and 2.
// The smallest column and the smallest row come from different cells, giving the origin 4 - 1 = 3
// and 2 - 1 = 1. Columns form the outer loop of the scan, so row 2 of column 12 precedes row 5
// although it was set later.
TEST_F(SchematicFileTest, CellsComeInScanOrderWithIndependentMinima) {
  SetField(grid.At(20, 4), Direction::kUp, "A");
  SetField(grid.At(5, 12), Direction::kLeft, "D");
  SetField(grid.At(2, 12), Direction::kDown, "M+2.000000000000");
  const std::string bytes = Written();
  EXPECT_EQ(bytes.substr(0, 20), "* Drawing  ( 3, 1)\r\n");
  const std::size_t first = bytes.find("*  4 20 [");
  const std::size_t second = bytes.find("* 12  2 [");
  const std::size_t third = bytes.find("* 12  5 [");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_EQ(bytes.size(), 20u + 3 * 88);
}

// The cell at (1, 1) lies outside the area and must affect neither the lines nor the origin, which
// is 10 - 1 = 9 both ways.
TEST_F(SchematicFileTest, AreaLimitsCellsAndOrigin) {
  SetField(grid.At(1, 1), Direction::kRight, "A");
  SetField(grid.At(10, 10), Direction::kRight, "A");
  SetField(grid.At(12, 11), Direction::kDown, "J");
  EXPECT_EQ(Written(GridArea{9, 9, 12, 12}),
            "* Drawing  ( 9, 9)\r\n"
            "* 10 10 [" + grid.At(10, 10) + "]\r\n"
            "* 11 12 [" + grid.At(12, 11) + "]\r\n");
  // A released block's corners (32767) are clamped to the grid.
  EXPECT_EQ(Written(GridArea{9, 9, 32767, 32767}).size(), 20u + 2 * 88);
}

TEST_F(SchematicFileTest, MikBytesGoThroughUnchanged) {
  SetField(grid.At(1, 1), Direction::kRight, "Ma\xF9\x80\xAF");
  const std::string bytes = Written();
  EXPECT_NE(bytes.find("Ma\xF9\x80\xAF"), std::string::npos);
  const DrawingSection section = ReadBack(bytes);
  ASSERT_EQ(section.cells.size(), 1u);
  // The labels stand at their usual places, so ParseCellText takes the text as it is; its
  // upper-case copy serves only to find labels.
  EXPECT_EQ(section.cells[0].text, grid.At(1, 1));
}

TEST_F(SchematicFileTest, WriteReadWriteGivesTheSameBytes) {
  grid.At(1, 1).replace(0, 4, "0001");
  SetField(grid.At(1, 1), Direction::kLeft, "I");
  SetField(grid.At(1, 1), Direction::kRight, "M+.5000000000000");
  SetField(grid.At(1, 2), Direction::kRight, "J");
  // The literal is split because a hex escape takes in all hex digits that follow, and "a1" would
  // become part of it.
  SetField(grid.At(7, 24), Direction::kDown, "Mk\xF9" "a1");
  // The last row and column with the highest node number, so the far corner of the grid is covered
  // too.
  grid.At(24, 25).replace(0, 4, "0600");
  SetField(grid.At(24, 25), Direction::kRight, "O");
  const std::string first = Written();

  const DrawingSection section = ReadBack(first);
  ASSERT_TRUE(section.hasHeader);
  // The cell at (1, 1) is occupied, so the origin is 1 - 1 = 0 in both directions.
  EXPECT_EQ(section.originColumn, 0);
  EXPECT_EQ(section.originRow, 0);
  SchematicGrid copy;
  // Lines carry absolute positions, so the origin is not added here.
  for (const ParsedCellLine& line : section.cells) copy.At(line.row, line.column) = line.text;
  // Written() saves the fixture's grid, so the copy has to replace it before the second write.
  grid = copy;
  EXPECT_EQ(Written(), first);
}

TEST_F(SchematicFileTest, ReadingSkipsTheNetlistAndStrayLines) {
  const std::string cell = EmptyCell();
  const DrawingSection section = ReadBack(
      "IN 1 2\r\n"
      "* Warning! Input Node not defined.\r\n"
      "*  3  3 [" + cell + "]\r\n"  // before the header: part of the netlist
      "\r\n"
      "* drawing  ( 2, 3)\r\n"
      "\r\n"
      "not a cell line\r\n"
      "*  9\r\n"                     // too short to hold a cell
      "* 10  4 []\r\n"               // exactly 10 characters: an empty cell text
      "*  5  6 [" + cell + "]");     // the last line may lack its end
  EXPECT_TRUE(section.hasHeader);
  EXPECT_EQ(section.originColumn, 2);
  EXPECT_EQ(section.originRow, 3);
  // The line for column 3, row 3 is absent because cells count only once the header has been seen.
  ASSERT_EQ(section.cells.size(), 2u);
  EXPECT_EQ(section.cells[0].column, 10);
  EXPECT_EQ(section.cells[0].row, 4);
  // With no labels to find, ParseCellText returns the empty cell it started from, at full length.
  EXPECT_EQ(section.cells[0].text, EmptyCell());
  EXPECT_EQ(section.cells[1].column, 5);
  EXPECT_EQ(section.cells[1].row, 6);
}

TEST_F(SchematicFileTest, HeaderWithoutNumbersGivesOriginZero) {
  // The line has 9 characters, so both number fields, at offsets 12 and 15, start past its end and
  // read as 0.
  const DrawingSection section = ReadBack("* DRAWING\r\n");
  EXPECT_TRUE(section.hasHeader);
  EXPECT_EQ(section.originColumn, 0);
  EXPECT_EQ(section.originRow, 0);
}

TEST_F(SchematicFileTest, FileWithoutHeaderHasNoDrawing) {
  const DrawingSection section = ReadBack("IN 1 2\r\n*  1  1 [" + EmptyCell() + "]\r\n");
  EXPECT_FALSE(section.hasHeader);
  EXPECT_TRUE(section.cells.empty());
}

TEST_F(SchematicFileTest, NewEmptySchematicIsHeaderAndEmptyLine) {
  std::string error;
  ASSERT_TRUE(CreateEmptySchematicFile(folder.Path("NEW.PSC"), error));
  EXPECT_EQ(folder.Read("NEW.PSC"), "* Drawing  ( 0, 0)\r\n\r\n");
  // Opening for output does not create missing folders, so this write fails and must leave a
  // reason.
  EXPECT_FALSE(CreateEmptySchematicFile(folder.Path("no/such/folder/NEW.PSC"), error));
  EXPECT_FALSE(error.empty());
}

TEST_F(SchematicFileTest, RebuiltCellLineIsParsed) {
  // "R:" stands at offset 8 of the cell text instead of 22, so the text is rebuilt. Its span
  // "R:M0.5 " has 7 characters, fewer than 16, and is copied without rewriting the number; blanks
  // fill the remaining width.
  const DrawingSection section = ReadBack("* Drawing  ( 0, 0)\r\n*  1  2 [0007L:A R:M0.5 U: D:D]\r\n");
  ASSERT_EQ(section.cells.size(), 1u);
  EXPECT_EQ(section.cells[0].text.substr(0, 4), "0007");
  EXPECT_EQ(Field(section.cells[0].text, Direction::kRight), "M0.5" + std::string(12, ' '));
}

}  // namespace
}  // namespace pellan
