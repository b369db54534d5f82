// Reads arbitrary bytes as a schematic file, read and insert mode, at any offset. The file is
// written in a scratch folder of the build tree.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "editor/schematic/cell_fields.h"
#include "editor/schematic/schematic_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three bytes are spent on mode, answer and offsets; an input of exactly three gives an empty
  // file.
  if (size < 3) return 0;
  // The process id in the name keeps fuzzing processes that run side by side from overwriting each
  // other's file.
  static const std::string fileName = [] {
    std::filesystem::create_directories(FUZZ_SCRATCH_DIR);
    return std::string(FUZZ_SCRATCH_DIR) + "/" + std::to_string(getpid()) + ".PSC";
  }();
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data + 3, 1, size - 3, file);
  std::fclose(file);

  pellan::SchematicGrid grid;
  // An element already in the grid gives insert mode something to collide with.
  pellan::SetField(grid.At(5, 5), pellan::Direction::kRight, "J");
  grid.At(5, 5).replace(0, 4, "0001");
  pellan::NodeTable nodes;
  pellan::ReadRequest request;
  request.fileName = fileName;
  request.fileMode = (data[0] & 1) ? pellan::kFileModeInsert : pellan::kFileModeRead;
  // The signed cast gives offsets from -128 to 127 (byte 0xFF is -1), so targets can miss the grid
  // on every side.
  request.columnOffset = static_cast<std::int8_t>(data[1]);
  request.rowOffset = static_cast<std::int8_t>(data[2]);
  const bool answer = data[0] & 2;
  request.askOverlap = [answer] { return answer; };
  pellan::ReadSchematicFile(request, grid, nodes);

  for (int row = 0; row <= pellan::kGridRows; ++row) {
    for (int column = 0; column <= pellan::kGridColumns; ++column) {
      // Trapping makes the fuzzer report a broken cell length as a crash.
      if (grid.At(row, column).size() != static_cast<std::size_t>(pellan::kCellLength)) __builtin_trap();
      if ((row == 0 || column == 0) && !pellan::IsEmptyCell(grid.At(row, column))) __builtin_trap();
    }
  }
  return 0;
}
