#include "editor/picture/picture_export.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "editor/drawing/cell_renderer.h"
#include "editor/picture/cairo_target.h"
#include "editor/picture/png_picture.h"
#include "editor/picture/text_layout.h"
#include "editor/runtime/file_safety.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/cell_fields.h"

namespace pellan {
namespace {

// Screen pixels per unit of the cell's 50 by 20 layout. It cancels out of the printed size: at
// zoom 8 it is 4, a cell is 200 pixels wide and a pixel 0.18 points, which gives 36 points at any
// zoom.
constexpr double kScale = kPictureZoom / 2.0;
// A cell is half an inch wide; the screen's pixels are 11/5 as tall as wide (the ratio that
// makes the bypass hop round on the screen).
constexpr double kPointsPerPixel = 36.0 / (50 * kScale);
// With it a cell's 20 units of height come to 20 * 36 / 50 * 2.2 = 31.68 points.
constexpr double kPixelAspect = 11.0 / 5.0;
constexpr double kLineWidthPoints = 0.75;
constexpr double kLabelPoints = 6;
// Left free on each side, so the picture is 12 points wider and taller than its ink.
constexpr double kMarginPoints = 6;
// A PNG beyond this many pixels is refused rather than allocated.
constexpr double kLargestPngPixels = 64e6;

constexpr PictureMapping kMapping{kPointsPerPixel, kPointsPerPixel * kPixelAspect, kLineWidthPoints,
                                  kLabelPoints};

// Every used cell at its zoom-8 grid point, the first used cell's at (0, 0), row by row as the
// screen draws them; then the node numbers and labels in the picture's font.
void DrawCells(cairo_t* context, const SchematicGrid& grid, const UsedCells& used, bool labels,
               PictureBounds* measure = nullptr, cairo_t* labelLayer = nullptr) {
  CairoTarget target(context, kMapping, measure);
  target.SetLabelLayer(labelLayer);
  for (int row = used.firstRow; row <= used.lastRow; ++row) {
    for (int column = used.firstColumn; column <= used.lastColumn; ++column) {
      const GridCell& cell = grid.At(row, column);
      if (IsEmptyCell(cell)) continue;
      DrawCellContents(target, cell, CellPixelX(used, column), CellPixelY(used, row), kScale, 1,
                       false);
    }
  }
  for (const PlacedText& text : LayOutTexts(grid, used, labels, kMapping)) {
    for (const PictureText& piece : text.pieces) target.AddText(piece);
  }
}

// What the drawing covers, in points, stroke widths and labels included.
struct Extents {
  double x = 0, y = 0, width = 0, height = 0;
};

Extents MeasureDrawing(const SchematicGrid& grid, const UsedCells& used, bool labels) {
  // The context only measures the labels' letters.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* context = cairo_create(scratch);
  PictureBounds bounds;
  // No scaling is set here, so the bounds come out in points whatever the resolution. They may
  // start below 0, as strokes and labels can reach outside the first cell.
  DrawCells(context, grid, used, labels, &bounds);
  cairo_destroy(context);
  cairo_surface_destroy(scratch);
  // Bounds that nothing was added to still hold their starting values, which would give a width of
  // -2e300.
  if (bounds.Empty()) return Extents{};
  return Extents{bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// The picture file under its temporary name; cairo's writes come here, so that a failed write
// keeps its reason.
struct OutputFile {
  std::FILE* file = nullptr;
  int error = 0;

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<OutputFile*>(closure);
    if (self->error != 0) return CAIRO_STATUS_WRITE_ERROR;
    if (std::fwrite(data, 1, length, self->file) != length) {
      self->error = errno != 0 ? errno : EIO;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
  }
  // Flushes, syncs the picture onto the disk and closes.
  bool Close() {
    errno = 0;
    const bool synced = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    if (!synced && error == 0) error = errno != 0 ? errno : EIO;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!closed && error == 0) error = errno != 0 ? errno : EIO;
    return synced && closed && error == 0;
  }
};

std::string LowerExtension(std::string_view path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  std::string lower;
  // tolower is undefined for negative values, which a plain char may hold for bytes above 127.
  for (char c : extension) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

void PaintPicture(cairo_t* context, const SchematicGrid& grid, const UsedCells& used,
                  bool labels, double scale, const Extents& drawn, cairo_t* labelLayer) {
  // The label layer gets the same scale and shift as the ink, or the labels would not lie on their
  // lines.
  for (cairo_t* c : {context, labelLayer}) {
    if (c == nullptr) continue;
    cairo_scale(c, scale, scale);
    // An alpha-only surface starts as no ink; the others start white.
    if (cairo_surface_get_content(cairo_get_target(c)) != CAIRO_CONTENT_ALPHA) {
      cairo_set_source_rgb(c, 1, 1, 1);
      cairo_paint(c);
    }
    // Set after the scale, so the shift is in points. Ink that starts at x = -3 moves by 9 points
    // to the margin at 6, which is pixel 12 at 144 dpi.
    cairo_translate(c, kMarginPoints - drawn.x, kMarginPoints - drawn.y);
  }
  DrawCells(context, grid, used, labels, nullptr, labelLayer);
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view path) {
  const std::string extension = LowerExtension(path);
  if (extension == ".svg") return PictureFormat::kSvg;
  if (extension == ".pdf") return PictureFormat::kPdf;
  if (extension == ".png") return PictureFormat::kPng;
  return std::nullopt;
}

PictureOutcome ExportPicture(const SchematicGrid& grid, const std::string& path,
                             const PictureOptions& options) {
  PictureOutcome outcome;
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  if (!format) {
    outcome.error = path + ": the picture's name must end in .svg, .pdf or .png";
    return outcome;
  }
  if (options.dpi < kSmallestDpi || options.dpi > kLargestDpi) {
    outcome.error = "the resolution must be " + std::to_string(kSmallestDpi) + " to " +
                    std::to_string(kLargestDpi) + " dpi";
    return outcome;
  }
  const UsedCells used = FindUsedCells(grid);
  if (!used.Any()) {
    outcome.error = "the schematic has nothing to draw";
    return outcome;
  }
  const Extents drawn = MeasureDrawing(grid, used, options.labels);
  const double widthPoints = drawn.width + 2 * kMarginPoints;
  const double heightPoints = drawn.height + 2 * kMarginPoints;
  // Vector pictures are in points; a PNG has dpi / 72 pixels a point.
  const double scale = *format == PictureFormat::kPng ? options.dpi / 72.0 : 1.0;
  const double width = std::ceil(widthPoints * scale), height = std::ceil(heightPoints * scale);
  if (*format == PictureFormat::kPng && width * height > kLargestPngPixels) {
    outcome.error = "at " + std::to_string(options.dpi) + " dpi the picture would be " +
                    std::to_string(static_cast<long>(width)) + " x " +
                    std::to_string(static_cast<long>(height)) + " pixels; choose a lower --dpi";
    return outcome;
  }

  // As F4 replaces a schematic: through links, never a FIFO or a device, the permissions kept.
  if (const std::string refusal = DiskReplaceRefusal(path); !refusal.empty()) {
    outcome.error = "cannot write " + path + ": " + MikToUtf8(refusal);
    return outcome;
  }
  const ReplacementNames names = NamesForReplacing(path, ".part");
  OutputFile output;
  const int fd = CreateTemporary(names);
  output.file = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (output.file == nullptr) {
    outcome.error = "cannot create " + path + ": " + std::strerror(errno);
    if (fd >= 0) {
      close(fd);
      DropTemporary(names);
    }
    return outcome;
  }
  cairo_surface_t* surface = nullptr;
  cairo_surface_t* labelSurface = nullptr;  // a PNG's labels, laid over its ink as it is written
  switch (*format) {
    case PictureFormat::kSvg:
      surface = cairo_svg_surface_create_for_stream(OutputFile::Write, &output, width, height);
      break;
    case PictureFormat::kPdf:
      surface = cairo_pdf_surface_create_for_stream(OutputFile::Write, &output, width, height);
      break;
    case PictureFormat::kPng:
      // One byte a pixel: the picture is ink on white and its smoothed edges.
      surface = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width),
                                           static_cast<int>(height));
      if (options.labels) {
        labelSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(width),
                                                  static_cast<int>(height));
      }
      break;
  }
  cairo_t* context = cairo_create(surface);
  cairo_t* labelLayer = labelSurface != nullptr ? cairo_create(labelSurface) : nullptr;
  // A PNG's edges are smoothed from 4 x 4 samples a pixel: the ink lies where the finer
  // default puts it, at a fraction of the time a full grid's strokes take.
  if (*format == PictureFormat::kPng) cairo_set_antialias(context, CAIRO_ANTIALIAS_FAST);
  PaintPicture(context, grid, used, options.labels, scale, drawn, labelLayer);
  cairo_status_t status = cairo_status(context);
  if (status == CAIRO_STATUS_SUCCESS && labelLayer != nullptr) status = cairo_status(labelLayer);
  cairo_destroy(context);
  if (labelLayer != nullptr) cairo_destroy(labelLayer);
  std::string pngError;
  if (status == CAIRO_STATUS_SUCCESS && *format == PictureFormat::kPng &&
      !WritePicturePng(surface, labelSurface, options.dpi, output.file, pngError)) {
    status = CAIRO_STATUS_WRITE_ERROR;
  }
  if (labelSurface != nullptr) cairo_surface_destroy(labelSurface);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);

  const bool closed = output.Close();
  int renameError = 0;
  if (status == CAIRO_STATUS_SUCCESS && closed) {
    if (!MoveIntoPlace(names)) renameError = errno;
    if (renameError == 0) {
      outcome.ok = true;
      outcome.geometry = PictureGeometry{used.firstColumn,
                                         used.firstRow,
                                         (kMarginPoints - drawn.x) * scale,
                                         (kMarginPoints - drawn.y) * scale,
                                         kPointsPerPixel * scale,
                                         kPointsPerPixel * kPixelAspect * scale,
                                         kLineWidthPoints * scale,
                                         width,
                                         height};
      return outcome;
    }
  }
  DropTemporary(names);
  if (!pngError.empty()) {
    outcome.error = "cannot write " + path + ": " + pngError;
  } else if (output.error != 0) {
    outcome.error = "cannot write " + path + ": " + std::strerror(output.error);
  } else if (renameError != 0) {
    outcome.error = "cannot write " + path + ": " + std::strerror(renameError);
  } else {
    outcome.error = "cannot write " + path + ": " + cairo_status_to_string(status);
  }
  return outcome;
}

std::vector<PlacedText> PictureTexts(const SchematicGrid& grid, bool labels) {
  return LayOutTexts(grid, FindUsedCells(grid), labels, kMapping);
}

void ReleasePictureCaches() {
  // Cairo goes first because its font caches hold fontconfig objects that FcFini would free
  // beneath them. No cairo object may be in use by then; ExportPicture has destroyed its own
  // before it returns.
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace pellan
