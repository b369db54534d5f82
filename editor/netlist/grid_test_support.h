/*
 * Lets a test write a schematic as one chain of calls, since each builder method changes the grid
 * and returns the TestGrid itself. The element methods all end in Put, which fills the field of
 * one direction in a cell.
 */
#pragma once
// Test support: small schematics built cell by cell through the grid API.
#include <string>
#include <string_view>

#include "editor/coefficients/conversions.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan::testing {

inline constexpr Direction L = Direction::kLeft, R = Direction::kRight, U = Direction::kUp,
                           D = Direction::kDown;

class TestGrid {
 public:
  SchematicGrid grid;
  NodeTable nodes;

  TestGrid& Node(int row, int column, int n) {
    // The number takes the first four characters of the cell; replacing them in place leaves the
    // direction fields where they are.
    grid.At(row, column).replace(0, 4, FormatNodeNumber(n));
    return *this;
  }
  TestGrid& Input(int row, int column) { return Put(row, column, L, "I"); }
  TestGrid& Output(int row, int column) { return Put(row, column, R, "O"); }
  TestGrid& Line(int row, int column, Direction d) { return Put(row, column, d, "A"); }
  TestGrid& Bypass(int row, int column, Direction d) { return Put(row, column, d, "J"); }
  TestGrid& Delay(int row, int column, Direction d) { return Put(row, column, d, "D"); }
  // A number is stored in its 15-character form, a symbol as typed, blank-filled.
  TestGrid& Multiplier(int row, int column, Direction d, double value) {
    // The view points into a temporary string, which lives until this return is done; the overload
    // called has copied the text by then.
    return Multiplier(row, column, d, std::string_view(FormatCoefficient(value, kParameterWidth)));
  }
  TestGrid& Multiplier(int row, int column, Direction d, std::string_view text) {
    std::string field(1, 'M');
    field.append(text);
    return Put(row, column, d, field);
  }
  TestGrid& Put(int row, int column, Direction d, std::string_view field) {
    SetField(grid.At(row, column), d, field);
    return *this;
  }
  int NumberAt(int row, int column) const { return NodeNumberOf(grid.At(row, column)); }
};

}  // namespace pellan::testing
