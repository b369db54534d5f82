#include "editor/schematic/schematic_reader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor/runtime/file_safety.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/text_file.h"
#include "editor/schematic/cell_fields.h"
#include "editor/schematic/node_table.h"
#include "editor/schematic/schematic_file.h"

namespace pellan {
namespace {

// Only the elements the editor draws and traces may come from a file: A, J, D, M in any field,
// I in the L field, O in the R field. Anything else (a hand-edited file) is read as blank.
bool IsKnownElement(char letter, Direction d) {
  switch (letter) {
    case ' ': case 'A': case 'J': case 'D': case 'M': return true;
    case 'I': return d == Direction::kLeft;
    case 'O': return d == Direction::kRight;
    default: return false;
  }
}

GridCell KnownElementsOnly(GridCell cell) {
  for (Direction d : kDirections) {
    if (!IsKnownElement(FieldLetter(cell, d), d)) SetField(cell, d, "");
  }
  return cell;
}

// A bypass line guards only its first connection, so the editor lets an element drawn
// before it share the second. Placed field by field from the file, the later of the two clears
// the bypass line as its rival; into the cleared grid of a read it comes back as written.
void RestoreBypassLines(const DrawingSection& section, const ReadRequest& request,
                        SchematicGrid& grid) {
  for (const ParsedCellLine& line : section.cells) {
    const int column = line.column + request.columnOffset;
    const int row = line.row + request.rowOffset;
    if (column < 1 || column > kGridColumns || row < 1 || row > kGridRows) continue;
    GridCell& cell = grid.At(row, column);
    for (Direction d : kDirections) {
      if (FieldLetter(line.text, d) == 'J' && FieldLetter(cell, d) == ' ') {
        SetField(cell, d, Field(line.text, d));
      }
    }
  }
}

ReadOutcome Failure(ReadStatus status, std::string error) {
  ReadOutcome outcome;
  outcome.status = status;
  outcome.error = std::move(error);
  return outcome;
}

}  // namespace

ReadOutcome ReadSchematicFile(const ReadRequest& request, SchematicGrid& grid, NodeTable& nodes) {
  std::error_code ec;
  const auto status = std::filesystem::status(DiskName(request.fileName), ec);
  if (!std::filesystem::exists(status)) {
    if (ec && ec != std::errc::no_such_file_or_directory) {
      return Failure(ReadStatus::kCannotRead, "Cannot read " + request.fileName + ": " + ec.message());
    }
    return Failure(ReadStatus::kFileMissing, std::string());
  }
  if (std::filesystem::is_directory(status)) {
    return Failure(ReadStatus::kCannotRead,
                   "Cannot read " + request.fileName + ": " + std::strerror(EISDIR));
  }
  // A FIFO would hold the editor, a device or a huge file would fill its memory.
  if (const std::string refusal = ReadRefusal(request.fileName, kLargestSchematicFile);
      !refusal.empty()) {
    return Failure(ReadStatus::kCannotRead, request.fileName + " - " + refusal);
  }

  // The whole drawing is read before the grid is touched, so a file that fails halfway
  // leaves the schematic as it was.
  TextFile file;
  if (!file.Open(request.fileName, 'I')) return Failure(ReadStatus::kCannotRead, file.Error());
  DrawingSection section;
  if (!ReadDrawingSection(file, section)) return Failure(ReadStatus::kCannotRead, file.Error());
  file.Close();
  if (section.cutShort) {
    return Failure(ReadStatus::kCannotRead,
                   request.fileName + " - " + Mik("файлът е непълен: свършва насред ред"));
  }

  const bool insert = request.fileMode == kFileModeInsert;
  if (!insert) grid.Clear();
  const int originColumn = insert ? section.originColumn : 0;
  const int originRow = insert ? section.originRow : 0;

  // Inserted cells lose their node numbers; the next save numbers them.
  CellPlacement placement(grid, insert ? NodeFieldRule::kBlank : NodeFieldRule::kTakeSource,
                          request.askOverlap);
  ReadOutcome outcome;
  outcome.hasDrawing = section.hasHeader;
  for (const ParsedCellLine& line : section.cells) {
    const int column = line.column + request.columnOffset - originColumn;
    const int row = line.row + request.rowOffset - originRow;
    if (placement.Place(column, row, KnownElementsOnly(line.text))) {
      ++outcome.cellsPlaced;
    } else {
      ++outcome.cellsOutside;
    }
  }
  outcome.keepExisting = placement.KeepExisting();
  if (!insert && !outcome.keepExisting) RestoreBypassLines(section, request, grid);
  RebuildNodeTable(grid, nodes);
  return outcome;
}

}  // namespace pellan
