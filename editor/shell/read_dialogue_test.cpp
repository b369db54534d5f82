/*
 * Drives ReadDialogue and ReadSchematic with scripted keys against files in a scratch folder, then
 * looks at the grid, the document state and the message row. StartEditor takes the keys, and
 * asking for a key after the last one throws SessionEnd. A test that expects SessionEnd therefore
 * shows that the dialogue was still waiting, and can examine the screen as it stood at that
 * moment. A test where the call returns shows that no further question was asked. Where the
 * editor's state matters, it is set between StartEditor and the call under test.
 */
#include "editor/shell/read_dialogue.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/runtime/backend.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/schematic/schematic_reader.h"
#include "editor/schematic/set_edge.h"
#include "editor/shell/file_dialogue_test_support.h"

namespace pellan {
namespace {

constexpr Direction kR = Direction::kRight, kD = Direction::kDown;
// The origin 0,0 makes the coordinates of the cell lines come out unchanged, on reading and on
// inserting with the cursor at 1,1. Tests that need a shifted drawing write their own header.
const std::string kHeader = "\r\n* Drawing  ( 0, 0)\r\n";

// Adds to the common dialogue fixture one standard drawing and the matching check, so that a test
// can tell whether a file's contents reached the grid.
class ReadDialogueTest : public FileDialogueTest {
 protected:
  // A saved drawing with node 7 and a line to the right at (row 2, column 3).
  void WriteNodeFile(const std::string& name) {
    // CellLine takes the column before the row, while grid.At takes the row first: CellLine(3, 2,
    // ...) is found again at At(2, 3).
    folder.Write(name, kHeader + CellLine(3, 2, CellWith(kR, 'A', "0007")));
  }
  // Looks at the field to the right alone; the node number has to be checked separately with
  // NodeNumberOf.
  static bool HasLineRight(const Editor& e, int row, int column) {
    return FieldLetter(e.grid.At(row, column), kR) == 'A';
  }
};

// With lastReadName untouched the proposal is NONAME, and the extension .PSC is added before the
// file is looked for. A completed read leaves the document unmodified and no longer empty.
TEST_F(ReadDialogueTest, EnterAtOnceReadsTheProposalWithTheDefaultExtension) {
  WriteNodeFile("NONAME.PSC");
  Editor& e = StartEditor("<Enter>");
  ReadDialogue(e, kFileModeRead);
  EXPECT_TRUE(HasLineRight(e, 2, 3));
  EXPECT_EQ(NodeNumberOf(e.grid.At(2, 3)), 7);
  EXPECT_EQ(e.document.currentName, "NONAME");
  EXPECT_EQ(e.document.currentExtension, ".PSC");
  EXPECT_EQ(e.document.isModified, 0);
  EXPECT_EQ(e.document.isEmpty, 0);
}

TEST_F(ReadDialogueTest, PromptShowsTheProposalAndTheFirstTypedCharacterReplacesIt) {
  // Without a single key the entry stops right after drawing its prompt, so the row shows the
  // proposal as the user first sees it.
  Editor& e = StartEditor("");
  e.reading.lastReadName = "FILTER";
  EXPECT_THROW(ReadDialogue(e, kFileModeRead), SessionEnd);
  EXPECT_TRUE(MessageRowShows("Файл за четене (*.PSC): FILTER"));

  // One typed key is enough to drop the whole proposal: the row must show N, not FILTERN.
  Editor& typing = StartEditor("N");
  typing.reading.lastReadName = "FILTER";
  EXPECT_THROW(ReadDialogue(typing, kFileModeRead), SessionEnd);
  EXPECT_FALSE(MessageRowShows("FILTER"));
  EXPECT_TRUE(MessageRowShows("Файл за четене (*.PSC): N"));
}

// The first key decides what becomes of the proposal. A character starts a new name, so OLD gives
// way to NEW, while Backspace keeps the proposal and shortens it, so NEWX becomes NEW.
TEST_F(ReadDialogueTest, TypingDiscardsTheProposalAndBackspaceEditsIt) {
  WriteNodeFile("NEW.PSC");
  Editor& typed = StartEditor("NEW<Enter>");
  typed.reading.lastReadName = "OLD";
  ReadDialogue(typed, kFileModeRead);
  EXPECT_EQ(typed.document.currentName, "NEW");

  Editor& edited = StartEditor("<Backspace><Enter>");
  edited.reading.lastReadName = "NEWX";
  ReadDialogue(edited, kFileModeRead);
  EXPECT_EQ(edited.document.currentName, "NEW");
  EXPECT_TRUE(HasLineRight(edited, 2, 3));
}

// The first Backspace turns AB into A, the second empties the entry and the third finds nothing to
// erase. Enter on the empty entry then falls back to A, the last name that still had a character,
// and not to the original AB.
TEST_F(ReadDialogueTest, ErasingEverythingKeepsTheLastNonEmptyName) {
  WriteNodeFile("A.PSC");
  Editor& e = StartEditor("<Backspace><Backspace><Backspace><Enter>");
  e.reading.lastReadName = "AB";
  ReadDialogue(e, kFileModeRead);
  EXPECT_EQ(e.document.currentName, "A");
}

TEST_F(ReadDialogueTest, ForbiddenCharactersAndExtendedKeysAreIgnored) {
  WriteNodeFile("AB.PSC");
  // Of these keys A and B alone may reach the name. Were one of the others accepted, the name
  // would differ from AB and the read would not find AB.PSC.
  Editor& e = StartEditor("A+<Left>\"|<lt>B<Enter>");
  ReadDialogue(e, kFileModeRead);
  EXPECT_EQ(e.document.currentName, "AB");
}

// The question about unsaved changes comes before the name entry, and a refusal ends the command
// with the grid, the name and the modified flag as they were.
TEST_F(ReadDialogueTest, UnsavedChangesAnsweredNoLeaveEverything) {
  Editor& e = StartEditor("n");
  SetEdge(e.grid, 4, 4, kD, "A", EdgeMode::kOverwrite);
  e.document.isModified = 1;
  e.document.currentName = "MINE";
  ReadDialogue(e, kFileModeRead);  // one key only: no name entry follows
  EXPECT_EQ(FieldLetter(e.grid.At(4, 4), kD), 'A');
  EXPECT_EQ(e.document.currentName, "MINE");
  EXPECT_EQ(e.document.isModified, 1);
}

// The script holds a single Enter, meant for the name. A question about unsaved changes would take
// that key and leave the name entry without one, so the test would end in SessionEnd.
TEST_F(ReadDialogueTest, InsertNeverAsksAboutUnsavedChanges) {
  WriteNodeFile("NONAME.PSC");
  Editor& e = StartEditor("<Enter>");
  e.document.isModified = 1;
  ReadDialogue(e, kFileModeInsert);
  EXPECT_TRUE(HasLineRight(e, 2, 3));  // origin 0,0 and the cursor at 1,1: as written
}

// An extension without a name before it is treated as no name at all. An offer to create the file
// would run out of keys and throw, and a file created without asking would show up in the folder.
TEST_F(ReadDialogueTest, ExtensionAloneDoesNothing) {
  Editor& e = StartEditor(".PSC<Enter>");
  ReadDialogue(e, kFileModeRead);  // no creation question follows
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path("")));
  EXPECT_EQ(e.document.isEmpty, 1);
}

// NONAME.PSC exists on purpose: were Esc taken like Enter, the proposal would be read and the line
// would appear.
TEST_F(ReadDialogueTest, EscReadsNothing) {
  WriteNodeFile("NONAME.PSC");
  Editor& e = StartEditor("<Esc>");
  ReadDialogue(e, kFileModeRead);
  EXPECT_EQ(e.document.isEmpty, 1);
  EXPECT_FALSE(HasLineRight(e, 2, 3));
}

// Follows the creation question through its three outcomes: still waiting for an answer, refused,
// and accepted. A refusal creates no file and leaves the document without a name.
TEST_F(ReadDialogueTest, MissingFileIsCreatedOnYesAsAnEmptySchematic) {
  Editor& asked = StartEditor("NEW<Enter>");
  EXPECT_THROW(ReadDialogue(asked, kFileModeRead), SessionEnd);
  EXPECT_TRUE(MessageRowShows("Файлът NEW.PSC не съществува. Създаване (Y/N) "));

  Editor& refused = StartEditor("NEW<Enter>n");
  ReadDialogue(refused, kFileModeRead);
  EXPECT_FALSE(std::filesystem::exists(folder.Path("NEW.PSC")));
  EXPECT_EQ(refused.document.currentName, "");

  Editor& e = StartEditor("NEW<Enter>y");
  // SetEdge receives the grid but not the document, so isModified stays 0 and no question about
  // unsaved changes takes the N of NEW. The edge is there to show that creating a file also clears
  // the grid.
  SetEdge(e.grid, 4, 4, kD, "A", EdgeMode::kOverwrite);
  ReadDialogue(e, kFileModeRead);
  // The new file holds the drawing header with origin 0,0 and a blank line, without cell lines,
  // which is why the document counts as read although the grid is blank.
  EXPECT_EQ(folder.Read("NEW.PSC"), "* Drawing  ( 0, 0)\r\n\r\n");
  EXPECT_TRUE(IsEmptyCell(e.grid.At(4, 4)));
  EXPECT_EQ(e.document.currentName, "NEW");
  EXPECT_EQ(e.document.isModified, 0);
  EXPECT_EQ(e.document.isEmpty, 0);
}

// A pattern cannot name a file to create, so the creation question that a plain name leads to is
// left out here.
TEST_F(ReadDialogueTest, PatternWithoutMatchEndsSilently) {
  Editor& e = StartEditor("Q*<Enter>");
  ReadDialogue(e, kFileModeRead);  // no question: the script has no key left for one
  EXPECT_EQ(e.document.isEmpty, 1);
}

TEST_F(ReadDialogueTest, PatternWithOneMatchStillShowsThePickList) {
  WriteNodeFile("FILTER.PSC");
  Editor& shown = StartEditor("F*<Enter>");
  EXPECT_THROW(ReadDialogue(shown, kFileModeRead), SessionEnd);
  std::string screen;
  // The list's place on the screen is not part of the test, so rows 1 to 23 are joined and
  // searched as one text. The title is compared in MIK, the encoding the screen holds.
  for (int row = 1; row <= 23; ++row) screen += ScreenText(shown.screen, row, 1, 80);
  EXPECT_NE(screen.find(Mik("Схема")), std::string::npos);
  EXPECT_NE(screen.find("1. FILTER.PSC"), std::string::npos);

  // The first Enter ends the pattern, the second accepts the entry the list proposes.
  Editor& e = StartEditor("F*<Enter><Enter>");
  ReadDialogue(e, kFileModeRead);
  EXPECT_EQ(e.document.currentName, "FILTER");
  EXPECT_TRUE(HasLineRight(e, 2, 3));
}

// The digit 1 picks the entry without an Enter after it. The chosen name must be used exactly as
// listed: adding the default extension would look for PLAIN.PSC, which does not exist.
TEST_F(ReadDialogueTest, ChosenFileWithoutExtensionIsReadWithout) {
  WriteNodeFile("PLAIN");
  Editor& e = StartEditor("PL*.*<Enter>1");
  ReadDialogue(e, kFileModeRead);
  EXPECT_EQ(e.document.currentName, "PLAIN");
  EXPECT_EQ(e.document.currentExtension, "");
  EXPECT_TRUE(HasLineRight(e, 2, 3));
}

// The name entry has already been accepted when Esc comes, so this shows that leaving the list
// also leaves the document untouched.
TEST_F(ReadDialogueTest, EscInThePickListReadsNothing) {
  WriteNodeFile("FILTER.PSC");
  Editor& e = StartEditor("F*<Enter><Esc>");
  ReadDialogue(e, kFileModeRead);
  EXPECT_EQ(e.document.isEmpty, 1);
}

// The document takes its name from the file as it is spelt on disk, FILTER, and not from what was
// typed, so later uses of the name find the same file.
TEST_F(ReadDialogueTest, PlainNameFindsTheFileWhateverItsLetterCase) {
  WriteNodeFile("FILTER.PSC");
  Editor& e = StartEditor("filter.psc<Enter>");
  ReadDialogue(e, kFileModeRead);
  EXPECT_EQ(e.document.currentName, "FILTER");
  EXPECT_EQ(e.document.currentExtension, ".PSC");
}

// currentName keeps the folder part and loses only the extension, for a relative path as for an
// absolute one.
TEST_F(ReadDialogueTest, NamesWithFoldersKeepTheFolderForTheNextProposal) {
  std::filesystem::create_directory(folder.Path("sub"));
  WriteNodeFile("sub/DEEP.PSC");
  Editor& relative = StartEditor("sub/DEEP<Enter>");
  ReadDialogue(relative, kFileModeRead);
  EXPECT_EQ(relative.document.currentName, "sub/DEEP");
  EXPECT_TRUE(HasLineRight(relative, 2, 3));

  const std::string absolute = folder.Path("sub/DEEP.PSC");
  Editor& e = StartEditor(absolute + "<Enter>");
  ReadDialogue(e, kFileModeRead);
  EXPECT_EQ(e.document.currentName, folder.Path("sub/DEEP"));
  // The keys are used up, so this second call stops at the name entry and leaves its proposal on
  // the row.
  EXPECT_THROW(ReadDialogue(e, kFileModeRead), SessionEnd);
  // Compares the last 20 characters, since a long path need not fit on the row whole. The scratch
  // path must be at least 20 characters long for the subtraction to hold.
  EXPECT_TRUE(MessageRowShows(absolute.substr(absolute.size() - 20)));
}

// A cell lands at cursor + position - origin - 1. For column 3 that is 10 + 3 - 2 - 1 = 10, for
// row 4 it is 5 + 4 - 3 - 1 = 5, so the drawing's top-left cell comes to lie under the cursor.
TEST_F(ReadDialogueTest, InsertPlacesTheDrawingOriginAtTheCursor) {
  // Written with origin 2,3: the cell of column 3, row 4 is the drawing's top-left.
  folder.Write("PART.PSC",
               "\r\n* Drawing  ( 2, 3)\r\n" + CellLine(3, 4, CellWith(kR, 'D', "0003")));
  Editor& e = StartEditor("PART<Enter>");
  e.state.cursorColumn = 10;
  e.state.cursorRow = 5;
  e.document.currentName = "HOST";
  ReadDialogue(e, kFileModeInsert);
  EXPECT_EQ(FieldLetter(e.grid.At(5, 10), kR), 'D');
  EXPECT_FALSE(IsNumbered(e.grid.At(5, 10)));  // inserted cells lose their numbers
  // Row 4, column 3 is where the file places the cell; it stays blank because the shift is applied
  // instead of the written position.
  EXPECT_TRUE(IsEmptyCell(e.grid.At(4, 3)));
  // Inserting changes the host schematic without renaming it: HOST stays the current name and is
  // now marked as modified.
  EXPECT_EQ(e.document.currentName, "HOST");
  EXPECT_EQ(e.document.isModified, 1);
  EXPECT_EQ(e.state.zoom, 2);
}

TEST_F(ReadDialogueTest, FileWithoutDrawingGivesAnEmptySchematicOrAddsNothing) {
  // Element lines without a drawing section are still an accepted file. Reading replaces the grid
  // with a blank one and takes the name; inserting has nothing to add and leaves the existing edge
  // alone.
  folder.Write("NET.PSC", "IN    1    0\r\nOUT   2    0\r\n");
  Editor& read = StartEditor("NET<Enter>");
  SetEdge(read.grid, 4, 4, kD, "A", EdgeMode::kOverwrite);
  ReadDialogue(read, kFileModeRead);
  EXPECT_TRUE(IsEmptyCell(read.grid.At(4, 4)));
  EXPECT_EQ(read.document.currentName, "NET");

  Editor& inserted = StartEditor("NET<Enter>");
  SetEdge(inserted.grid, 4, 4, kD, "A", EdgeMode::kOverwrite);
  ReadDialogue(inserted, kFileModeInsert);
  EXPECT_EQ(FieldLetter(inserted.grid.At(4, 4), kD), 'A');
}

// With the cursor on the last column and row, the cell at 1,1 just fits. Its neighbours to the
// right and below fall one place outside and must be dropped, not wrapped round into row 0 or
// column 0 of the storage.
TEST_F(ReadDialogueTest, InsertNearTheEdgeLosesWhatFallsOutside) {
  folder.Write("WIDE.PSC", kHeader + CellLine(1, 1, CellWith(kD, 'A')) +
                               CellLine(2, 1, CellWith(kD, 'J')) +
                               CellLine(1, 2, CellWith(kD, 'M')));
  Editor& e = StartEditor("WIDE<Enter>");
  e.state.cursorColumn = kGridColumns;
  e.state.cursorRow = kGridRows;
  ReadDialogue(e, kFileModeInsert);
  EXPECT_EQ(FieldLetter(e.grid.At(kGridRows, kGridColumns), kD), 'A');
  EXPECT_TRUE(IsEmptyCell(e.grid.At(0, 0)));  // the storage's spare row and column stay empty
  EXPECT_TRUE(IsEmptyCell(e.grid.At(kGridRows, 0)));
  EXPECT_EQ(e.document.isModified, 1);
}

TEST_F(ReadDialogueTest, OverlapAskedOnceAndNoKeepsWhatIsThere) {
  // Two cells over existing elements: the question comes once, the answer holds for both.
  folder.Write("OVER.PSC", kHeader + CellLine(1, 1, CellWith(kR, 'D')) +
                               CellLine(1, 2, CellWith(kR, 'M')) +
                               CellLine(1, 3, CellWith(kD, 'J')));
  // There is one n for two overlapping cells; a second question would find no key and throw.
  Editor& e = StartEditor("OVER<Enter>n");
  SetEdge(e.grid, 1, 1, kR, "A", EdgeMode::kOverwrite);
  // SetEdge takes the column before the row, as CellLine does, so this edge is the one checked at
  // At(2, 1).
  SetEdge(e.grid, 1, 2, kR, "A", EdgeMode::kOverwrite);
  // The number is written straight into the cell, so the node table has to be rebuilt before the
  // insertion for the two to agree.
  e.grid.At(1, 1).replace(0, 4, "0005");
  RebuildNodeTable(e.grid, e.nodes);
  ReadDialogue(e, kFileModeInsert);
  EXPECT_EQ(FieldLetter(e.grid.At(1, 1), kR), 'A');
  EXPECT_EQ(FieldLetter(e.grid.At(2, 1), kR), 'A');
  EXPECT_EQ(NodeNumberOf(e.grid.At(1, 1)), 5);
  EXPECT_EQ(FieldLetter(e.grid.At(3, 1), kD), 'J');  // a blank place takes the new field
}

TEST_F(ReadDialogueTest, OverlapAnsweredYesOverwrites) {
  // The drawing has D where the grid has A, so the letter left in the cell tells which of the two
  // won.
  folder.Write("OVER.PSC", kHeader + CellLine(1, 1, CellWith(kR, 'D')));
  Editor& e = StartEditor("OVER<Enter>y");
  SetEdge(e.grid, 1, 1, kR, "A", EdgeMode::kOverwrite);
  ReadDialogue(e, kFileModeInsert);
  EXPECT_EQ(FieldLetter(e.grid.At(1, 1), kR), 'D');
}

TEST_F(ReadDialogueTest, ReadingTwiceGivesTheSameSchematic) {
  WriteNodeFile("TWICE.PSC");
  // The second Enter accepts the proposal, which is by then the name just read. The first read
  // leaves isModified at 0, so no question comes between.
  Editor& e = StartEditor("TWICE<Enter><Enter>");
  ReadDialogue(e, kFileModeRead);
  const SchematicGrid first = e.grid;
  ReadDialogue(e, kFileModeRead);
  // Starts at 0 to cover the spare row and column too, where leftovers of the first read would
  // otherwise go unnoticed.
  for (int row = 0; row <= kGridRows; ++row) {
    for (int column = 0; column <= kGridColumns; ++column) {
      EXPECT_EQ(e.grid.At(row, column), first.At(row, column));
    }
  }
}

// Failed checks in a child process do not reach the parent, so the verdict travels in the exit
// status: 0 when everything holds, 1 when a check fails, 2 when the change of user is refused.
TEST_F(ReadDialogueTest, UnreadableFileIsReportedAndTheSchematicKept) {
  WriteNodeFile("LOCKED.PSC");
  std::filesystem::permissions(folder.Path("LOCKED.PSC"), std::filesystem::perms::none);
  // Root may read any file, so the reading runs as an ordinary user in a child process.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) std::_Exit(2);
        Editor& e = StartEditor("LOCKED<Enter>");
        SetEdge(e.grid, 4, 4, kD, "A", EdgeMode::kOverwrite);
        e.document.currentName = "MINE";
        bool waitsForKey = false;
        try {
          ReadDialogue(e, kFileModeRead);
        } catch (const SessionEnd&) {
          // The message about the unread file waits for a key that the script does not have. Had
          // the call returned instead, the flag would stay false and the status would be 1.
          waitsForKey = true;
        }
        const bool kept =
            FieldLetter(e.grid.At(4, 4), kD) == 'A' && e.document.currentName == "MINE";
        std::_Exit(waitsForKey && MessageRowShows("Файлът не е прочетен: ") && kept ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// ReadSchematic takes its name from lastReadName and asks for no key. The default extension is
// added here as well, so START finds START.PSC.
TEST_F(ReadDialogueTest, ReadSchematicOnItsOwnReadsTheNamedFile) {
  WriteNodeFile("START.PSC");
  Editor& e = StartEditor("");
  e.reading.lastReadName = "START";
  ReadSchematic(e);
  EXPECT_EQ(e.document.currentName, "START");
  EXPECT_TRUE(HasLineRight(e, 2, 3));
}

}  // namespace
}  // namespace pellan

namespace pellan {
namespace {

// Reading one of these like a schematic would hang or run on: opening a pipe waits for a writer,
// and /dev/zero has no end. The type and size must therefore be checked beforehand, and the
// refusal must leave the grid and the name alone.
TEST_F(ReadDialogueTest, OnlyOrdinaryFilesOfASchematicsSizeAreRead) {
  ASSERT_EQ(mkfifo(folder.Path("PIPE.PSC").c_str(), 0644), 0);
  // The link makes sure that the check looks at what the name leads to, a device, and not at the
  // link itself.
  std::filesystem::create_symlink("/dev/zero", folder.Path("ZERO.PSC"));
  // The comma expression writes the file first and then yields its path, which resize_file extends
  // to 5 MB, past the limit of 4 MB.
  std::filesystem::resize_file((folder.Write("BIG.PSC", kHeader), folder.Path("BIG.PSC")),
                               5 * 1024 * 1024);  // sparse: no disk space taken
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"PIPE", "не е обикновен файл"},
               {"ZERO", "не е обикновен файл"},
               {"BIG", "файлът е по-голям от 4 MB"}};
  // F3, Ctrl-F3, and the name on the command line, which is read as F3 reads a typed name.
  for (const int entry : {kFileModeRead, kFileModeInsert, 0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(entry) + " " + c.name);
      Editor& e = StartEditor(entry == 0 ? "" : std::string(c.name) + "<Enter>");
      SetEdge(e.grid, 4, 4, kD, "A", EdgeMode::kOverwrite);
      e.document.currentName = "MINE";
      if (entry == 0) {
        // ReadSchematic has no mode parameter and finds the mode in the editor's reading state,
        // which ReadDialogue is not there to fill in.
        e.reading.fileMode = kFileModeRead;
        e.reading.lastReadName = c.name;
        EXPECT_THROW(ReadSchematic(e), SessionEnd);  // the message waits for a key
      } else {
        EXPECT_THROW(ReadDialogue(e, entry), SessionEnd);
      }
      EXPECT_TRUE(MessageRowShows(std::string("Файлът не е прочетен: ") + c.name + ".PSC - " +
                                  c.reason));
      EXPECT_EQ(FieldLetter(e.grid.At(4, 4), kD), 'A');
      EXPECT_EQ(e.document.currentName, "MINE");
    }
  }
}

}  // namespace
}  // namespace pellan
