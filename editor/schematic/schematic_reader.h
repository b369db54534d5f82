#pragma once
// Reading a schematic file into the grid (replacing the schematic) or inserting it into the
// present one, without any dialogue: the caller asks for the name, shows the outcome and
// redraws.
#include <string>

#include "editor/schematic/cell_placement.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

inline constexpr int kFileModeRead = 61;    // F3: the file replaces the schematic
inline constexpr int kFileModeInsert = 96;  // Ctrl-F3: the file is added at the cursor

enum class ReadStatus {
  kOk,
  kFileMissing,  // nothing by that name
  kCannotRead,   // exists but could not be opened or read; see `error`
};

struct ReadOutcome {
  ReadStatus status = ReadStatus::kOk;
  std::string error;          // the reason, for the message row
  bool hasDrawing = false;    // false: the file has no drawing header (nothing was placed)
  int cellsPlaced = 0;
  int cellsOutside = 0;       // lines whose target lies outside the grid; skipped
  bool keepExisting = false;  // the overlap question was answered no
};

struct ReadRequest {
  std::string fileName;
  int fileMode = kFileModeRead;
  int columnOffset = 0, rowOffset = 0;  // added to every position (the cursor - 1 on insert)
  OverlapQuestion askOverlap;           // asked at most once; true = overwrite
};

// On success the grid holds the drawing (read mode clears it first; insert mode blanks the node
// fields of inserted cells and places them relative to the drawing's origin) and the node table
// is rebuilt. When the file is missing or cannot be read, grid and table are left untouched.
// The document state, zoom and redraw are the caller's.
ReadOutcome ReadSchematicFile(const ReadRequest& request, SchematicGrid& grid, NodeTable& nodes);

}  // namespace pellan
