#include "editor/picture/picture_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/drawing/cell_renderer.h"
#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/picture/picture_test_support.h"
#include "editor/runtime/headless/headless_test_support.h"
#include "editor/runtime/script/png_writer.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/schematic/schematic_reader.h"
#include "editor/schematic/scratch_folder_test_support.h"
#include "editor/state/editor.h"

namespace pellan {
namespace {

const std::string kExamples = std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/";

std::string Field(char letter, std::string_view parameter = "") {
  std::string field = std::string(1, letter) + std::string(parameter);
  field.resize(kFieldWidth, ' ');
  return field;
}

SchematicGrid ReadExample(const std::string& name) {
  SchematicGrid grid;
  NodeTable nodes;
  ReadRequest request;
  request.fileName = kExamples + name;
  const ReadOutcome outcome = ReadSchematicFile(request, grid, nodes);
  EXPECT_EQ(outcome.status, ReadStatus::kOk) << name << ": " << outcome.error;
  return grid;
}

// No example has a bypass line: one in each direction, between numbered nodes, around a delay
// and a multiplier standing upright.
SchematicGrid BypassGrid() {
  SchematicGrid grid;
  auto node = [&grid](int row, int column, const char* number) {
    grid.At(row, column).replace(0, 4, number);
  };
  node(2, 2, "0001"), node(2, 4, "0012"), node(4, 4, "0003"), node(4, 2, "0004");
  node(4, 6, "0005"), node(2, 6, "0006");
  SetField(grid.At(2, 2), Direction::kRight, Field('J'));
  SetField(grid.At(2, 4), Direction::kDown, Field('J'));
  SetField(grid.At(4, 4), Direction::kLeft, Field('J'));
  SetField(grid.At(4, 2), Direction::kUp, Field('J'));
  SetField(grid.At(4, 4), Direction::kRight, Field('D'));
  SetField(grid.At(4, 5), Direction::kRight, Field('A'));
  SetField(grid.At(4, 6), Direction::kUp, Field('M', "c3"));
  SetField(grid.At(3, 6), Direction::kUp, Field('A'));
  SetField(grid.At(2, 6), Direction::kRight, Field('O'));
  SetField(grid.At(2, 2), Direction::kLeft, Field('I'));
  return grid;
}

struct CellBox {
  int firstColumn = kGridColumns + 1, lastColumn = 0, firstRow = kGridRows + 1, lastRow = 0;
};

CellBox UsedCells(const SchematicGrid& grid) {
  CellBox box;
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      if (IsEmptyCell(grid.At(row, column))) continue;
      box.firstColumn = std::min(box.firstColumn, column);
      box.lastColumn = std::max(box.lastColumn, column);
      box.firstRow = std::min(box.firstRow, row);
      box.lastRow = std::max(box.lastRow, row);
    }
  }
  return box;
}

// The editor showing the grid at zoom 8 around a cell, and its headless screenshot.
struct EditorView {
  TestPicture screenshot;
  Placement placement;
  std::vector<std::pair<int, int>> gridPoints;  // where the grid dots are
  // Where the node numbers stand: the screen writes them in its own digits, the picture in its
  // font (text_layout_test.cpp checks those).
  std::vector<TextBox> numberAreas;
};

EditorView ShowAtZoomEight(const SchematicGrid& grid, int column, int row,
                           const PictureGeometry& geometry, double renderX, double renderY,
                           const std::string& shotPath) {
  HeadlessRig rig;
  Editor editor(rig.runtime);
  editor.grid = grid;
  RebuildNodeTable(editor.grid, editor.nodes);
  editor.state.zoom = 8;
  editor.state.cursorColumn = column;
  editor.state.cursorRow = row;
  DrawFrame(editor);
  SetView(editor);
  EditorView view;
  std::string error;
  EXPECT_TRUE(WriteScreenPng(editor.screen, shotPath, error)) << error;
  view.screenshot = ReadTestPng(shotPath);
  view.placement = Placement{geometry.offsetX * renderX,
                             geometry.offsetY * renderY,
                             geometry.unitX * renderX,
                             geometry.unitY * renderY,
                             GridPointX(editor, geometry.firstColumn),
                             GridPointY(editor, geometry.firstRow)};
  for (int r = 1; r <= kGridRows; ++r) {
    for (int c = 1; c <= kGridColumns; ++c) {
      const int x = GridPointX(editor, c), y = GridPointY(editor, r);
      view.gridPoints.emplace_back(x, y);
      if (IsNumbered(grid.At(r, c))) view.numberAreas.push_back({x - 160.0, y - 60.0, x - 40.0, y - 20.0});
    }
  }
  return view;
}

bool ScreenInk(const TestPicture& shot, int x, int y) {
  if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return false;
  return shot.At(x, y)[0] > 127;  // the screenshot shows ink in white
}

struct Differences {
  int screenOnly = 0, pictureOnly = 0, compared = 0;
  std::string first;
};

// Both ways: a stroke of the screen has picture ink within a screen pixel, and picture ink has
// a stroke of the screen within half the picture's stroke width and a pixel.
// (tolerance in screen pixels, across and down).
Differences Compare(const EditorView& view, const TestPicture& picture, double toleranceX,
                    double toleranceY) {
  Differences d;
  const Placement& p = view.placement;
  const int tx = static_cast<int>(std::ceil(toleranceX)), ty = static_cast<int>(std::ceil(toleranceY));
  // Inside the drawing area, away from its clipped edges by the tolerance.
  const int left = 1 + tx, right = 638 - tx, top = 1 + ty, bottom = 174 - ty;
  auto isGridDot = [&view](int x, int y) {
    for (const auto& [gx, gy] : view.gridPoints) {
      if (gx == x && gy == y) return true;
    }
    return false;
  };
  auto inNumber = [&view](int x, int y) {
    for (const TextBox& area : view.numberAreas) {
      if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) return true;
    }
    return false;
  };
  auto note = [&d](const std::string& what) {
    if (d.first.empty()) d.first = what;
  };
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (!ScreenInk(view.screenshot, x, y) || isGridDot(x, y) || inNumber(x, y)) continue;
      ++d.compared;
      const int px1 = static_cast<int>(std::floor(p.PictureX(x - 1))), px2 = static_cast<int>(std::floor(p.PictureX(x + 1)));
      const int py1 = static_cast<int>(std::floor(p.PictureY(y - 1))), py2 = static_cast<int>(std::floor(p.PictureY(y + 1)));
      bool found = false;
      for (int py = py1; py <= py2 && !found; ++py) {
        for (int px = px1; px <= px2 && !found; ++px) found = PictureInk(picture, px, py);
      }
      if (!found) {
        ++d.screenOnly;
        note("screen stroke at " + std::to_string(x) + "," + std::to_string(y) + " missing");
      }
    }
  }
  for (int py = 0; py < picture.height; ++py) {
    for (int px = 0; px < picture.width; ++px) {
      if (!PictureInk(picture, px, py)) continue;
      const int x = static_cast<int>(std::lround(p.ScreenX(px + 0.5)));
      const int y = static_cast<int>(std::lround(p.ScreenY(py + 0.5)));
      if (x < left || x > right || y < top || y > bottom || inNumber(x, y)) continue;
      bool found = false;
      for (int sy = y - ty; sy <= y + ty && !found; ++sy) {
        for (int sx = x - tx; sx <= x + tx && !found; ++sx) found = ScreenInk(view.screenshot, sx, sy);
      }
      if (!found) {
        ++d.pictureOnly;
        note("picture ink at screen " + std::to_string(x) + "," + std::to_string(y) + " not on the screen");
      }
    }
  }
  return d;
}

struct ComparisonCase {
  const char* name;
  SchematicGrid (*grid)();
};

const ComparisonCase kComparisonCases[] = {
    {"DF2", [] { return ReadExample("DF2.PSC"); }},
    {"LATTICE", [] { return ReadExample("LATTICE.PSC"); }},
    {"bypass lines", BypassGrid},
};

// Each format rendered back lies where the editor's screen at zoom 8 has its strokes, over
// windows that together cover the drawing. A screen pixel stands for the area a stroke of
// the picture may cover: the picture's stroke is lineWidth wide and centred on the same
// ideal line as the screen's one-pixel stroke, which the screen rasterises within half a
// pixel; so picture ink lies within lineWidth / 2 + 1 screen pixels of screen ink, and screen
// ink within 1 pixel of picture ink.
TEST(PictureExportTest, RenderedBackItLiesOnTheScreensStrokes) {
  for (const PictureFormat format : {PictureFormat::kSvg, PictureFormat::kPdf, PictureFormat::kPng}) {
    const std::string renderer = RendererOf(format);
    if (!renderer.empty() && !HaveProgram(renderer)) {
      GTEST_SKIP() << renderer << " is missing (setup.sh --tests installs it)";
    }
  }
  ScratchFolder folder;
  for (const ComparisonCase& c : kComparisonCases) {
    const SchematicGrid grid = c.grid();
    const CellBox used = UsedCells(grid);
    for (const auto& [format, extension] : {std::pair{PictureFormat::kSvg, ".svg"},
                                            std::pair{PictureFormat::kPdf, ".pdf"},
                                            std::pair{PictureFormat::kPng, ".png"}}) {
      const std::string path = folder.Path(std::string("picture") + extension);
      PictureOptions options;
      options.dpi = 400;  // about one picture pixel a screen pixel across
      const PictureOutcome outcome = ExportPicture(grid, path, options);
      ASSERT_TRUE(outcome.ok) << outcome.error;
      const PictureGeometry& g = outcome.geometry;
      // Vector pictures are rendered at one pixel a screen pixel, in both directions.
      const int width = static_cast<int>(std::lround(g.width / g.unitX));
      const int height = static_cast<int>(std::lround(g.height / g.unitY));
      const TestPicture picture = RenderBack(path, format, width, height, folder.Path("back"));
      ASSERT_TRUE(picture.ok) << c.name << extension;
      const double renderX = format == PictureFormat::kPng ? 1 : width / g.width;
      const double renderY = format == PictureFormat::kPng ? 1 : height / g.height;
      if (format == PictureFormat::kPng) {
        EXPECT_EQ(picture.width, static_cast<int>(g.width));
        EXPECT_EQ(picture.height, static_cast<int>(g.height));
      }
      const double toleranceX = g.lineWidth / g.unitX / 2 + 1;
      const double toleranceY = g.lineWidth / g.unitY / 2 + 1;
      int compared = 0;
      for (int column = used.firstColumn; column <= used.lastColumn; column += 3) {
        for (int row = used.firstRow; row <= used.lastRow; row += 2) {
          const EditorView view = ShowAtZoomEight(grid, column, row, g, renderX, renderY,
                                                  folder.Path("shot.png"));
          const Differences d = Compare(view, picture, toleranceX, toleranceY);
          EXPECT_EQ(d.screenOnly, 0) << c.name << extension << " at " << column << "," << row << ": " << d.first;
          EXPECT_EQ(d.pictureOnly, 0) << c.name << extension << " at " << column << "," << row << ": " << d.first;
          compared += d.compared;
        }
      }
      EXPECT_GT(compared, 500) << c.name << extension;  // the windows did show the drawing
    }
  }
}

bool InkNear(const TestPicture& picture, double x, double y, int reach) {
  for (int py = static_cast<int>(y) - reach; py <= static_cast<int>(y) + reach; ++py) {
    for (int px = static_cast<int>(x) - reach; px <= static_cast<int>(x) + reach; ++px) {
      if (PictureInk(picture, px, py)) return true;
    }
  }
  return false;
}

// An L of lines from node 1 to node 2 leaves the grid points inside the bend empty: they get
// no dot. The ink ends one margin (6 points) before each edge of the picture.
TEST(PictureExportTest, NoGridDotsAndCroppedToTheDrawingWithAMargin) {
  ScratchFolder folder;
  SchematicGrid grid;
  grid.At(2, 2).replace(0, 4, "0001");
  grid.At(5, 5).replace(0, 4, "0002");
  for (int column = 2; column < 5; ++column) SetField(grid.At(2, column), Direction::kRight, Field('A'));
  for (int row = 2; row < 5; ++row) SetField(grid.At(row, 5), Direction::kDown, Field('A'));
  PictureOptions options;
  options.dpi = 144;  // two pixels a point
  const PictureOutcome outcome = ExportPicture(grid, folder.Path("bend.png"), options);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  const TestPicture picture = ReadTestPng(folder.Path("bend.png"));
  ASSERT_TRUE(picture.ok);
  const PictureGeometry& g = outcome.geometry;
  for (int row = 3; row <= 5; ++row) {
    for (int column = 2; column <= 4; ++column) {
      const double x = g.offsetX + (200 * (column - 2) + 0.5) * g.unitX;
      const double y = g.offsetY + (80 * (row - 2) + 0.5) * g.unitY;
      EXPECT_FALSE(InkNear(picture, x, y, 3)) << "dot at " << column << "," << row;
    }
  }
  int left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!PictureInk(picture, x, y)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  constexpr int kMargin = 12;  // pixels; the first and last pixel half covered may not count
  EXPECT_NEAR(left, kMargin, 1);
  EXPECT_NEAR(top, kMargin, 1);
  EXPECT_NEAR(picture.width - 1 - right, kMargin, 2);
  EXPECT_NEAR(picture.height - 1 - bottom, kMargin, 2);
}

// A PNG that would need more memory than is sensible is refused, and nothing is written.
TEST(PictureExportTest, APngTooLargeForItsResolutionIsRefused) {
  ScratchFolder folder;
  SchematicGrid grid;
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) SetField(grid.At(row, column), Direction::kRight, Field('A'));
  }
  PictureOptions options;
  options.dpi = kLargestDpi;
  PictureOutcome outcome = ExportPicture(grid, folder.Path("huge.png"), options);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find("choose a lower --dpi"), std::string::npos) << outcome.error;
  EXPECT_FALSE(std::filesystem::exists(folder.Path("huge.png")));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("huge.png.part")));
  options.dpi = 300;
  outcome = ExportPicture(grid, folder.Path("huge.png"), options);
  EXPECT_TRUE(outcome.ok) << outcome.error;
}

// With --labels the picture is the plain one plus ink in a box beside each multiplier, where
// its coefficient's letters stand, and every such box has ink.
TEST(PictureExportTest, LabelsAddInkBesideEachMultiplierOnly) {
  ScratchFolder folder;
  const SchematicGrid grid = ReadExample("CASCADE.PSC");
  PictureOptions options;
  const PictureOutcome plainOutcome = ExportPicture(grid, folder.Path("plain.png"), options);
  options.labels = true;
  const PictureOutcome labelledOutcome = ExportPicture(grid, folder.Path("labels.png"), options);
  ASSERT_TRUE(plainOutcome.ok && labelledOutcome.ok) << plainOutcome.error << labelledOutcome.error;
  const TestPicture plain = ReadTestPng(folder.Path("plain.png"));
  const TestPicture labelled = ReadTestPng(folder.Path("labels.png"));
  ASSERT_TRUE(plain.ok && labelled.ok);
  const PictureGeometry& a = plainOutcome.geometry;
  const PictureGeometry& b = labelledOutcome.geometry;
  ASSERT_EQ(a.unitX, b.unitX);
  ASSERT_EQ(a.unitY, b.unitY);

  // The label boxes as the layout places them, in picture pixels (dpi / 72 a point).
  std::vector<TextBox> labels;
  for (const PlacedText& text : PictureTexts(grid, true)) {
    if (text.kind != PlacedText::Kind::kLabel) continue;
    const double scale = options.dpi / 72.0;
    labels.push_back({b.offsetX + text.box.left * scale, b.offsetY + text.box.top * scale,
                      b.offsetX + text.box.right * scale, b.offsetY + text.box.bottom * scale});
  }
  ASSERT_EQ(labels.size(), 10u);  // B0k, B1k, B2k, A1k, A2k of both sections
  auto inLabel = [](double x, double y, const TextBox& box) {
    return x >= box.left - 1 && x <= box.right + 1 && y >= box.top - 1 && y <= box.bottom + 1;
  };
  std::vector<int> inkPerLabel(labels.size(), 0);
  int extra = 0, lost = 0;
  for (int py = 0; py < labelled.height; ++py) {
    for (int px = 0; px < labelled.width; ++px) {
      // The same screen position in the plain picture.
      const double u = (px + 0.5 - b.offsetX) / b.unitX - 0.5, v = (py + 0.5 - b.offsetY) / b.unitY - 0.5;
      const double plainX = a.offsetX + (u + 0.5) * a.unitX, plainY = a.offsetY + (v + 0.5) * a.unitY;
      const bool inkHere = PictureInk(labelled, px, py);
      if (inkHere && !InkNear(plain, plainX, plainY, 1)) {
        bool placed = false;
        for (std::size_t i = 0; i < labels.size(); ++i) {
          if (inLabel(px + 0.5, py + 0.5, labels[i])) ++inkPerLabel[i], placed = true;
        }
        if (!placed) ++extra;
      }
      if (PictureInk(plain, static_cast<int>(plainX), static_cast<int>(plainY)) &&
          !InkNear(labelled, px, py, 1)) {
        ++lost;
      }
    }
  }
  EXPECT_EQ(extra, 0);
  EXPECT_EQ(lost, 0);
  for (std::size_t i = 0; i < inkPerLabel.size(); ++i) {
    EXPECT_GT(inkPerLabel[i], 10) << "label " << i << " at " << labels[i].left << "," << labels[i].top;
  }
}

}  // namespace
}  // namespace pellan
