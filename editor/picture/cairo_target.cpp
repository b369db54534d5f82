#include "editor/picture/cairo_target.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace pellan {

CairoTarget::CairoTarget(cairo_t* context, const PictureMapping& mapping)
    : context_(context), mapping_(mapping) {
  cairo_set_line_width(context_, mapping_.lineWidth);
  // The screen's strokes cover their end pixels, so the ends are round, and so are the corners.
  cairo_set_line_cap(context_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context_, CAIRO_LINE_JOIN_ROUND);
}

void CairoTarget::SetColour(int colour) {
  const double grey = colour != 0 ? 0 : 1;  // ink black, background white
  cairo_set_source_rgb(context_, grey, grey, grey);
}

void CairoTarget::Stroke(int colour) {
  SetColour(colour);
  cairo_stroke(context_);
}

void CairoTarget::LineOrBox(int x1, int y1, int x2, int y2, int colour, LineStyle style) {
  switch (style) {
    case LineStyle::kLine:
      cairo_move_to(context_, X(x1), Y(y1));
      cairo_line_to(context_, X(x2), Y(y2));
      Stroke(colour);
      break;
    case LineStyle::kBox:
      cairo_rectangle(context_, X(x1), Y(y1), X(x2) - X(x1), Y(y2) - Y(y1));
      Stroke(colour);
      break;
    case LineStyle::kFilledBox: {
      // The pixels of both corners are filled: the area reaches half a pixel past their centres.
      const double left = X(std::min(x1, x2) - 0.5), right = X(std::max(x1, x2) + 0.5);
      const double top = Y(std::min(y1, y2) - 0.5), bottom = Y(std::max(y1, y2) + 0.5);
      cairo_rectangle(context_, left, top, right - left, bottom - top);
      SetColour(colour);
      cairo_fill(context_);
      break;
    }
  }
  pen_.x = x2;
  pen_.y = y2;
}

void CairoTarget::PlotPixel(int x, int y, int colour) {
  // A background pixel only places the pen (the glyphs start so); it would punch a hole.
  if (colour != 0) LineOrBox(x, y, x, y, colour, LineStyle::kFilledBox);
  pen_.x = x;
  pen_.y = y;
}

void CairoTarget::DrawArc(double cx, double cy, double r, int colour, double start, double end,
                          double aspect) {
  const double radiusX = aspect < 1 ? r : r / aspect;
  const double radiusY = aspect < 1 ? r * aspect : r;
  cairo_save(context_);
  cairo_translate(context_, X(cx), Y(cy));
  cairo_scale(context_, radiusX * mapping_.unitX, radiusY * mapping_.unitY);
  // Counter-clockwise up the screen is the negative sense of cairo's downward y.
  cairo_arc_negative(context_, 0, 0, 1, -start, -end);
  cairo_restore(context_);  // the pen keeps its round width
  Stroke(colour);
  pen_.x = static_cast<int>(std::lround(cx));
  pen_.y = static_cast<int>(std::lround(cy));
}

void CairoTarget::DrawMoveString(std::string_view commands) {
  // Joined strokes make one path, so a glyph's corners are joined like a pen's.
  bool open = false;
  double lastX = 0, lastY = 0;
  int lastColour = pen_.colour;
  auto flush = [&] {
    if (open) Stroke(lastColour);
    open = false;
  };
  RunMoveString(commands, pen_, [&](int x1, int y1, int x2, int y2, int colour) {
    if (!open || X(x1) != lastX || Y(y1) != lastY || colour != lastColour) {
      flush();
      cairo_move_to(context_, X(x1), Y(y1));
      open = true;
    }
    cairo_line_to(context_, X(x2), Y(y2));
    lastX = X(x2);
    lastY = Y(y2);
    lastColour = colour;
  });
  flush();
}

void CairoTarget::DrawLabel(int x, int y, std::string_view text, bool vertical) {
  const std::string line(text);
  cairo_save(context_);
  cairo_select_font_face(context_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context_, mapping_.labelSize);
  cairo_text_extents_t extents;
  cairo_text_extents(context_, line.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(context_, &font);
  cairo_translate(context_, X(x), Y(y));
  if (vertical) cairo_rotate(context_, std::numbers::pi / 2);  // tops to +x, reading down
  // Hanging below the anchor when level; turned, the letters' feet stand on it.
  cairo_move_to(context_, -extents.x_advance / 2, vertical ? -font.descent : font.ascent);
  cairo_text_path(context_, line.c_str());
  SetColour(1);
  cairo_fill(context_);
  cairo_restore(context_);
}

}  // namespace pellan
