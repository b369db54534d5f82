#include "editor/picture/cairo_target.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

namespace pellan {

void PictureBounds::Add(double x, double y, double reach) {
  left = std::min(left, x - reach);
  right = std::max(right, x + reach);
  top = std::min(top, y - reach);
  bottom = std::max(bottom, y + reach);
}

CairoTarget::CairoTarget(cairo_t* context, const PictureMapping& mapping, PictureBounds* measure)
    : context_(context),
      mapping_(mapping),
      measure_(measure),
      inkOnly_(cairo_surface_get_content(cairo_get_target(context)) == CAIRO_CONTENT_ALPHA) {
  cairo_set_line_width(context_, mapping_.lineWidth);
  // The screen's strokes cover their end pixels, so the ends are round, and so are the corners.
  cairo_set_line_cap(context_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context_, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(context_);
  labelFont_ = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                          CAIRO_FONT_WEIGHT_NORMAL);
}

CairoTarget::~CairoTarget() {
  Flush();
  cairo_font_face_destroy(labelFont_);
}

void CairoTarget::SetColour(int colour) {
  if (inkOnly_) {
    // Only coverage is kept: the background takes the ink away, whatever lay beneath.
    cairo_set_operator(context_, colour != 0 ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(context_, 0, 0, 0, colour != 0 ? 1 : 0);
    return;
  }
  const double grey = colour != 0 ? 0 : 1;  // ink black, background white
  cairo_set_source_rgb(context_, grey, grey, grey);
}

void CairoTarget::MoveTo(double x, double y) {
  if (measure_ != nullptr) {
    measure_->Add(x, y, mapping_.lineWidth / 2);  // the round end reaches that far
  } else {
    cairo_move_to(context_, x, y);
  }
}

void CairoTarget::StrokeTo(double x, double y) {
  if (measure_ != nullptr) {
    measure_->Add(x, y, mapping_.lineWidth / 2);
  } else {
    cairo_line_to(context_, x, y);
  }
  stroking_ = true;
  lineOpen_ = false;
}

void CairoTarget::AddLabelBounds(double x, double y, double advance, bool vertical,
                                 const cairo_font_extents_t& font) {
  const double half = advance / 2, depth = font.ascent + font.descent;
  if (vertical) {
    measure_->Add(x, y - half);
    measure_->Add(x + depth, y + half);
  } else {
    measure_->Add(x - half, y);
    measure_->Add(x + half, y + depth);
  }
}

void CairoTarget::Flush() {
  SetColour(1);
  if (stroking_ && measure_ == nullptr) cairo_stroke(context_);
  stroking_ = lineOpen_ = false;
  if (measure_ != nullptr) {
    for (const Rectangle& r : fills_) {
      measure_->Add(r.x, r.y);
      measure_->Add(r.x + r.width, r.y + r.height);
    }
    fills_.clear();
  }
  if (!fills_.empty()) {
    for (const Rectangle& r : fills_) cairo_rectangle(context_, r.x, r.y, r.width, r.height);
    cairo_fill(context_);
    fills_.clear();
  }
  if (!labels_.empty()) {
    cairo_save(context_);
    cairo_new_path(context_);
    cairo_set_font_face(context_, labelFont_);
    cairo_set_font_size(context_, mapping_.labelSize);
    cairo_font_extents_t font;
    cairo_font_extents(context_, &font);
    if (measure_ != nullptr) {
      std::map<std::string, double> advances;  // a text's width is measured once
      for (const Label& label : labels_) {
        auto [entry, isNew] = advances.try_emplace(label.text, 0);
        if (isNew) {
          cairo_text_extents_t extents;
          cairo_text_extents(context_, label.text.c_str(), &extents);
          entry->second = extents.x_advance;
        }
        AddLabelBounds(label.x, label.y, entry->second, label.vertical, font);
      }
    } else {
      cairo_t* labelContext = labelLayer_ != nullptr ? labelLayer_ : context_;
      if (labelLayer_ != nullptr) {
        // Letters add up on the layer as cairo adds them up before laying them over the ink.
        cairo_save(labelLayer_);
        cairo_set_operator(labelLayer_, CAIRO_OPERATOR_ADD);
        cairo_set_font_face(labelLayer_, labelFont_);
        cairo_set_font_size(labelLayer_, mapping_.labelSize);
      }
      ShowLabels(labelContext, false, font);
      ShowLabels(labelContext, true, font);
      if (labelLayer_ != nullptr) cairo_restore(labelLayer_);
    }
    cairo_restore(context_);
    labels_.clear();
  }
}

void CairoTarget::ShowLabels(cairo_t* context, bool vertical, const cairo_font_extents_t& font) {
  // One call for all labels of a direction: a call a label costs many times the letters.
  // The letters of a text are looked up once and moved to each label's place.
  cairo_save(context);
  // Turned, the tops point to +x, reading down; (x, y) is then (y, -x) in the turned space.
  if (vertical) cairo_rotate(context, std::numbers::pi / 2);
  cairo_scaled_font_t* scaledFont = cairo_get_scaled_font(context);
  std::map<std::string, LabelGlyphs> known;
  std::vector<cairo_glyph_t> glyphs;
  for (const Label& label : labels_) {
    if (label.vertical != vertical) continue;
    auto [entry, isNew] = known.try_emplace(label.text);
    LabelGlyphs& text = entry->second;
    if (isNew) {
      cairo_text_extents_t extents;
      cairo_text_extents(context, label.text.c_str(), &extents);
      text.advance = extents.x_advance;
      cairo_glyph_t* found = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(scaledFont, 0, 0, label.text.data(),
                                           static_cast<int>(label.text.size()), &found, &count,
                                           nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
        text.glyphs.assign(found, found + count);
      }
      cairo_glyph_free(found);
    }
    const double anchorX = vertical ? label.y : label.x, anchorY = vertical ? -label.x : label.y;
    // Hanging below the anchor when level; turned, the letters' feet stand on it.
    const double startX = anchorX - text.advance / 2;
    const double startY = anchorY + (vertical ? -font.descent : font.ascent);
    for (cairo_glyph_t glyph : text.glyphs) {
      glyph.x += startX;
      glyph.y += startY;
      glyphs.push_back(glyph);
    }
  }
  // Shown as glyphs: an SVG holds each letter's outline once, a PDF the letters as text.
  if (!glyphs.empty()) cairo_show_glyphs(context, glyphs.data(), static_cast<int>(glyphs.size()));
  cairo_restore(context);
}

void CairoTarget::LineOrBox(int x1, int y1, int x2, int y2, int colour, LineStyle style) {
  pen_.x = x2;
  pen_.y = y2;
  if (colour == 0) {
    // The background covers what was drawn before it, so that goes down first.
    if (style != LineStyle::kFilledBox) return;  // a background stroke on white shows nothing
    Flush();
  }
  switch (style) {
    case LineStyle::kLine:
      // A line that meets the last one's end goes on from there (the two barbs of an
      // arrowhead meet at its tip): fewer points in the file, the same strokes.
      if (lineOpen_ && lastLineX_ == x2 && lastLineY_ == y2) std::swap(x1, x2), std::swap(y1, y2);
      if (!lineOpen_ || lastLineX_ != x1 || lastLineY_ != y1) MoveTo(X(x1), Y(y1));
      StrokeTo(X(x2), Y(y2));
      lineOpen_ = true;
      lastLineX_ = x2;
      lastLineY_ = y2;
      return;
    case LineStyle::kBox:
      MoveTo(X(x1), Y(y1));
      StrokeTo(X(x2), Y(y1));
      StrokeTo(X(x2), Y(y2));
      StrokeTo(X(x1), Y(y2));
      StrokeTo(X(x1), Y(y1));
      break;
    case LineStyle::kFilledBox: {
      // The pixels of both corners are filled: the area reaches half a pixel past their centres.
      const double left = X(std::min(x1, x2) - 0.5), right = X(std::max(x1, x2) + 0.5);
      const double top = Y(std::min(y1, y2) - 0.5), bottom = Y(std::max(y1, y2) + 0.5);
      if (colour == 0) {
        if (measure_ != nullptr) break;  // white on white
        cairo_rectangle(context_, left, top, right - left, bottom - top);
        SetColour(0);
        cairo_fill(context_);
        if (labelLayer_ != nullptr) {  // the background covers the labels beneath it too
          cairo_save(labelLayer_);
          cairo_set_operator(labelLayer_, CAIRO_OPERATOR_CLEAR);
          cairo_rectangle(labelLayer_, left, top, right - left, bottom - top);
          cairo_fill(labelLayer_);
          cairo_restore(labelLayer_);
        }
      } else {
        fills_.push_back({left, top, right - left, bottom - top});
      }
      break;
    }
  }
}

void CairoTarget::PlotPixel(int x, int y, int colour) {
  // A background pixel only places the pen (the glyphs start so); it would punch a hole.
  if (colour != 0) LineOrBox(x, y, x, y, colour, LineStyle::kFilledBox);
  pen_.x = x;
  pen_.y = y;
}

void CairoTarget::DrawArc(double cx, double cy, double r, int colour, double start, double end,
                          double aspect) {
  pen_.x = static_cast<int>(std::lround(cx));
  pen_.y = static_cast<int>(std::lround(cy));
  if (colour == 0) return;
  const double radiusX = aspect < 1 ? r : r / aspect;
  const double radiusY = aspect < 1 ? r * aspect : r;
  if (measure_ != nullptr) {
    // The whole ellipse: a little more than the arc, never less.
    measure_->Add(X(cx - radiusX), Y(cy - radiusY), mapping_.lineWidth / 2);
    measure_->Add(X(cx + radiusX), Y(cy + radiusY), mapping_.lineWidth / 2);
    return;
  }
  cairo_new_sub_path(context_);
  cairo_save(context_);
  cairo_translate(context_, X(cx), Y(cy));
  cairo_scale(context_, radiusX * mapping_.unitX, radiusY * mapping_.unitY);
  // Counter-clockwise up the screen is the negative sense of cairo's downward y.
  cairo_arc_negative(context_, 0, 0, 1, -start, -end);
  cairo_restore(context_);  // the path stays; the pen keeps its round width
  stroking_ = true;
  lineOpen_ = false;
}

void CairoTarget::DrawMoveString(std::string_view commands) {
  // Joined strokes continue one line, so a glyph's corners are joined like a pen's; unit steps
  // in one direction ("UUUUU") become one segment, which keeps the picture file small.
  bool joined = false;
  int startX = 0, startY = 0;                    // where the current straight run began
  int endX = 0, endY = 0, stepX = 0, stepY = 0;  // the segment not yet added, and its way
  auto addPending = [&] {
    if (joined) StrokeTo(X(endX), Y(endY));
    joined = false;
  };
  RunMoveString(commands, pen_, [&](int x1, int y1, int x2, int y2, int colour) {
    const int dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
    const bool continues = joined && x1 == endX && y1 == endY;
    // Straight on only when the step keeps its exact slope (or both are axis steps).
    const bool straight = continues && dx == stepX && dy == stepY &&
                          (x2 - x1) * (endY - startY) == (y2 - y1) * (endX - startX);
    if (colour == 0) {
      addPending();
      return;
    }
    if (!straight) {
      if (continues) {
        StrokeTo(X(endX), Y(endY));
      } else {
        addPending();
        MoveTo(X(x1), Y(y1));
      }
      startX = x1;
      startY = y1;
      stepX = dx;
      stepY = dy;
    }
    joined = true;
    endX = x2;
    endY = y2;
  });
  addPending();
}

void CairoTarget::DrawLabel(int x, int y, std::string_view text, bool vertical) {
  labels_.push_back({X(x), Y(y), std::string(text), vertical});
}

}  // namespace pellan
