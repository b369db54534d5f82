#include "editor/schematic/schematic_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/schematic_file.h"
#include "editor/schematic/set_edge.h"
#include "editor/schematic/scratch_folder_test_support.h"

namespace pellan {
namespace {

// Both numbers are padded to two characters, so column 2, row 3 gives "*  2  3 [" before the cell
// text.
std::string CellLine(int column, int row, const GridCell& cell) {
  char position[16];
  std::snprintf(position, sizeof position, "* %2d %2d [", column, row);
  return position + cell + "]\r\n";
}

// The number is padded or cut to 4 characters before it replaces the first 4 of the blank cell,
// which keeps the text at 76. An empty number therefore gives a blank node field.
GridCell Cell(std::string node, Direction d, const char* field) {
  GridCell cell = EmptyCell();
  node.resize(4, ' ');
  cell.replace(0, 4, node);
  SetField(cell, d, field);
  return cell;
}

class SchematicReaderTest : public testing::Test {
 protected:
  // Each call rewrites drawing.PSC, but grid, nodes and questions carry over, so a second Read in
  // a test starts from the result of the first.
  ReadOutcome Read(const std::string& bytes, int mode, int columnOffset = 0, int rowOffset = 0) {
    ReadRequest request;
    request.fileName = folder.Write("drawing.PSC", bytes);
    request.fileMode = mode;
    request.columnOffset = columnOffset;
    request.rowOffset = rowOffset;
    request.askOverlap = [this] {
      ++questions;
      return answer;
    };
    return ReadSchematicFile(request, grid, nodes);
  }

  ScratchFolder folder;
  SchematicGrid grid;
  NodeTable nodes;
  int questions = 0;
  // True lets the file overwrite what is there; a test that wants the existing elements kept sets
  // it to false before reading.
  bool answer = true;
};

TEST_F(SchematicReaderTest, ReadReplacesTheSchematic) {
  SetField(grid.At(9, 9), Direction::kRight, "A");
  grid.At(0, 0).replace(0, 4, "0042");  // even the storage's border is reset
  const ReadOutcome outcome =
      Read("IN 1 2\r\n\r\n* Drawing  ( 1, 2)\r\n" +
               CellLine(2, 3, Cell("0001", Direction::kLeft, "I")) +
               CellLine(3, 3, Cell("0002", Direction::kRight, "O")),
           kFileModeRead);
  EXPECT_EQ(outcome.status, ReadStatus::kOk);
  EXPECT_TRUE(outcome.hasDrawing);
  EXPECT_EQ(outcome.cellsPlaced, 2);
  EXPECT_EQ(questions, 0);
  EXPECT_TRUE(IsEmptyCell(grid.At(9, 9)));
  EXPECT_TRUE(IsEmptyCell(grid.At(0, 0)));
  // Read mode ignores the origin and keeps the node numbers.
  EXPECT_EQ(grid.At(3, 2), Cell("0001", Direction::kLeft, "I"));
  EXPECT_EQ(grid.At(3, 3), Cell("0002", Direction::kRight, "O"));
  EXPECT_EQ(nodes.role[1], kRoleInput);
  EXPECT_EQ(nodes.role[2], kRoleOutput);
}

TEST_F(SchematicReaderTest, ReadingTwiceGivesTheSameSchematic) {
  const std::string bytes = "* Drawing  ( 0, 0)\r\n" + CellLine(1, 1, Cell("0001", Direction::kRight, "A"));
  Read(bytes, kFileModeRead);
  // This has to be a copy, because the second read clears and refills the same grid.
  const SchematicGrid first = grid;
  Read(bytes, kFileModeRead);
  for (int column = 0; column <= kGridColumns; ++column) {
    for (int row = 0; row <= kGridRows; ++row) EXPECT_EQ(grid.At(row, column), first.At(row, column));
  }
  // Had the first drawing still been there, the second read would have collided with it and asked.
  EXPECT_EQ(questions, 0);
}

TEST_F(SchematicReaderTest, WrittenGridReadsBackToTheSameBytes) {
  // The checks inside are EXPECT because the lambda returns a string, and ASSERT macros work only
  // in functions returning void.
  const auto write = [this](const SchematicGrid& from) {
    TextFile file;
    EXPECT_TRUE(file.Open(folder.Path("saved.PSC"), 'O'));
    EXPECT_TRUE(file.WriteLine("IN 1 1") && file.WriteLine(""));
    EXPECT_TRUE(WriteDrawingSection(file, from, WholeGrid()));
    EXPECT_TRUE(file.Close());
    return folder.Read("saved.PSC");
  };
  SchematicGrid drawn;
  drawn.At(4, 3) = Cell("0001", Direction::kLeft, "I");
  // The letter and 15 parameter characters fill the 16-character field to its end, so a cut or
  // shifted field would show.
  SetField(drawn.At(4, 3), Direction::kRight, "M-5.000000000E-2");
  SetField(drawn.At(4, 4), Direction::kRight, "J");
  drawn.At(4, 6) = Cell("0002", Direction::kRight, "O");
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  // The byte 0xF9 checks that text outside ASCII survives the round trip.
  SetField(drawn.At(4, 6), Direction::kUp, "Ma\xF9" "b");
  SetField(drawn.At(3, 6), Direction::kLeft, "D");
  const std::string first = write(drawn);
  ReadRequest request;
  request.fileName = folder.Path("saved.PSC");
  ASSERT_EQ(ReadSchematicFile(request, grid, nodes).status, ReadStatus::kOk);
  EXPECT_EQ(write(grid), first);
}

// Placing a bypass line examines only its first connection, so the editor lets an element
// drawn before it share the second one. The file read back must keep both, in either order
// of the lines.
TEST_F(SchematicReaderTest, BypassLineSharingItsSecondHalfIsReadBack) {
  SchematicGrid drawn;
  // Drawing through SetEdge gives a grid that the editor's own rules allow, so the order of the
  // calls below matters.
  const auto draw = [&drawn](int row, int column, Direction d, const char* field) {
    SetEdge(drawn, column, row, d, field, EdgeMode::kOverwrite);
  };
  // This has to come before the bypass line. Drawn after it, the U field of (5,3) would find the J
  // two cells up at (3,3) and clear it.
  draw(5, 3, Direction::kUp, "Mk");        // into (4,3), the cell a bypass will jump over
  draw(3, 3, Direction::kDown, "J");       // (3,3) over (4,3) to (5,3)
  draw(2, 7, Direction::kRight, "A");      // (2,7) to (2,8)
  // In the opposite order the A at (2,7) would clear this J, whose line runs across that cell.
  draw(2, 6, Direction::kRight, "J");      // (2,6) over (2,7) to (2,8)
  draw(8, 2, Direction::kRight, "J");      // (8,2) over (8,3) to (8,4)
  draw(8, 1, Direction::kRight, "J");      // (8,1) over (8,2) to (8,3)
  // Guards the set-up: if drawing had already cleared one of these bypass lines, the comparison
  // below would not test the sharing.
  ASSERT_EQ(FieldLetter(drawn.At(3, 3), Direction::kDown), 'J');
  ASSERT_EQ(FieldLetter(drawn.At(8, 2), Direction::kRight), 'J');

  TextFile file;
  ASSERT_TRUE(file.Open(folder.Path("overlap.PSC"), 'O'));
  ASSERT_TRUE(WriteDrawingSection(file, drawn, WholeGrid()));
  ASSERT_TRUE(file.Close());
  Read(folder.Read("overlap.PSC"), kFileModeRead);
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      EXPECT_EQ(grid.At(row, column), drawn.At(row, column)) << row << "," << column;
    }
  }
  EXPECT_EQ(questions, 0);
}

TEST_F(SchematicReaderTest, InsertPlacesTheDrawingAtTheOffsetRelativeToItsOrigin) {
  // Cursor at column 10, row 5: offsets 9 and 4. The cell written for column 3, row 4 of a
  // drawing with origin 2, 3 lands at column 10, row 5.
  grid.At(1, 1).replace(0, 4, "0003");
  const ReadOutcome outcome =
      Read("* Drawing  ( 2, 3)\r\n" + CellLine(3, 4, Cell("0001", Direction::kRight, "D")) +
               CellLine(4, 6, Cell("0002", Direction::kUp, "A")),
           kFileModeInsert, 9, 4);
  EXPECT_EQ(outcome.cellsPlaced, 2);
  EXPECT_EQ(grid.At(5, 10), Cell("    ", Direction::kRight, "D"));  // the number is dropped
  // Column 4 + 9 - 2 = 11 and row 6 + 4 - 3 = 7.
  EXPECT_EQ(grid.At(7, 11), Cell("    ", Direction::kUp, "A"));
  EXPECT_EQ(grid.At(1, 1).substr(0, 4), "0003");  // the schematic stays
  // The table is rebuilt from the grid, where 3 was present before the insertion and the file's
  // number 1 was blanked.
  EXPECT_EQ(nodes.inUse[3], 1);
  EXPECT_EQ(nodes.inUse[1], 0);
}

TEST_F(SchematicReaderTest, OverlapIsAskedOnceAndNoKeepsWhatIsThere) {
  grid.At(2, 2).replace(0, 4, "0005");
  SetField(grid.At(2, 2), Direction::kRight, "A");
  SetField(grid.At(2, 3), Direction::kDown, "D");
  SetField(grid.At(1, 4), Direction::kDown, "A");
  answer = false;
  const ReadOutcome outcome =
      Read("* Drawing  ( 0, 0)\r\n" + CellLine(2, 2, Cell("0001", Direction::kRight, "M+2.000000000000")) +
               CellLine(3, 2, Cell("0002", Direction::kDown, "J")) +
               CellLine(3, 2, Cell("0002", Direction::kLeft, "A")) +
               CellLine(4, 2, Cell("0003", Direction::kUp, "A")) +
               CellLine(5, 2, Cell("0004", Direction::kRight, "D")),
           kFileModeInsert);
  // The first line already meets the A in the R field of (2, 2). The one answer then holds for the
  // lines after it, although some of them collide too.
  EXPECT_EQ(questions, 1);
  EXPECT_TRUE(outcome.keepExisting);
  EXPECT_EQ(grid.At(2, 2).substr(0, 4), "0005");
  EXPECT_EQ(FieldLetter(grid.At(2, 2), Direction::kRight), 'A');
  EXPECT_EQ(FieldLetter(grid.At(2, 3), Direction::kDown), 'D');
  EXPECT_EQ(FieldLetter(grid.At(2, 3), Direction::kRight), ' ');
  // A blank place is taken unless the connection is held from the other side: the L field
  // of (2, 3) would be the connection the R field of (2, 2) holds; the U field of (2, 4) the
  // one the D field of (1, 4) holds.
  EXPECT_EQ(FieldLetter(grid.At(2, 3), Direction::kLeft), ' ');
  EXPECT_EQ(FieldLetter(grid.At(2, 4), Direction::kUp), ' ');
  EXPECT_EQ(grid.At(2, 4).substr(0, 4), "    ");  // node fields stay as they were
  EXPECT_EQ(grid.At(2, 5), Cell("    ", Direction::kRight, "D"));  // a free place is taken
}

TEST_F(SchematicReaderTest, OverlapYesOverwritesAndClearsRivals) {
  SetField(grid.At(2, 2), Direction::kRight, "A");
  const ReadOutcome outcome =
      Read("* Drawing  ( 0, 0)\r\n" + CellLine(2, 2, Cell("0001", Direction::kRight, "D")) +
               CellLine(3, 2, Cell("0002", Direction::kLeft, "A")),
           kFileModeInsert);
  EXPECT_EQ(questions, 1);
  EXPECT_FALSE(outcome.keepExisting);
  // R of (2, 2) and L of (2, 3) are the same connection. The first line puts its D in place of the
  // old A, then the second line's A clears that D as its rival.
  EXPECT_EQ(FieldLetter(grid.At(2, 2), Direction::kRight), ' ');  // cleared by the next line
  EXPECT_EQ(FieldLetter(grid.At(2, 3), Direction::kLeft), 'A');
}

TEST_F(SchematicReaderTest, CellsOutsideTheGridAreSkipped) {
  // With offsets 24 and 23 the first line lands on the last cell, column 25, row 24. The others
  // miss: column 26, row 25, column 123, and row 25 again for the line with column 0.
  const ReadOutcome outcome =
      Read("* Drawing  ( 0, 0)\r\n" + CellLine(1, 1, Cell("", Direction::kRight, "A")) +
               CellLine(2, 1, Cell("", Direction::kRight, "A")) +
               CellLine(1, 2, Cell("", Direction::kDown, "A")) +
               CellLine(99, 1, Cell("", Direction::kDown, "A")) +
               CellLine(0, 2, Cell("", Direction::kDown, "A")),
           kFileModeInsert, 24, 23);
  EXPECT_EQ(outcome.cellsPlaced, 1);
  EXPECT_EQ(outcome.cellsOutside, 4);
  EXPECT_EQ(FieldLetter(grid.At(24, 25), Direction::kRight), 'A');
  // Lines that miss the grid must not end up in the unused row or column either.
  EXPECT_TRUE(IsEmptyCell(grid.At(24, 0)));
  EXPECT_TRUE(IsEmptyCell(grid.At(0, 25)));
}

TEST_F(SchematicReaderTest, UnknownElementLettersAreReadAsBlank) {
  GridCell cell = Cell("0001", Direction::kLeft, "X");
  SetField(cell, Direction::kRight, "I");  // the input mark belongs to the L field only
  // Letters are matched in upper case only, so m is unknown and its parameter is blanked with it.
  SetField(cell, Direction::kUp, "m+2.000000000000");
  SetField(cell, Direction::kDown, "O");
  // The counterpart: I, O and J in fields where they are allowed must come through unchanged.
  GridCell good = Cell("0002", Direction::kLeft, "I");
  SetField(good, Direction::kRight, "O");
  SetField(good, Direction::kDown, "J");
  Read("* Drawing  ( 0, 0)\r\n" + CellLine(5, 5, cell) + CellLine(7, 7, good), kFileModeRead);
  // The four fields are blanked one by one, so the node number of the cell survives.
  EXPECT_EQ(grid.At(5, 5), Cell("0001", Direction::kLeft, ""));
  EXPECT_EQ(grid.At(7, 7), good);
}

TEST_F(SchematicReaderTest, FileWithoutDrawing) {
  SetField(grid.At(3, 3), Direction::kRight, "A");
  ReadOutcome outcome = Read("IN 1 2\r\n", kFileModeInsert);
  // A file without a drawing header is not a failure; only hasDrawing tells the caller that there
  // was nothing to place.
  EXPECT_EQ(outcome.status, ReadStatus::kOk);
  EXPECT_FALSE(outcome.hasDrawing);
  EXPECT_EQ(FieldLetter(grid.At(3, 3), Direction::kRight), 'A');  // insert adds nothing
  outcome = Read("IN 1 2\r\n", kFileModeRead);
  EXPECT_FALSE(outcome.hasDrawing);
  EXPECT_TRUE(IsEmptyCell(grid.At(3, 3)));  // read leaves an empty schematic
}

TEST_F(SchematicReaderTest, MissingOrUnreadableFileLeavesTheGridUntouched) {
  grid.At(4, 4).replace(0, 4, "0004");
  ReadRequest request;
  request.fileName = folder.Path("NONAME.PSC");
  ReadOutcome outcome = ReadSchematicFile(request, grid, nodes);
  EXPECT_EQ(outcome.status, ReadStatus::kFileMissing);

  request.fileName = folder.Path("");  // the folder itself
  outcome = ReadSchematicFile(request, grid, nodes);
  // A folder exists, so it is reported differently from a missing name and comes with a reason.
  EXPECT_EQ(outcome.status, ReadStatus::kCannotRead);
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_EQ(grid.At(4, 4).substr(0, 4), "0004");
  // A rebuild would have marked node 4 from the cell set above, so 0 shows that the reader
  // returned before that step.
  EXPECT_EQ(nodes.inUse[4], 0);  // not even rebuilt
}

// A file cut off inside a line of its drawing (a full disk, a copy broken off) has lost cells:
// it is reported as incomplete and the schematic stays as it was. A file that ends after a
// whole line, with or without its line end, is whole.
TEST_F(SchematicReaderTest, AFileThatEndsInsideALineOfTheDrawingIsIncomplete) {
  const std::string header = "* Drawing  ( 0, 0)";
  const std::string first = CellLine(1, 1, Cell("0001", Direction::kRight, "A"));
  const std::string second = CellLine(2, 1, Cell("0002", Direction::kLeft, "A"));
  const std::string secondWithoutEnd = second.substr(0, second.size() - 2);
  const struct {
    const char* name;
    std::string bytes;
    bool whole;
  } cases[] = {
      {"as written", "\r\n" + header + "\r\n" + first + second, true},
      {"without the last line end", "\r\n" + header + "\r\n" + first + secondWithoutEnd, true},
      {"an empty line at the end", header + "\r\n" + first + "\r\n", true},
      {"the header alone, without its end", header, true},
      {"cut inside a cell line", "\r\n" + header + "\r\n" + first + second.substr(0, 40), false},
      {"cut before the closing bracket", header + "\r\n" + first + second.substr(0, 85), false},
      {"cut inside the header", "IN 1 2\r\n\r\n* Drawing  ( 0,", false},
  };
  for (const auto& c : cases) {
    SetField(grid.At(9, 9), Direction::kRight, "D");
    const ReadOutcome outcome = Read(c.bytes, kFileModeRead);
    if (c.whole) {
      EXPECT_EQ(outcome.status, ReadStatus::kOk) << c.name << ": " << outcome.error;
      EXPECT_TRUE(IsEmptyCell(grid.At(9, 9))) << c.name;
    } else {
      EXPECT_EQ(outcome.status, ReadStatus::kCannotRead) << c.name;
      EXPECT_NE(outcome.error.find(Mik("файлът е непълен")), std::string::npos) << c.name;
      EXPECT_EQ(FieldLetter(grid.At(9, 9), Direction::kRight), 'D') << c.name;
    }
  }
}

}  // namespace
}  // namespace pellan
