/*
 * Turns a command line into one picture on disk and an exit status. The arguments are first
 * gathered into a request whose error text, when not empty, ends the run before a file is looked
 * for. The schematic's name is then completed, put into the editor's spelling and read into a
 * grid, which goes to the picture writer. A step that fails prints its reason on the caller's
 * stream and returns the status of its kind.
 */
#include "editor/picture/export_command.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "editor/picture/picture_export.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/text_file.h"
#include "editor/schematic/schematic_reader.h"

namespace pellan {
namespace {

struct ExportRequest {
  std::string picture, schematic;
  PictureOptions options;
  bool dpiGiven = false;
  std::string error;
};

ExportRequest ParseExportRequest(int argc, const char* const* argv) {
  ExportRequest request;
  // Keeps the first fault only, so parsing can go on after one without a later complaint hiding
  // it.
  auto fail = [&request](std::string why) {
    if (request.error.empty()) request.error = std::move(why);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool takesValue = arg == "--export" || arg == "--dpi";
    if (takesValue && i + 1 >= argc) {
      fail(std::string(arg) + " needs a value");
      break;
    }
    if (arg == "--export") {
      if (!request.picture.empty()) fail("--export is given twice");
      request.picture = argv[++i];
    } else if (arg == "--dpi") {
      const std::string_view value = argv[++i];
      int dpi = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
      // from_chars stops at the first character that is no digit: "96x" yields 96 with the end at
      // the x, so the end is compared too. A number too large for an int comes back as an error.
      if (error != std::errc() || end != value.data() + value.size()) {
        fail("--dpi needs a whole number, not \"" + std::string(value) + "\"");
      }
      request.options.dpi = dpi;
      request.dpiGiven = true;
    } else if (arg == "--labels") {
      request.options.labels = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      fail("unknown option " + std::string(arg) + " with --export");
    } else if (request.schematic.empty()) {
      request.schematic = arg;
    } else {
      fail("only one schematic can be exported at a time");
    }
  }
  if (request.error.empty() && request.schematic.empty()) fail("no schematic named");
  // A command line without --export ends here as well, since its empty picture name has no
  // extension.
  if (request.error.empty() && !PictureFormatOf(request.picture)) {
    fail(request.picture + ": the picture's name must end in .svg, .pdf or .png");
  }
  // The flag tells a typed --dpi 150 from the default of 150, so an SVG or PDF is refused even
  // with that value.
  if (request.error.empty() && request.dpiGiven &&
      PictureFormatOf(request.picture) != PictureFormat::kPng) {
    fail("--dpi applies to a PNG picture only");
  }
  if (request.error.empty() &&
      (request.options.dpi < kSmallestDpi || request.options.dpi > kLargestDpi)) {
    fail("--dpi must be " + std::to_string(kSmallestDpi) + " to " + std::to_string(kLargestDpi));
  }
  return request;
}

// As the editor reads a name typed without an extension: NAME stands for NAME.PSC when only
// that exists.
std::string SchematicOnDisk(const std::string& name) {
  const std::filesystem::path path(name);
  std::error_code ignored;
  // A name with an extension is kept without a look at the disk. The error_code form of exists
  // returns false instead of throwing, so a failed look leads to the .PSC name.
  if (path.has_extension() || std::filesystem::exists(path, ignored)) return name;
  return name + ".PSC";
}

}  // namespace

bool WantsPictureExport(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--export") return true;
  }
  return false;
}

int RunPictureExport(int argc, const char* const* argv, std::FILE* errors) {
  const ExportRequest request = ParseExportRequest(argc, argv);
  if (!request.error.empty()) {
    std::fprintf(errors, "pellan: %s\n%s\n", request.error.c_str(), kExportUsage);
    return kExportBadCommandLine;
  }
  const std::string diskName = SchematicOnDisk(request.schematic);
  const std::optional<std::string> mikName = EditorName(diskName);
  if (!mikName) {
    std::fprintf(errors, "pellan: %s: the editor cannot spell this name\n", diskName.c_str());
    return kExportBadSchematic;
  }
  SchematicGrid grid;
  NodeTable nodes;
  ReadRequest read;
  read.fileName = *mikName;
  const ReadOutcome outcome = ReadSchematicFile(read, grid, nodes);
  if (outcome.status == ReadStatus::kFileMissing) {
    std::fprintf(errors, "pellan: %s: no such schematic\n", diskName.c_str());
    return kExportBadSchematic;
  }
  if (outcome.status != ReadStatus::kOk) {
    std::fprintf(errors, "pellan: %s: cannot read it: %s\n", diskName.c_str(),
                 MikToUtf8(outcome.error).c_str());
    return kExportBadSchematic;
  }
  if (!outcome.hasDrawing || outcome.cellsPlaced == 0) {
    std::fprintf(errors, "pellan: %s holds no drawing\n", diskName.c_str());
    return kExportBadSchematic;
  }
  const PictureOutcome written = ExportPicture(grid, request.picture, request.options);
  // Comes before the outcome is looked at, so the caches are given back after a failed picture
  // too.
  ReleasePictureCaches();
  if (!written.ok) {
    std::fprintf(errors, "pellan: %s\n", written.error.c_str());
    return kExportCannotWrite;
  }
  return kExportWritten;
}

}  // namespace pellan
