#include "editor/picture/cairo_target.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace pellan {
namespace {

// Letters at their exact outlines and advances, at every scale: hinted ones would be measured
// at one size in points and drawn at another in pixels.
void UseUnhintedLetters(cairo_t* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

}  // namespace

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
  font_ = cairo_toy_font_face_create(kPictureFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

CairoTarget::~CairoTarget() {
  Flush();
  cairo_font_face_destroy(font_);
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
  if (!texts_.empty()) {
    if (measure_ != nullptr) {
      TextMeasure measure;
      for (const PictureText& text : texts_) {
        const cairo_text_extents_t ink = measure.Extents(text.text, text.size);
        measure_->Add(text.x + ink.x_bearing, text.baseline + ink.y_bearing);
        measure_->Add(text.x + ink.x_bearing + ink.width, text.baseline + ink.y_bearing + ink.height);
      }
    } else if (labelLayer_ != nullptr) {
      // Letters add up on the layer as cairo adds them up before laying them over the ink.
      cairo_save(labelLayer_);
      cairo_set_operator(labelLayer_, CAIRO_OPERATOR_ADD);
      ShowTexts(labelLayer_);
      cairo_restore(labelLayer_);
    } else {
      ShowTexts(context_);
    }
    texts_.clear();
  }
}

void CairoTarget::ShowTexts(cairo_t* context) {
  // One call for all texts of a size: a call a text costs many times the letters. The letters
  // of a text are looked up once and moved to each place it stands.
  cairo_save(context);
  cairo_new_path(context);
  cairo_set_font_face(context, font_);
  UseUnhintedLetters(context);
  std::vector<double> sizes;
  for (const PictureText& text : texts_) {
    if (std::find(sizes.begin(), sizes.end(), text.size) == sizes.end()) sizes.push_back(text.size);
  }
  for (const double size : sizes) {
    cairo_set_font_size(context, size);
    cairo_scaled_font_t* scaledFont = cairo_get_scaled_font(context);
    std::map<std::string, std::vector<cairo_glyph_t>> known;  // each from (0, 0)
    std::vector<cairo_glyph_t> glyphs;
    for (const PictureText& text : texts_) {
      if (text.size != size) continue;
      auto [entry, isNew] = known.try_emplace(text.text);
      if (isNew) {
        cairo_glyph_t* found = nullptr;
        int count = 0;
        if (cairo_scaled_font_text_to_glyphs(scaledFont, 0, 0, text.text.data(),
                                             static_cast<int>(text.text.size()), &found, &count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
          entry->second.assign(found, found + count);
        }
        cairo_glyph_free(found);
      }
      for (cairo_glyph_t glyph : entry->second) {
        glyph.x += text.x;
        glyph.y += text.baseline;
        glyphs.push_back(glyph);
      }
    }
    // Shown as glyphs: an SVG holds each letter's outline once, a PDF the letters as text.
    if (!glyphs.empty()) cairo_show_glyphs(context, glyphs.data(), static_cast<int>(glyphs.size()));
  }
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
  PictureText placed{std::string(text), X(x), Y(y), mapping_.labelSize};
  const cairo_text_extents_t ink = TextMeasure().Extents(placed.text, placed.size);
  if (vertical) {
    placed.baseline -= ink.y_bearing + ink.height / 2;
  } else {
    placed.x -= ink.x_advance / 2;
    placed.baseline -= ink.y_bearing;
  }
  AddText(std::move(placed));
}

TextMeasure::TextMeasure()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)),
      context_(cairo_create(surface_)),
      font_(cairo_toy_font_face_create(kPictureFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)) {
  cairo_set_font_face(context_, font_);
  UseUnhintedLetters(context_);
}

TextMeasure::~TextMeasure() {
  cairo_font_face_destroy(font_);
  cairo_destroy(context_);
  cairo_surface_destroy(surface_);
}

cairo_text_extents_t TextMeasure::Extents(const std::string& utf8, double size) {
  cairo_set_font_size(context_, size);
  cairo_text_extents_t extents;
  cairo_text_extents(context_, utf8.c_str(), &extents);
  return extents;
}

}  // namespace pellan
