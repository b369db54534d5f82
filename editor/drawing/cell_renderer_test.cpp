/*
 * Checks the coefficient labels in two stages: first the text made from a parameter, then which
 * fields get a label and where it lands. The placement tests build a cell with Field and SetField,
 * draw it into a LabelRecorder instead of a screen, and compare the recorded calls with pixel
 * positions worked out by hand.
 */
#include "editor/drawing/cell_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/schematic/cell_fields.h"

namespace pellan {
namespace {

TEST(CoefficientLabelTest, NumbersInShortestFormSymbolsTrimmed) {
  struct Case { const char* text; const char* label; };
  // The cases cover both number notations, symbols and blanks. The value .3333333333333 is too
  // long for the positional limit of 12 characters, yet stays positional because its exponent form
  // would be longer still.
  for (const Case& c : {Case{"+2.000000000000", "2"}, Case{"-5.000000000E-2", "-0.05"},
                        Case{"+.3333333333333", "0.3333333333333"},
                        Case{"+1.23456789E+14", "1.23456789e+14"},
                        Case{"+12.00000000000", "12"}, Case{"1              ", "1"},
                        Case{"a1             ", "a1"}, Case{"k*2            ", "k*2"},
                        Case{"0              ", "0"}, Case{"               ", ""}}) {
    EXPECT_EQ(CoefficientLabel(c.text), c.label) << c.text;
  }
}

// Records the labels; the strokes do not matter here.
struct LabelRecorder : DrawingTarget {
  struct Label { int x, y; std::string text; bool vertical; };
  void LineOrBox(int, int, int, int, int, LineStyle) override {}
  void PlotPixel(int, int, int) override {}
  void DrawArc(double, double, double, int, double, double, double) override {}
  void DrawMoveString(std::string_view) override {}
  void DrawLabel(int x, int y, std::string_view text, bool vertical) override {
    // The text is copied into a string, since the view may point at a label that is gone once
    // DrawLabel returns.
    labels.push_back({x, y, std::string(text), vertical});
  }
  std::vector<Label> labels;
};

// Pads with blanks to the full field width, so the parameter reaches the label code with the
// trailing blanks it has to trim.
std::string Field(char letter, const std::string& parameter) {
  std::string field = letter + parameter;
  field.resize(kFieldWidth, ' ');
  return field;
}

TEST(CoefficientLabelsTest, BesideEachMultiplierAlongItsDirection) {
  // Grid point (300, 100), scale 2: horizontal triangles span 30..70 pixels along, with the
  // label's top 14 below; vertical ones 10..30 along, the label 24 to the right.
  struct Case { Direction dir; int x, y; bool vertical; };
  // Left and right share y 114, up and down share x 324: the label keeps its side when the signal
  // turns round, and only the position along the element changes.
  for (const Case& c : {Case{Direction::kRight, 350, 114, false}, Case{Direction::kLeft, 250, 114, false},
                        Case{Direction::kDown, 324, 120, true}, Case{Direction::kUp, 324, 80, true}}) {
    GridCell cell = EmptyCell();
    SetField(cell, c.dir, Field('M', "b2"));
    LabelRecorder recorder;
    DrawCoefficientLabels(recorder, cell, 300, 100, 2);
    ASSERT_EQ(recorder.labels.size(), 1u);
    EXPECT_EQ(recorder.labels[0].x, c.x) << DirectionLetter(c.dir);
    EXPECT_EQ(recorder.labels[0].y, c.y) << DirectionLetter(c.dir);
    EXPECT_EQ(recorder.labels[0].vertical, c.vertical) << DirectionLetter(c.dir);
    EXPECT_EQ(recorder.labels[0].text, "b2");
  }
}

TEST(CoefficientLabelsTest, OnlyMultipliersWithACoefficientGetOne) {
  GridCell cell = EmptyCell();
  // A delay and a line have no label, and neither has a multiplier with a blank parameter, which
  // leaves the downward one.
  SetField(cell, Direction::kLeft, Field('D', ""));
  SetField(cell, Direction::kRight, Field('A', ""));
  SetField(cell, Direction::kUp, Field('M', ""));
  SetField(cell, Direction::kDown, Field('M', "-1.000000000000"));
  LabelRecorder recorder;
  DrawCoefficientLabels(recorder, cell, 300, 100, 4);
  // Stops the test here on a wrong count, before labels[0] is read.
  ASSERT_EQ(recorder.labels.size(), 1u);
  EXPECT_EQ(recorder.labels[0].text, "-1");
}

}  // namespace
}  // namespace pellan
