#pragma once
// Putting a cell text over a grid cell field by field, with the overlap question asked at most
// once for a whole placement (a file read or inserted, a block copied or moved).
#include <functional>
#include <utility>

#include "editor/schematic/schematic_grid.h"

namespace pellan {

// Asks whether to go on when the placement meets existing elements; true = overwrite them.
using OverlapQuestion = std::function<bool()>;

// What happens to the node field of a placed cell (when existing elements do not win).
enum class NodeFieldRule { kTakeSource, kBlank };

// One placement: create it once, then place its cells one after another.
class CellPlacement {
 public:
  CellPlacement(SchematicGrid& grid, NodeFieldRule nodeRule, OverlapQuestion askOverlap)
      : grid_(grid), nodeRule_(nodeRule), askOverlap_(std::move(askOverlap)) {}

  // Sets the fields L, R, U, D of cell (row, column) from `source`, then its node field by the
  // rule. Returns false, changing nothing, when (row, column) lies outside the usable grid.
  bool Place(int column, int row, const GridCell& source);

  bool OverlapAsked() const { return overlapAsked_; }
  bool KeepExisting() const { return keepExisting_; }

 private:
  SchematicGrid& grid_;
  NodeFieldRule nodeRule_;
  OverlapQuestion askOverlap_;
  bool overlapAsked_ = false;
  bool keepExisting_ = false;
};

}  // namespace pellan
