/*
 * Checks the placing of picture texts at three levels: where a name splits before its closing
 * digits, the boxes the layout returns, and the PNG and SVG files exported from the same grid. The
 * example tests read a grid from disk, lay out its texts, export it, and look for the texts where
 * the layout put them, moved by the offset in the outcome's geometry. Expected counts come
 * straight from the grid's cells, so a dropped text shows as a mismatch.
 */
#include "editor/picture/text_layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "editor/drawing/cell_renderer.h"
#include "editor/picture/picture_export.h"
#include "editor/picture/picture_test_support.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/schematic/schematic_reader.h"
#include "editor/schematic/scratch_folder_test_support.h"

namespace pellan {
namespace {

const std::filesystem::path kExamplesFolder = std::filesystem::path(PROJECT_SOURCE_DIR_PATH) / "examples";

// Sorted because a directory iterator gives its entries in no set order. The extension is compared
// by exact case, so a file ending in .psc is left out.
std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kExamplesFolder)) {
    if (entry.path().extension() == ".PSC") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// EXPECT and not ASSERT, because gtest's fatal checks can't stand in a function that returns a
// value. A failed read is recorded and the caller goes on with whatever the grid holds.
SchematicGrid ReadExampleGrid(const std::string& name) {
  SchematicGrid grid;
  NodeTable nodes;
  ReadRequest request;
  request.fileName = (kExamplesFolder / name).string();
  const ReadOutcome outcome = ReadSchematicFile(request, grid, nodes);
  EXPECT_EQ(outcome.status, ReadStatus::kOk) << name << ": " << outcome.error;
  return grid;
}

// Counts fields, not cells: a cell with labelled multipliers going down and right adds two.
int LabelledMultipliers(const SchematicGrid& grid) {
  int count = 0;
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column) {
      for (Direction dir : {Direction::kUp, Direction::kDown, Direction::kLeft, Direction::kRight}) {
        const GridCell& cell = grid.At(row, column);
        if (FieldLetter(cell, dir) == 'M' && !CoefficientLabel(FieldParameter(cell, dir)).empty()) ++count;
      }
    }
  }
  return count;
}

TEST(SubscriptStartTest, OnlyNamesEndingInDigits) {
  // The second value is a byte offset: the Cyrillic letter takes two bytes in UTF-8, so its digit
  // starts at 2. That literal is split because the 3 would otherwise be read as part of the hex
  // escape. 1e-05 ends in digits but is a number, so it has no subscript.
  const std::pair<const char*, std::size_t> cases[] = {
      {"A11", 1},  {"B0", 1},           {"K", std::string::npos}, {"A1B", std::string::npos},
      {"AB12", 2}, {"-0.05", std::string::npos}, {"2", std::string::npos}, {"1e-05", std::string::npos},
      {"\xd0\x96" "3", 2},  // a Cyrillic name
      {"", std::string::npos},
  };
  for (const auto& [text, start] : cases) EXPECT_EQ(SubscriptStart(text), start) << text;
}

// In every example's picture no label lies over a node number or another label, every node
// number and label is there, and the ink of each stands in its box.
TEST(TextLayoutTest, NoLabelOverlapsANodeNumberOrALabelInAnyExample) {
  ScratchFolder folder;
  for (const std::string& name : ExampleNames()) {
    SCOPED_TRACE(name);
    const SchematicGrid grid = ReadExampleGrid(name);
    const std::vector<PlacedText> texts = PictureTexts(grid, true);
    int numbers = 0, labels = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      (texts[i].kind == PlacedText::Kind::kLabel ? labels : numbers)++;
      // Keeping j below i compares each pair once and no box with itself. Two node numbers may not
      // overlap either.
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(texts[i].box.Overlaps(texts[j].box)) << texts[i].text << " and " << texts[j].text;
      }
    }
    int numbered = 0;
    for (int row = 1; row <= kGridRows; ++row) {
      for (int column = 1; column <= kGridColumns; ++column) {
        numbered += IsNumbered(grid.At(row, column)) && NodeNumberOf(grid.At(row, column)) >= 0;
      }
    }
    EXPECT_EQ(numbers, numbered);
    EXPECT_EQ(labels, LabelledMultipliers(grid));

    PictureOptions options;
    options.labels = true;
    const PictureOutcome outcome = ExportPicture(grid, folder.Path("texts.png"), options);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    const TestPicture picture = ReadTestPng(folder.Path("texts.png"));
    ASSERT_TRUE(picture.ok);
    // Boxes are in points, 72 to the inch, the PNG in pixels: at 144 dpi the scale would be 2, and
    // a box edge at 10 would lie 20 pixels past the offset. The offset is already in pixels.
    const double scale = options.dpi / 72.0;
    for (const PlacedText& text : texts) {
      int ink = 0;
      for (int y = static_cast<int>(outcome.geometry.offsetY + text.box.top * scale);
           y <= outcome.geometry.offsetY + text.box.bottom * scale; ++y) {
        for (int x = static_cast<int>(outcome.geometry.offsetX + text.box.left * scale);
             x <= outcome.geometry.offsetX + text.box.right * scale; ++x) {
          ink += PictureInk(picture, x, y);
        }
      }
      EXPECT_GT(ink, 3) << text.text;
    }
  }
}

// A long label to the right of a vertical multiplier, in its first place, would run into the
// number of the node beside the one below: it takes another place.
TEST(TextLayoutTest, ALabelGivesWayToANodeNumber) {
  SchematicGrid grid;
  grid.At(2, 2).replace(0, 4, "0001");
  grid.At(3, 2).replace(0, 4, "0002");
  grid.At(3, 3).replace(0, 4, "0003");
  std::string field = "MCOEFFICIENT12";
  field.resize(kFieldWidth, ' ');
  SetField(grid.At(2, 2), Direction::kDown, field);
  const std::vector<PlacedText> texts = LayOutTexts(grid, FindUsedCells(grid), true, PictureMapping{0.18, 0.396, 0.75, 6});
  // Three node numbers and one label. The check is fatal because back() needs a non-empty vector;
  // the label is expected last, after the numbers.
  ASSERT_EQ(texts.size(), 4u);
  const PlacedText& label = texts.back();
  EXPECT_EQ(label.text, "COEFFICIENT12");
  for (const PlacedText& number : texts) {
    if (&number != &label) {
      EXPECT_FALSE(label.box.Overlaps(number.box)) << number.text;
    }
  }
}

// The SVG writes each label upright, and the digits ending a name smaller and lower, right
// after it: the glyphs stand where the layout put the pieces.
TEST(TextLayoutTest, TheSvgCarriesTheSubscripts) {
  ScratchFolder folder;
  struct Use {
    std::string font;
    double x, y;
  };
  for (const char* name : {"CASCADE.PSC", "LATTICE.PSC"}) {
    SCOPED_TRACE(name);
    const SchematicGrid grid = ReadExampleGrid(name);
    PictureOptions options;
    options.labels = true;
    const PictureOutcome outcome = ExportPicture(grid, folder.Path("labels.svg"), options);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    std::ifstream in(folder.Path("labels.svg"));
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(svg.find("rotate("), std::string::npos);
    std::vector<Use> uses;
    // Cairo names a glyph by font and index, as in glyph1-4; the first number is kept as the font.
    // The pattern contains a parenthesis followed by a quote, which would end a raw string without
    // the re delimiter.
    const std::regex use(R"re(<use xlink:href="#glyph(\d+)-\d+" x="([-0-9.]+)" y="([-0-9.]+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), use); it != std::sregex_iterator(); ++it) {
      uses.push_back({(*it)[1], std::stod((*it)[2]), std::stod((*it)[3])});
    }
    // No dpi scale here, unlike for the PNG: the SVG's coordinates are in points, so only the
    // offset is added. The tolerance of 0.01 absorbs the rounding of the written decimals.
    auto useAt = [&](double x, double y) -> const Use* {
      for (const Use& u : uses) {
        if (std::abs(u.x - (outcome.geometry.offsetX + x)) < 0.01 &&
            std::abs(u.y - (outcome.geometry.offsetY + y)) < 0.01) {
          return &u;
        }
      }
      return nullptr;
    };
    int subscripts = 0;
    for (const PlacedText& text : PictureTexts(grid, true)) {
      if (text.kind != PlacedText::Kind::kLabel) continue;
      const Use* first = useAt(text.pieces[0].x, text.pieces[0].baseline);
      ASSERT_NE(first, nullptr) << text.text;
      if (text.pieces.size() < 2) continue;
      const Use* digits = useAt(text.pieces[1].x, text.pieces[1].baseline);
      ASSERT_NE(digits, nullptr) << text.text;
      EXPECT_NE(digits->font, first->font) << text.text;  // another size
      // y grows downwards, so the larger value is the lower one.
      EXPECT_GT(digits->y, first->y) << text.text;
      EXPECT_GT(digits->x, first->x) << text.text;
      ++subscripts;
    }
    EXPECT_EQ(subscripts, LabelledMultipliers(grid));  // every name there ends in digits
    // A second program has to accept the file too; where it isn't found, this step is skipped.
    if (HaveProgram("rsvg-convert")) {
      EXPECT_EQ(std::system(("rsvg-convert -o '" + folder.Path("labels.png") + "' '" +
                             folder.Path("labels.svg") + "'").c_str()),
                0);
      EXPECT_TRUE(ReadTestPng(folder.Path("labels.png")).ok);
    }
  }
}

}  // namespace
}  // namespace pellan
