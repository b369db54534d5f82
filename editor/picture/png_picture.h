#pragma once
// A rendered picture as an 8-bit grey PNG that records its resolution, so that a report
// places it at its size; compressed for speed, as line art on white packs well anyway.
#include <cairo.h>

#include <cstdio>
#include <string>

namespace pellan {

// The image surface (CAIRO_FORMAT_A8, the ink's coverage) to `file`, black on white, with
// `labels` (the same size and format, or null) laid over the ink as cairo's OVER would. False with the reason in
// `error` when libpng or the file failed.
bool WritePicturePng(cairo_surface_t* image, cairo_surface_t* labels, int dpi, std::FILE* file, std::string& error);

}  // namespace pellan
