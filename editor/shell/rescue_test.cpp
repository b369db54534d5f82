/*
 * Checks the ways in which a schematic in memory outlives an abnormal end: RescueAndReport after a
 * run-time error, RescueAfterOutsideEnd after a signal, and the image that RescueImageKeeper holds
 * ready for WriteRescueImage. ShellRig supplies the editor and its screen. The tests that write
 * put a scratch path into currentName, because the .SAV file is placed beside the current file.
 * The image tests compare whole files byte for byte, so the separate routes cannot drift apart in
 * what they write.
 */
#include "editor/shell/rescue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "editor/schematic/schematic_reader.h"
#include "editor/schematic/scratch_folder_test_support.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

TEST(RescueFileNameTest, BesideTheCurrentFileOrNoname) {
  DocumentState document;
  EXPECT_EQ(RescueFileName(document), "NONAME.SAV");
  document.currentName = "work/FILTER";
  EXPECT_EQ(RescueFileName(document), "work/FILTER.SAV");
}

// A full round trip: a node number, a named element and a plain one are rescued and read back with
// the ordinary schematic reader, which shows that the rescue file needs no format of its own.
TEST(RescueTest, TheRescueFileReadsBackAsTheSchematic) {
  ScratchFolder folder;
  ShellRig rig;
  rig.Cell(2, 3).replace(0, 4, "0005");
  SetField(rig.Cell(2, 3), Direction::kRight, TestField('M', "a1"));
  SetField(rig.Cell(7, 25), Direction::kUp, TestField('D'));
  rig.editor.document.currentName = folder.Path("FILTER");
  const std::string report = RescueAndReport(rig.editor, RuntimeError(kErrorSubscript, "index"));
  EXPECT_EQ(report,
            "run-time error 9: index; the schematic was saved in " + folder.Path("FILTER.SAV"));
  // The report goes out twice, in English as the returned text and in Bulgarian on the message
  // row, which the screen holds in MIK.
  EXPECT_NE(ScreenText(rig.screen, 24, 2, 78).find(Mik("Схемата е записана в ")),
            std::string::npos);

  SchematicGrid grid;
  NodeTable nodes;
  ReadRequest request;
  request.fileName = folder.Path("FILTER.SAV");
  const ReadOutcome outcome = ReadSchematicFile(request, grid, nodes);
  ASSERT_EQ(outcome.status, ReadStatus::kOk) << outcome.error;
  // Compares the blank cells too, so a field that strayed to another place is caught. ASSERT stops
  // at the first difference and names its row and column.
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      ASSERT_EQ(grid.At(row, column), rig.Cell(row, column)) << row << "," << column;
    }
  }
}

TEST(RescueTest, AFileThatCannotBeWrittenIsReported) {
  ScratchFolder folder;
  ShellRig rig;
  // One numbered cell keeps the schematic from being empty; otherwise the report would say that
  // there is nothing to save and no writing would be tried.
  rig.Cell(1, 1).replace(0, 4, "0001");
  // The folder "missing" is not created, so opening the rescue file fails.
  rig.editor.document.currentName = folder.Path("missing/FILTER");
  const std::string report = RescueAndReport(rig.editor, RuntimeError(kErrorOverflow, "overflow"));
  EXPECT_NE(report.find("could not be saved in " + folder.Path("missing/FILTER.SAV")),
            std::string::npos)
      << report;
  EXPECT_NE(ScreenText(rig.screen, 24, 2, 78).find(Mik("Схемата не е записана")),
            std::string::npos);
}

// The grid is left blank, so even a run-time error writes no file, and the report says so instead
// of naming one.
TEST(RescueTest, AnEmptySchematicLeavesNoFile) {
  ScratchFolder folder;
  ShellRig rig;
  rig.editor.document.currentName = folder.Path("EMPTY");
  const std::string report = RescueAndReport(rig.editor, RuntimeError(kErrorIllegalCall, "call"));
  EXPECT_NE(report.find("nothing to save"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.Path("EMPTY.SAV")));
}

}  // namespace
}  // namespace pellan

namespace pellan {
namespace {

// A file that cannot be opened gives an empty string, the same as an empty file; callers check
// first that the writing succeeded.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(RescueImageTest, HoldsWhatTheRescueFileWouldHoldOnlyWhileUnsaved) {
  ScratchFolder folder;
  ShellRig rig;
  SetField(rig.Cell(4, 5), Direction::kDown, TestField('M', "k"));
  rig.editor.document.currentName = folder.Path("F");
  rig.editor.document.isModified = 1;
  std::string error;
  // The same schematic is written by the ordinary route under another name, as the pattern for the
  // image's contents.
  ASSERT_TRUE(WriteRescueFile(rig.editor, folder.Path("written.SAV"), error)) << error;

  const RescueImage unsaved = PrepareRescueImage(rig.editor);
  EXPECT_EQ(unsaved.diskName, folder.Path("F.SAV"));
  EXPECT_EQ(unsaved.contents, FileBytes(folder.Path("written.SAV")));
  EXPECT_NE(unsaved.savedReport.find(folder.Path("F.SAV")), std::string::npos);

  // The grid is unchanged and still has an element, so the empty image follows from the saved
  // state alone. An empty diskName means that there is no file to write.
  rig.editor.document.isModified = 0;
  const RescueImage saved = PrepareRescueImage(rig.editor);
  EXPECT_TRUE(saved.diskName.empty());
  EXPECT_TRUE(saved.contents.empty());
}

TEST(RescueImageTest, TheKeeperPublishesEveryChangeAndACrashWritesIt) {
  ScratchFolder folder;
  ShellRig rig;
  rig.editor.document.currentName = folder.Path("K");
  rig.editor.document.isModified = 1;
  RescueImageKeeper keeper;
  const struct {
    int row, column;
    char element;
  } edits[] = {{1, 1, 'D'}, {1, 1, 'M'}, {24, 25, 'D'}};
  // The second edit changes the element of a field that is already filled, so the keeper has to
  // notice a different content and not just a newly used cell.
  for (const auto& edit : edits) {
    SetField(rig.Cell(edit.row, edit.column), Direction::kLeft, TestField(edit.element, "a"));
    keeper.Update(rig.editor);
    // Removes the file of the previous round, so the bytes read below come from this round's
    // image.
    std::remove(folder.Path("K.SAV").c_str());
    ASSERT_TRUE(WriteRescueImage("test"));
    EXPECT_EQ(FileBytes(folder.Path("K.SAV")), PrepareRescueImage(rig.editor).contents);
  }
  rig.editor.document.isModified = 0;  // saved: a crash has nothing to write
  // Only the modified flag differs from the last call. The keeper must still publish, or a crash
  // would write the image of a schematic that is already saved.
  keeper.Update(rig.editor);
  std::remove(folder.Path("K.SAV").c_str());
  EXPECT_FALSE(WriteRescueImage("test"));
  EXPECT_FALSE(std::ifstream(folder.Path("K.SAV")).good());
}

// The same grid goes through both cases and isModified alone decides. Without unsaved changes the
// report names the cause and no file appears; with them it names the file, whose contents equal
// those of the crash image.
TEST(RescueImageTest, AnEndFromOutsideRescuesOnlyAnUnsavedSchematic) {
  ScratchFolder folder;
  ShellRig rig;
  SetField(rig.Cell(3, 3), Direction::kRight, TestField('D'));
  rig.editor.document.currentName = folder.Path("T");
  rig.editor.document.isModified = 0;
  EXPECT_EQ(RescueAfterOutsideEnd(rig.editor, OutsideEnd::kHangUp),
            "hang-up (SIGHUP); there were no unsaved changes");
  EXPECT_FALSE(std::ifstream(folder.Path("T.SAV")).good());
  rig.editor.document.isModified = 1;
  EXPECT_EQ(RescueAfterOutsideEnd(rig.editor, OutsideEnd::kTerminate),
            "termination (SIGTERM); the unsaved schematic was saved in " + folder.Path("T.SAV"));
  EXPECT_EQ(FileBytes(folder.Path("T.SAV")), PrepareRescueImage(rig.editor).contents);
}

}  // namespace
}  // namespace pellan
