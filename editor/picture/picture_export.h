#pragma once
// The drawing as a picture for a report: SVG, PDF or PNG through cairo, drawn by the screen's
// renderers at zoom 8, without grid dots, cropped to what is drawn with a small margin. The
// screen's pixels are 2.2 times as tall as wide (the hop of a bypass line is a half circle
// there), so the picture stretches the drawing upright by that much.
#include <optional>
#include <string>
#include <string_view>

#include "editor/picture/text_layout.h"
#include "editor/schematic/schematic_grid.h"

namespace pellan {

enum class PictureFormat { kSvg, kPdf, kPng };

// From the file name's extension, in any letter case.
std::optional<PictureFormat> PictureFormatOf(std::string_view path);

struct PictureOptions {
  bool labels = false;  // the coefficient beside each multiplier
  int dpi = 150;        // PNG only
};

inline constexpr int kPictureZoom = 8;
inline constexpr int kSmallestDpi = 10, kLargestDpi = 1200;

// Where the drawing lies in the picture, in the picture's units (points for SVG and PDF,
// pixels for PNG): the pixel (x, y) of a screen at zoom 8 whose grid point of (firstColumn,
// firstRow) is (0, 0) has its centre at (offsetX + (x + 0.5) * unitX, offsetY + (y + 0.5) * unitY).
struct PictureGeometry {
  int firstColumn = 1, firstRow = 1;
  double offsetX = 0, offsetY = 0;
  double unitX = 0, unitY = 0;
  double lineWidth = 0;  // of the strokes
  double width = 0, height = 0;
};

struct PictureOutcome {
  bool ok = false;
  std::string error;  // one line: why nothing was written
  PictureGeometry geometry;
};

// Writes the picture of the grid's non-empty cells to `path` (a name on disk). The file is
// written under a temporary name first, so a failed write leaves an older file as it was; it
// replaces the file a symbolic link names and keeps that file's permissions, as a save does.
PictureOutcome ExportPicture(const SchematicGrid& grid, const std::string& path,
                             const PictureOptions& options);

// The node numbers and labels of the grid's picture, in points: the point (u, v) lies at
// (offsetX + u * scale, offsetY + v * scale) of the written picture, scale being its units a
// point (dpi / 72 for a PNG, 1 for SVG and PDF).
std::vector<PlacedText> PictureTexts(const SchematicGrid& grid, bool labels);

// Gives back what cairo and fontconfig keep for the whole run (fonts and their caches), so
// that a leak check at exit sees only real leaks. No picture may be in the making.
void ReleasePictureCaches();

}  // namespace pellan
