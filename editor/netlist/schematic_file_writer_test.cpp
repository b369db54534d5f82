/*
 * Runs the netlist builder, the file writer and the reader in turn over 200 pseudo-random
 * drawings. Each drawing is generated into a grid, checked twice, written, read into a fresh grid
 * and node table, checked again and written to a second file that must equal the first. Grid and
 * node table go through the checks as a pair, since the builder may number cells.
 */
#include "editor/netlist/schematic_file_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/coefficients/coefficient_text.h"
#include "editor/netlist/netlist_builder.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/schematic/schematic_reader.h"
#include "editor/schematic/scratch_folder_test_support.h"
#include "editor/schematic/set_edge.h"

namespace pellan {
namespace {

bool Inside(int row, int column) {
  return row >= 1 && row <= kGridRows && column >= 1 && column <= kGridColumns;
}

// A drawing made the way the editing keys make one: every field through SetEdge, the marks
// only in their own fields, node numbers typed anywhere.
SchematicGrid RandomDrawing(unsigned seed) {
  static const char* const kTyped[] = {"0.5", "a", "k1", "-1.25", "2/3", "1e-3", "12", "", "1"};
  // The standard fixes this generator's sequence, so the seed printed on a failure rebuilds the
  // same drawing.
  std::mt19937 random(seed);
  SchematicGrid grid;
  // Up to 49 elements share a corner of 2 to 9 rows and 2 to 11 columns, so they can meet and
  // overwrite one another.
  const int rows = 2 + static_cast<int>(random() % 8);
  const int columns = 2 + static_cast<int>(random() % 10);
  const int elements = static_cast<int>(random() % 50);
  for (int k = 0; k < elements; ++k) {
    const int row = 1 + static_cast<int>(random() % rows);
    const int column = 1 + static_cast<int>(random() % columns);
    const Direction d = kDirections[random() % 4];
    const int span = random() % 8 == 0 ? 2 : 1;
    // Cells count from 1: two cells to the left of column 2 is column 0, so that element is
    // dropped and the drawing gets fewer.
    if (!Inside(row + RowStep(d) * span, column + ColumnStep(d) * span)) continue;
    std::string field;
    switch (random() % 9) {
      case 0: field = "D"; break;
      case 1: field = "M" + EvaluateCoefficientText(kTyped[random() % std::size(kTyped)]); break;
      // Written straight over the cell's first four characters. With only 20 numbers to draw from,
      // two cells may carry the same one.
      case 2: grid.At(row, column).replace(0, 4, FormatNodeNumber(1 + random() % 20)); continue;
      case 3:
        SetEdge(grid, column, row, Direction::kLeft, "I", EdgeMode::kOverwrite);
        continue;
      case 4:
        SetEdge(grid, column, row, Direction::kRight, "O", EdgeMode::kOverwrite);
        continue;
      default: field = span == 2 ? "J" : "A"; break;
    }
    SetEdge(grid, column, row, d, field, EdgeMode::kOverwrite);
  }
  return grid;
}

// Once checked, a schematic is stable: checking it again changes nothing, and its file read
// back into another editor checks and writes to the same bytes.
TEST(WriteSchematicFile, CheckedDrawingReadsBackToTheSameFile) {
  ScratchFolder folder;
  for (unsigned seed = 0; seed < 200; ++seed) {
    SchematicGrid grid = RandomDrawing(seed);
    NodeTable nodes;
    RebuildNodeTable(grid, nodes);
    BuildNetlist(grid, nodes, [](int) {});
    // The second check works on the same grid in place, so only a copy can show whether it changed
    // anything.
    const SchematicGrid checked = grid;
    const NetlistSection again = BuildNetlist(grid, nodes, [](int) {});
    std::string error;
    ASSERT_TRUE(WriteSchematicFile(folder.Path("FIRST.PSC"), again.lines, grid, error)) << error;
    for (int column = 1; column <= kGridColumns; ++column) {
      for (int row = 1; row <= kGridRows; ++row) {
        ASSERT_EQ(grid.At(row, column), checked.At(row, column)) << seed;
      }
    }

    SchematicGrid readGrid;
    NodeTable readNodes;
    ReadRequest request;
    request.fileName = folder.Path("FIRST.PSC");
    ASSERT_EQ(ReadSchematicFile(request, readGrid, readNodes).status, ReadStatus::kOk);
    const NetlistSection reread = BuildNetlist(readGrid, readNodes, [](int) {});
    ASSERT_TRUE(WriteSchematicFile(folder.Path("SECOND.PSC"), reread.lines, readGrid, error));
    ASSERT_EQ(folder.Read("SECOND.PSC"), folder.Read("FIRST.PSC")) << "seed " << seed;
  }
}

}  // namespace
}  // namespace pellan
