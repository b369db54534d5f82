#include "editor/shell/graphics_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "editor/runtime/script/png_test_support.h"
#include "editor/schematic/scratch_folder_test_support.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

constexpr std::size_t kLineBytes = 15 + 4 + 640 + 2;          // one band of 640 dot columns
constexpr std::size_t kHeaderBytes = 2 + 3 + 4 + 640 + 2;     // reset, spacing, empty line
constexpr std::size_t kFileBytes = kHeaderBytes + 25 * kLineBytes + 3;
// The dump reads the keys typed meanwhile; a key that comes only later keeps the session
// going without being read.
const std::string kLater = "<wait:100>x";

TEST(FitToDrawingTest, ZoomAndOrigin) {
  struct Case { CellBox box; int zoom, originX, originY; };
  for (const Case& c : {Case{{3, 7, 2, 4}, 4, 120, 48},     // a = 2, b = 2
                        Case{{9, 9, 5, 5}, 16, 320, 88},     // one cell: a = 12, b = 8
                        Case{{1, 13, 1, 2}, 1, 170, 83},      // 13 wide: half size
                        Case{{1, 25, 1, 24}, 1, 20, -27},    // the whole grid
                        Case{{2, 3, 4, 7}, 4, 270, 28}}) {   // a = 6, b = 2
    const ExportView view = FitToDrawing(c.box);
    EXPECT_EQ(view.zoom, c.zoom) << c.box.firstColumn << ".." << c.box.lastColumn;
    EXPECT_EQ(view.originX, c.originX) << c.box.firstColumn << ".." << c.box.lastColumn;
    EXPECT_EQ(view.originY, c.originY) << c.box.firstColumn << ".." << c.box.lastColumn;
  }
}

// An editor in a fresh current folder, where the export writes its file.
class GraphicsExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path(""));
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // Lines in columns 3..7 of row 2 and a delay down from column 5 to row 4.
  static void Draw(ShellRig& rig) {
    for (int column = 3; column < 7; ++column) {
      SetField(rig.Cell(2, column), Direction::kRight, TestField('A'));
    }
    SetField(rig.Cell(2, 5), Direction::kDown, TestField('D'));
    SetField(rig.Cell(3, 5), Direction::kDown, TestField('A'));
    rig.Cell(4, 5).replace(0, 4, "0003");
    rig.Cell(2, 7).replace(0, 4, "0002");
    rig.editor.document.isEmpty = 0;
  }

  std::string Read(const std::string& name) const { return folder_.Read(name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder_.Path(name)); }
  std::string Path(const std::string& name) const { return folder_.Path(name); }

 private:
  ScratchFolder folder_;
  std::filesystem::path previous_;
};

// The dot of pixel (x, y) in a stream of the area (0,0)-(639,175).
int Dot(const std::string& stream, int x, int y) {
  const std::size_t byte = kHeaderBytes + static_cast<std::size_t>(y / 8) * kLineBytes + 19 + x;
  const int value = static_cast<unsigned char>(stream[byte]);
  return (value >> (7 - y % 8)) & 1;
}

TEST_F(GraphicsExportTest, AFreshEditorWritesNothing) {
  ShellRig rig;
  ExportGraphicsFile(rig.editor);
  EXPECT_FALSE(Exists("NONAME.PLP"));
  EXPECT_TRUE(std::filesystem::is_empty(Path("")));
}

TEST_F(GraphicsExportTest, TheFileHoldsThePictureOnTheScreenDuringTheDump) {
  // The shot is taken when the dump first looks for a key: the screen it reads.
  const std::string shot = Path("dump.png");
  ShellRig rig("<shot:" + shot + ">" + kLater);
  Draw(rig);
  rig.editor.document.currentName = "filter";
  ExportGraphicsFile(rig.editor);
  const std::string stream = Read("filter.PLP");
  ASSERT_EQ(stream.size(), kFileBytes);
  EXPECT_EQ(stream.substr(0, 9), std::string("\x1b@\x1b" "3\x18\x1bL\x80\x02", 9));
  EXPECT_EQ(stream.substr(kHeaderBytes, 19), std::string(15, ' ') + std::string("\x1bL\x80\x02", 4));
  EXPECT_EQ(stream.substr(stream.size() - 3), "\x1b" "3\x24");
  for (std::size_t band = 22; band < 25; ++band) {
    EXPECT_EQ(stream.substr(kHeaderBytes + band * kLineBytes + 19, 640), std::string(640, '\0'));
  }
  const TestPicture picture = ReadTestPng(shot);
  ASSERT_TRUE(picture.ok);
  int differences = 0, set = 0;
  for (int y = 0; y < 176; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int pixel = picture.At(x, y)[0] > 128 ? 1 : 0;
      int dot = Dot(stream, x, y);
      // Columns of value 26 and 10 are changed for the printer.
      const unsigned char column = static_cast<unsigned char>(
          stream[kHeaderBytes + static_cast<std::size_t>(y / 8) * kLineBytes + 19 + x]);
      if (column == 27 || column == 8) continue;
      differences += pixel != dot;
      set += dot;
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(set, 1000);
  // Columns 3..7 and rows 2..4 at zoom 4: the line of row 2 runs at y = 48 from x = 120.
  EXPECT_EQ(Dot(stream, 170, 48), 1);
  EXPECT_EQ(Dot(stream, 0, 100), 1) << "the frame";
  EXPECT_EQ(Dot(stream, 120, 128), 0) << "no grid dot at column 3, row 4";
  // "Схема: FILTER" ends in column 78 of row 2 (y 8..15, x up to 631).
  int nameDots = 0;
  for (int y = 8; y < 16; ++y) {
    for (int x = 528; x < 632; ++x) nameDots += Dot(stream, x, y);
  }
  EXPECT_GT(nameDots, 50);
}

TEST_F(GraphicsExportTest, TheViewComesBack) {
  ShellRig rig(kLater);
  Draw(rig);
  rig.SetCursor(9, 7);
  rig.editor.document.currentName = "demo";
  const EditorState before = rig.editor.state;
  ExportGraphicsFile(rig.editor);
  const EditorState& after = rig.editor.state;
  EXPECT_EQ(after.firstColumn, before.firstColumn);
  EXPECT_EQ(after.lastColumn, before.lastColumn);
  EXPECT_EQ(after.firstRow, before.firstRow);
  EXPECT_EQ(after.lastRow, before.lastRow);
  EXPECT_EQ(after.zoom, before.zoom);
  EXPECT_EQ(after.scale, before.scale);
  EXPECT_EQ(after.originX, before.originX);
  EXPECT_EQ(after.originY, before.originY);
  EXPECT_EQ(after.exportDrawing, 0);
  EXPECT_EQ(after.cursorColumn, 9);
  EXPECT_EQ(rig.screen.Pixel(0, 178), 0);
  EXPECT_EQ(rig.screen.Pixel(0, 180), 1) << "the status box is back";
  EXPECT_EQ(rig.screen.Pixel(45 + 50 * 8, 18 + 20 * 6), 1) << "the grid dots are back";
  EXPECT_EQ(ScreenText(rig.screen, 2, 60, 19), std::string(19, ' ')) << "the name is gone";
  EXPECT_TRUE(Exists("demo.PLP")) << "the file keeps the name's letter case";
  EXPECT_EQ(rig.editor.document.isModified, 0);
}

// Text rows 2 and 24 of the shot against the same texts printed on a clean screen.
void ExpectTextRows(const TestPicture& picture, const Font& font, const std::string& name,
                    const std::string& message) {
  Screen expected(font);
  expected.Locate(2, 79 - static_cast<int>(name.size()));
  expected.PrintText(name);
  expected.Locate(24, static_cast<int>(std::lrint(41 - message.size() / 2.0)));
  expected.PrintText(message);
  for (int y : {8, 9, 10, 11, 12, 13, 14, 15, 184, 185, 186, 187, 188, 189, 190, 191}) {
    for (int x = 8; x < 632; ++x) {
      ASSERT_EQ(picture.At(x, y)[0] > 128 ? 1 : 0, expected.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(GraphicsExportTest, TheNameAndTheMessageAreInCapitals) {
  struct Case { std::string currentName, shown, file; };
  for (const Case& c : {Case{"demo", "DEMO", "demo.PLP"}, Case{"", "NONAME", "NONAME.PLP"}}) {
    const std::string shot = Path("dump.png");
    ShellRig rig("<shot:" + shot + ">" + kLater);
    Draw(rig);
    rig.editor.document.currentName = c.currentName;
    ExportGraphicsFile(rig.editor);
    EXPECT_TRUE(Exists(c.file)) << c.file;
    const TestPicture picture = ReadTestPng(shot);
    ASSERT_TRUE(picture.ok);
    ExpectTextRows(picture, rig.font, Mik("Схема: ") + c.shown,
                   Mik("Създава се графичен файл ") + c.shown + Mik(".PLP. Моля, почакайте..."));
  }
}

TEST_F(GraphicsExportTest, OnlyTheBlocksUsedPartWithItsOutline) {
  const std::string shot = Path("dump.png");
  ShellRig rig("<shot:" + shot + ">" + kLater);
  Draw(rig);
  rig.editor.block = BlockMarks{1, 5, 1, 8, 3, 0, 0};  // used: columns 5..7, rows 2..3
  rig.editor.document.currentName = "part";
  ExportGraphicsFile(rig.editor);
  const std::string stream = Read("part.PLP");
  ASSERT_EQ(stream.size(), kFileBytes);
  // a = INT(12.5 / 3) = 4, b = INT(8 / 2) = 4: zoom 8, scale 4; origin (320 - 400, 88 - 40).
  // The outline runs from column 5 - 20 pixels to column 8 + 20, rows 1 - 8 to 3 + 8.
  const int x5 = 120, y2 = 48;  // (640 - 4 * 2 * 50) / 2, (176 - 4 * 1 * 20) / 2
  // Its top lies above the picture; the neighbours' lines reach in from the left.
  EXPECT_EQ(Dot(stream, x5 - 20, y2 + 40), 1) << "outline left";
  EXPECT_EQ(Dot(stream, x5 - 21, y2 + 40), 0);
  EXPECT_EQ(Dot(stream, x5 + 300, y2 + 80 + 8), 1) << "outline bottom";
  EXPECT_EQ(Dot(stream, x5 + 300, y2 + 80 + 9), 0);
  EXPECT_EQ(Dot(stream, x5 + 50, y2), 1) << "the line of column 5";
  EXPECT_EQ(rig.editor.block.blockDefined, 1);
}

TEST_F(GraphicsExportTest, AnAreaWithoutElementsWritesNoFile) {
  ShellRig rig("x");
  Draw(rig);
  rig.editor.block = BlockMarks{1, 15, 10, 20, 12, 0, 0};
  ExportGraphicsFile(rig.editor);
  EXPECT_TRUE(std::filesystem::is_empty(Path("")));
  EXPECT_NE(rig.MessageRow().find("Файлът не е създаден"), std::string::npos) << rig.MessageRow();
}

TEST_F(GraphicsExportTest, AFileThatCannotBeWrittenIsReported) {
  ShellRig rig("x");
  Draw(rig);
  rig.editor.document.currentName = "no/such/folder/demo";
  ExportGraphicsFile(rig.editor);
  EXPECT_NE(rig.MessageRow().find("Графичният файл не е записан"), std::string::npos)
      << rig.MessageRow();
  EXPECT_EQ(rig.editor.state.exportDrawing, 0);
}

}  // namespace
}  // namespace pellan
