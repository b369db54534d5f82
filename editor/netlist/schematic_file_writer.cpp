#include "editor/netlist/schematic_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/runtime/text_file.h"
#include "editor/schematic/schematic_file.h"

namespace pellan {
namespace {

bool WriteAll(TextFile& file, const std::vector<std::string>& netlist, const SchematicGrid& grid) {
  for (const std::string& line : netlist) {
    if (!file.WriteLine(line)) return false;
  }
  if (!file.WriteLine("")) return false;
  return WriteDrawingSection(file, grid, WholeGrid());
}

}  // namespace

bool WriteSchematicFile(const std::string& fileName, const std::vector<std::string>& netlist,
                        const SchematicGrid& grid, std::string& error) {
  const std::string temporary = fileName + ".~sv";
  TextFile file;
  if (!file.Open(temporary, 'O')) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(file, netlist, grid);
  const bool closed = file.Close();
  if (!written || !closed) {
    error = std::strerror(errno);
    std::remove(DiskName(temporary).c_str());
    return false;
  }
  if (std::rename(DiskName(temporary).c_str(), DiskName(fileName).c_str()) != 0) {
    error = std::strerror(errno);
    std::remove(DiskName(temporary).c_str());
    return false;
  }
  return true;
}

}  // namespace pellan
