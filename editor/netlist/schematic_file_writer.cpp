/*
 * Hands ReplaceFile a callback that puts the netlist lines, an empty line and the drawing into the
 * file it is given, stopping at the first write that fails and reporting that as false.
 */
#include "editor/netlist/schematic_file_writer.h"

#include "editor/runtime/file_safety.h"
#include "editor/runtime/text_file.h"
#include "editor/schematic/schematic_file.h"

namespace pellan {
namespace {

bool WriteAll(TextFile& file, const std::vector<std::string>& netlist, const SchematicGrid& grid) {
  for (const std::string& line : netlist) {
    if (!file.WriteLine(line)) return false;
  }
  // An empty netlist still gets this line, so the file then begins with it.
  if (!file.WriteLine("")) return false;
  return WriteDrawingSection(file, grid, WholeGrid());
}

}  // namespace

bool WriteSchematicFile(const std::string& fileName, const std::vector<std::string>& netlist,
                        const SchematicGrid& grid, std::string& error) {
  return ReplaceFile(
      fileName, [&](TextFile& file) { return WriteAll(file, netlist, grid); }, error);
}

}  // namespace pellan
