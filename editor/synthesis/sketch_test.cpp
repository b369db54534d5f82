#include "editor/synthesis/sketch.h"

#include <gtest/gtest.h>

#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"

namespace pellan {
namespace {

constexpr Direction kL = Direction::kLeft, kR = Direction::kRight, kD = Direction::kDown,
                    kU = Direction::kUp;

// A second element in a field, or one on the edge a neighbour's element already draws on, is
// a fault of the layout; the input and output arrows draw inside their cell.
TEST(SketchTest, RefusesTwoElementsInAFieldOrOnAnEdge) {
  struct Case {
    int column, row;
    Direction d;
    char letter;
    bool clashes;
  };
  const Case cases[] = {
      {3, 3, kR, 'D', true},   // the same field
      {4, 3, kL, 'A', true},   // the neighbour's field on the same edge
      {3, 2, kD, 'A', false},  // from above: an edge of its own
      {3, 4, kU, 'A', false},  // from below
      {4, 3, kR, 'O', false},  // an output arrow beside it
  };
  for (const Case& c : cases) {
    Sketch sketch;
    sketch.Put(3, 3, kR, 'M', "K1");
    if (c.clashes) {
      EXPECT_THROW(sketch.Put(c.column, c.row, c.d, c.letter), SketchClash) << c.column << c.row;
    } else {
      EXPECT_NO_THROW(sketch.Put(c.column, c.row, c.d, c.letter)) << c.column << c.row;
    }
  }
}

// The input takes 1 and the output the last number; the others go column by column.
TEST(SketchTest, NumbersTheInputFirstTheOutputLastTheRestInScanOrder) {
  Sketch sketch;
  sketch.Output(3, 2);
  sketch.Node(4, 2);
  sketch.Node(2, 3);
  sketch.Input(5, 5);
  const SchematicGrid grid = sketch.Grid();
  EXPECT_EQ(NodeNumberOf(grid.At(5, 5)), 1);
  EXPECT_EQ(NodeNumberOf(grid.At(3, 2)), 2);
  EXPECT_EQ(NodeNumberOf(grid.At(2, 4)), 3);
  EXPECT_EQ(NodeNumberOf(grid.At(2, 3)), 4);
  EXPECT_EQ(FieldLetter(grid.At(2, 3), kR), 'O');
}

TEST(SketchTest, FitsOnlyInsideTheMargin) {
  for (const auto& [column, row, fits] : {std::tuple{2, 2, true}, {24, 23, true}, {1, 5, false},
                                          {25, 5, false}, {5, 24, false}}) {
    Sketch sketch;
    sketch.Node(column, row);
    EXPECT_EQ(sketch.Fits(), fits) << column << "," << row;
  }
}

}  // namespace
}  // namespace pellan
