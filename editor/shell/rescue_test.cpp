#include "editor/shell/rescue.h"

#include <gtest/gtest.h>

#include "editor/schematic/schematic_reader.h"
#include "editor/schematic/scratch_folder_for_tests.h"
#include "editor/shell/shell_test_rig.h"

namespace pellan {
namespace {

TEST(RescueFileNameTest, BesideTheCurrentFileOrNoname) {
  DocumentState document;
  EXPECT_EQ(RescueFileName(document), "NONAME.SAV");
  document.currentName = "work/FILTER";
  EXPECT_EQ(RescueFileName(document), "work/FILTER.SAV");
}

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
  EXPECT_NE(ScreenText(rig.screen, 24, 2, 78).find(Mik("Схемата е записана в ")),
            std::string::npos);

  SchematicGrid grid;
  NodeTable nodes;
  ReadRequest request;
  request.fileName = folder.Path("FILTER.SAV");
  const ReadOutcome outcome = ReadSchematicFile(request, grid, nodes);
  ASSERT_EQ(outcome.status, ReadStatus::kOk) << outcome.error;
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      ASSERT_EQ(grid.At(row, column), rig.Cell(row, column)) << row << "," << column;
    }
  }
}

TEST(RescueTest, AFileThatCannotBeWrittenIsReported) {
  ScratchFolder folder;
  ShellRig rig;
  rig.Cell(1, 1).replace(0, 4, "0001");
  rig.editor.document.currentName = folder.Path("missing/FILTER");
  const std::string report = RescueAndReport(rig.editor, RuntimeError(kErrorOverflow, "overflow"));
  EXPECT_NE(report.find("could not be saved in " + folder.Path("missing/FILTER.SAV")),
            std::string::npos)
      << report;
  EXPECT_NE(ScreenText(rig.screen, 24, 2, 78).find(Mik("Схемата не е записана")),
            std::string::npos);
}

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
