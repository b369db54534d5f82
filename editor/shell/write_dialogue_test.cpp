/*
 * Runs WriteDialogue on scripted keys in a test folder and checks the files, the message row and
 * the document state it leaves. A script that runs out of keys ends in SessionEnd, so a test that
 * expects this exception stops at a question or message and can read it from the message row. The
 * first fixture draws a small schematic and covers names, questions and exports. The second builds
 * on it for file modes, links, temporaries and files that must not be replaced. Tests loop over
 * both file modes where save and export must behave alike.
 */
#include "editor/shell/write_dialogue.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
const std::string kOldBytes = "old\r\n";

class WriteDialogueTest : public FileDialogueTest {
 protected:
  // An input node 1 at (row 2, column 2) with a line to an output cell at (row 2, column 3).
  Editor& StartDrawn(std::string_view script) {
    // Starting an editor puts it in place of the previous one, so a reference from an earlier call
    // must not be used after the next.
    Editor& e = StartEditor(script);
    e.grid.At(2, 2).replace(0, 4, "0001");
    // SetEdge takes the column first and At the row first: SetEdge(3, 2) below changes the cell
    // that At(2, 3) returns.
    SetEdge(e.grid, 2, 2, Direction::kLeft, "I", EdgeMode::kOverwrite);
    SetEdge(e.grid, 2, 2, kR, "A", EdgeMode::kOverwrite);
    SetEdge(e.grid, 3, 2, kR, "O", EdgeMode::kOverwrite);
    // The cells were written directly, so the node table has to be brought up to date from the
    // grid.
    RebuildNodeTable(e.grid, e.nodes);
    // With isEmpty at 1 and isModified at 0 WriteDialogue would return before its prompt.
    e.document.isEmpty = 0;
    e.document.isModified = 1;
    return e;
  }
  // Tells a save from an export: a save has "IN " at byte 0 and its drawing section after an empty
  // line, while an export begins with the empty line itself.
  bool IsSavedSchematic(const std::string& name) const {
    const std::string bytes = folder.Read(name);
    return bytes.rfind("IN ", 0) == 0 &&
           bytes.find("\r\n\r\n* Drawing  ( 1, 1)\r\n") != std::string::npos;
  }
};

TEST_F(WriteDialogueTest, FreshEditorWritesNothingAndAsksNothing) {
  for (int mode : {kFileModeSave, kFileModeExport}) {
    Editor& e = StartEditor("");  // a prompt would wait for a key the script does not have
    EXPECT_NO_THROW(WriteDialogue(e, mode));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path("")));
}

TEST_F(WriteDialogueTest, FirstSaveProposesNonameAndSavesUnderIt) {
  // With no keys at all the session ends inside the name entry, which leaves the prompt and the
  // proposed name on the message row.
  Editor& shown = StartDrawn("");
  EXPECT_THROW(WriteDialogue(shown, kFileModeSave), SessionEnd);
  EXPECT_TRUE(MessageRowShows("Файл за запис (*.PSC): NONAME"));

  Editor& e = StartDrawn("<Enter>");
  WriteDialogue(e, kFileModeSave);
  EXPECT_TRUE(IsSavedSchematic("NONAME.PSC"));
  EXPECT_EQ(e.document.currentName, "NONAME");
  EXPECT_EQ(e.document.currentExtension, ".PSC");
  EXPECT_EQ(e.document.isModified, 0);
}

TEST_F(WriteDialogueTest, ExistingFileIsReplacedOnlyOnYes) {
  folder.Write("A.PSC", kOldBytes);
  Editor& asked = StartDrawn("A<Enter>");
  EXPECT_THROW(WriteDialogue(asked, kFileModeSave), SessionEnd);
  EXPECT_TRUE(MessageRowShows("Файлът A.PSC съществува. Изтриване (Y/N) "));

  // A no leaves the file, the modified flag and the still empty current name as they were, so the
  // typed A is not adopted as the name.
  Editor& refused = StartDrawn("A<Enter>n");
  WriteDialogue(refused, kFileModeSave);
  EXPECT_EQ(folder.Read("A.PSC"), kOldBytes);
  EXPECT_EQ(refused.document.isModified, 1);
  EXPECT_EQ(refused.document.currentName, "");

  Editor& e = StartDrawn("A<Enter>Y");
  WriteDialogue(e, kFileModeSave);
  EXPECT_TRUE(IsSavedSchematic("A.PSC"));
  EXPECT_EQ(e.document.currentName, "A");
}

TEST_F(WriteDialogueTest, ExistingFileIsFoundWhateverItsLetterCase) {
  folder.Write("FILTER.PSC", kOldBytes);
  // The typed name finds FILTER.PSC in the listing and is replaced by that spelling, so the save
  // goes into the existing file and makes no second one beside it.
  Editor& e = StartDrawn("filter<Enter>y");
  WriteDialogue(e, kFileModeSave);
  EXPECT_TRUE(IsSavedSchematic("FILTER.PSC"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("filter.PSC")));
  EXPECT_EQ(e.document.currentName, "FILTER");
}

TEST_F(WriteDialogueTest, ChosenOtherFileAsksTheCopyQuestion) {
  folder.Write("A.PSC", kOldBytes);
  folder.Write("B.PSC", kOldBytes);
  // The star gets the default extension and matches both files, and 2 picks B.PSC from the list. A
  // choice from the list that differs from the current name gets the copy question in place of the
  // overwrite question.
  Editor& asked = StartDrawn("*<Enter>2");
  asked.document.currentName = "A";
  EXPECT_THROW(WriteDialogue(asked, kFileModeSave), SessionEnd);
  EXPECT_TRUE(MessageRowShows("Копиране на A в B.PSC (Y/N) "));

  Editor& refused = StartDrawn("*<Enter>2n");
  refused.document.currentName = "A";
  WriteDialogue(refused, kFileModeSave);
  EXPECT_EQ(folder.Read("B.PSC"), kOldBytes);

  Editor& e = StartDrawn("*<Enter>2y");
  e.document.currentName = "A";
  WriteDialogue(e, kFileModeSave);
  EXPECT_TRUE(IsSavedSchematic("B.PSC"));
  EXPECT_EQ(folder.Read("A.PSC"), kOldBytes);
  EXPECT_EQ(e.document.currentName, "B");
}

TEST_F(WriteDialogueTest, CopyQuestionOfANewDrawingNamesItNoname) {
  folder.Write("A.PSC", kOldBytes);
  folder.Write("B.PSC", kOldBytes);
  Editor& e = StartDrawn("*<Enter>1");
  EXPECT_THROW(WriteDialogue(e, kFileModeSave), SessionEnd);
  EXPECT_TRUE(MessageRowShows("Копиране на NONAME в A.PSC (Y/N) "));
}

TEST_F(WriteDialogueTest, ChosenCurrentFileIsReplacedWithoutQuestion) {
  folder.Write("A.PSC", kOldBytes);
  folder.Write("B.PSC", kOldBytes);
  // Choosing A while A is the current name skips the copy question. Were one asked, the script
  // would run out and SessionEnd would fail the test.
  Editor& e = StartDrawn("*<Enter>1");  // no key left for a question
  e.document.currentName = "A";
  WriteDialogue(e, kFileModeSave);
  EXPECT_TRUE(IsSavedSchematic("A.PSC"));
}

TEST_F(WriteDialogueTest, PatternWithoutChoiceIsRefused) {
  folder.Write("ONE.PSC", kOldBytes);
  // Q* matches nothing, and the other two match ONE.PSC alone. Fewer than two matches are refused,
  // so a pattern that fits a single file does not select it.
  for (const char* pattern : {"Q*", "O?E", "ONE.P*"}) {
    Editor& e = StartDrawn(std::string(pattern) + "<Enter>");
    EXPECT_THROW(WriteDialogue(e, kFileModeSave), SessionEnd) << pattern;  // the message waits
    EXPECT_TRUE(MessageRowShows("Името на файла за запис не може да съдържа * или ?: ")) << pattern;
    EXPECT_EQ(e.document.isModified, 1);
  }
  EXPECT_EQ(folder.Read("ONE.PSC"), kOldBytes);
  // One entry in the folder proves that no file was created under the pattern's own name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("")),
                          std::filesystem::directory_iterator()), 1);
}

TEST_F(WriteDialogueTest, EscOrAnEmptyBaseNameWritesNothing) {
  // Three ways out: Esc in the name entry, an extension without a base name, and Esc in the file
  // list. The last needs both files, since with fewer than two matches the pattern would be
  // refused before any list appears.
  for (const char* script : {"<Esc>", ".PSC<Enter>", "*<Enter><Esc>"}) {
    folder.Write("A.PSC", kOldBytes);
    folder.Write("B.PSC", kOldBytes);
    Editor& e = StartDrawn(script);
    WriteDialogue(e, kFileModeSave);
    EXPECT_EQ(folder.Read("A.PSC"), kOldBytes) << script;
    EXPECT_EQ(folder.Read("B.PSC"), kOldBytes) << script;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("NONAME.PSC"))) << script;
    EXPECT_EQ(e.document.isModified, 1) << script;
  }
}

TEST_F(WriteDialogueTest, SaveThatCannotBeWrittenKeepsTheSchematicUnsaved) {
  // A folder part that is a regular file: no user, root included, can create a file in it.
  folder.Write("PLAIN", kOldBytes);
  for (int mode : {kFileModeSave, kFileModeExport}) {
    Editor& e = StartDrawn("PLAIN/X<Enter>");
    e.document.currentName = "MINE";
    // A copy, not a reference, so that a change to the cell during the failed write would show.
    const GridCell before = e.grid.At(2, 3);
    EXPECT_THROW(WriteDialogue(e, mode), SessionEnd) << mode;  // the message waits for a key
    EXPECT_TRUE(MessageRowShows("Файлът не е записан: ")) << mode;
    EXPECT_EQ(e.grid.At(2, 3), before);
    EXPECT_EQ(e.document.currentName, "MINE");
    EXPECT_EQ(e.document.isModified, 1);
  }
}

TEST_F(WriteDialogueTest, ExportOfTheWholeGridKeepsTheDocumentState) {
  Editor& e = StartDrawn("PART.DRW<Enter>");
  e.document.currentName = "MINE";
  WriteDialogue(e, kFileModeExport);
  // No block is marked, so the whole grid is exported, and just its two filled cells appear.
  // CellLine takes the column first: column 3, row 2 is At(2, 3).
  EXPECT_EQ(folder.Read("PART.DRW"), "\r\n* Drawing  ( 1, 1)\r\n" +
                                         CellLine(2, 2, e.grid.At(2, 2)) +
                                         CellLine(3, 2, e.grid.At(2, 3)));
  EXPECT_EQ(e.document.currentName, "MINE");
  EXPECT_EQ(e.document.isModified, 1);
  EXPECT_EQ(e.document.currentExtension, ".DRW");  // proposed next time
}

TEST_F(WriteDialogueTest, ExportedBlockInsertedElsewhereReproducesIt) {
  Editor& e = StartDrawn("BLOCK<Enter>");
  SetEdge(e.grid, 10, 10, kD, "M", EdgeMode::kOverwrite);  // outside the block
  e.block.blockDefined = 1;
  e.block.blockFirstColumn = 1;
  e.block.blockFirstRow = 1;
  e.block.blockLastColumn = 5;
  e.block.blockLastRow = 4;
  WriteDialogue(e, kFileModeExport);
  const std::string bytes = folder.Read("BLOCK.PSC");
  EXPECT_EQ(bytes.rfind("\r\n* Drawing  ( 1, 1)\r\n", 0), 0u);
  EXPECT_EQ(bytes.find("* 10 10"), std::string::npos);

  Editor& host = StartEditor("BLOCK<Enter>");
  // The drawing's cell at column 2, row 2 lands on the cursor, not the block's empty corner at (1,
  // 1). That shifts everything by 5 columns and 10 rows, so the output cell goes from column 3,
  // row 2 to column 8, row 12.
  host.state.cursorColumn = 7;
  host.state.cursorRow = 12;
  ReadDialogue(host, kFileModeInsert);
  EXPECT_EQ(FieldLetter(host.grid.At(12, 7), Direction::kLeft), 'I');
  EXPECT_EQ(FieldLetter(host.grid.At(12, 7), kR), 'A');
  EXPECT_EQ(FieldLetter(host.grid.At(12, 8), kR), 'O');
  // The source cell carried node number 0001, which the inserted copy must not have.
  EXPECT_FALSE(IsNumbered(host.grid.At(12, 7)));
}

}  // namespace
}  // namespace pellan

namespace pellan {
namespace {

class SafeWriteTest : public WriteDialogueTest {
 protected:
  static mode_t Mode(const std::string& path) {
    // stat follows links, so for a link this gives the mode of its target. The mask drops the file
    // type and keeps the permission bits.
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }
  bool HoldsWhatModeWrites(int mode, const std::string& name) const {
    return mode == kFileModeSave ? IsSavedSchematic(name)
                                 : folder.Read(name).rfind("\r\n* Drawing  ( 1, 1)\r\n", 0) == 0;
  }
};

TEST_F(SafeWriteTest, BothSavesKeepTheModeAndWriteThroughALinkToItsTarget) {
  // None of these modes is 0644, which a new file usually gets under umask 022, so a replacement
  // that did not take over the old mode would show.
  const struct {
    int links;  // 0: the file itself; 1: a link to it; 2: a link to a link to it
    mode_t mode;
  } cases[] = {{0, 0640}, {0, 0604}, {1, 0600}, {2, 0664}};
  int run = 0;
  for (int mode : {kFileModeSave, kFileModeExport}) {
    for (const auto& c : cases) {
      // A new number for each of the eight runs keeps the files and links of one run out of the
      // next.
      const std::string n = std::to_string(++run);
      SCOPED_TRACE("run " + n);
      std::filesystem::create_directories(folder.Path("sub"));
      const std::string target = c.links == 0 ? "F" + n + ".PSC" : "sub/F" + n + ".PSC";
      folder.Write(target, kOldBytes);
      ASSERT_EQ(chmod(folder.Path(target).c_str(), c.mode), 0);
      std::string typed = "F" + n;
      if (c.links >= 1) {
        // A relative link is resolved from the folder that holds it, so L3.PSC leads to
        // sub/F3.PSC. In run 4 the typed C4 leads to L4.PSC and from there to sub/F4.PSC.
        std::filesystem::create_symlink(target, folder.Path("L" + n + ".PSC"));
        typed = "L" + n;
      }
      if (c.links == 2) {
        std::filesystem::create_symlink("L" + n + ".PSC", folder.Path("C" + n + ".PSC"));
        typed = "C" + n;
      }

      Editor& e = StartDrawn(typed + "<Enter>y");
      WriteDialogue(e, mode);
      EXPECT_TRUE(HoldsWhatModeWrites(mode, target)) << folder.Read(target);
      EXPECT_EQ(Mode(folder.Path(target)), c.mode);
      // Renaming a finished temporary over the link would turn it into an ordinary file and leave
      // the target old.
      EXPECT_EQ(std::filesystem::is_symlink(folder.Path(typed + ".PSC")), c.links > 0);
      EXPECT_FALSE(std::filesystem::exists(folder.Path(target + ".~sv")));
    }
  }
}

// A failed write (a full disk, here a temporary that cannot be made) keeps the previous file.
TEST_F(SafeWriteTest, BothSavesGoThroughATemporaryFile) {
  for (int mode : {kFileModeSave, kFileModeExport}) {
    folder.Write("OLD.PSC", kOldBytes);
    // A directory occupies the name of the temporary, so the write fails before OLD.PSC is
    // touched.
    std::filesystem::create_directory(folder.Path("OLD.PSC.~sv"));
    Editor& e = StartDrawn("OLD<Enter>y");
    EXPECT_THROW(WriteDialogue(e, mode), SessionEnd) << mode;  // the message waits for a key
    EXPECT_TRUE(MessageRowShows("Файлът не е записан: ")) << mode;
    EXPECT_EQ(folder.Read("OLD.PSC"), kOldBytes) << mode;
    std::filesystem::remove(folder.Path("OLD.PSC.~sv"));
  }
}

TEST_F(SafeWriteTest, WhatIsNoWritableOrdinaryFileIsRefusedWithAMessage) {
  ASSERT_EQ(mkfifo(folder.Path("PIPE.PSC").c_str(), 0644), 0);
  // Held open, so that writing into it would not block: the refusal is what the test sees.
  const int reader = open(folder.Path("PIPE.PSC").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::filesystem::create_symlink("PIPE.PSC", folder.Path("TOPIPE.PSC"));
  folder.Write("RO.PSC", kOldBytes);
  ASSERT_EQ(chmod(folder.Path("RO.PSC").c_str(), 0444), 0);  // also for root, who could write
  const struct {
    const char* typed;
    const char* reason;
  } cases[] = {{"PIPE", "не е обикновен файл"},
               {"TOPIPE", "не е обикновен файл"},
               {"RO", "файлът е защитен срещу запис"}};
  for (int mode : {kFileModeSave, kFileModeExport}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(mode) + " " + c.typed);
      // The script has no answer key because the refusal comes before the overwrite question. The
      // message text then tells the refusal from a session that ended at that question.
      Editor& e = StartDrawn(std::string(c.typed) + "<Enter>");
      EXPECT_THROW(WriteDialogue(e, mode), SessionEnd);  // the message waits for a key
      EXPECT_TRUE(MessageRowShows(std::string("Файлът не е записан: ") + c.reason)) << c.typed;
      EXPECT_EQ(e.document.isModified, 1);
    }
  }
  // Renaming a temporary over the pipe would have left an ordinary file here.
  EXPECT_EQ(std::filesystem::status(folder.Path("PIPE.PSC")).type(),
            std::filesystem::file_type::fifo);
  char byte;
  // The descriptor is open for writing too, so an empty pipe gives -1 at once through O_NONBLOCK,
  // where a pipe without writers would give 0.
  EXPECT_EQ(read(reader, &byte, 1), -1);  // nothing went into the pipe
  close(reader);
  EXPECT_EQ(folder.Read("RO.PSC"), kOldBytes);
}

}  // namespace
}  // namespace pellan
