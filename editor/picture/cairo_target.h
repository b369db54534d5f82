#pragma once
// The renderers' drawing on a cairo context: every stroke, arc and glyph of the screen as a
// path, in black on white, mapped from screen pixels to the picture's own units.
#include <cairo.h>

#include <string>
#include <vector>

#include "editor/runtime/drawing_target.h"
#include "editor/runtime/move_string.h"

namespace pellan {

// Screen pixel (x, y) has its centre at ((x + 0.5) * unitX, (y + 0.5) * unitY).
struct PictureMapping {
  double unitX = 1, unitY = 1;
  double lineWidth = 1;  // in the picture's units, the same across and along
  double labelSize = 8;  // size of the label font, in the picture's units
};

// The one font of a picture's texts.
inline constexpr const char* kPictureFont = "DejaVu Sans";

// A line of text in the picture's units: UTF-8, its baseline starting at (x, baseline).
struct PictureText {
  std::string text;
  double x = 0, baseline = 0, size = 8;
};

// The extents of texts in the picture's font (cairo's toy text API on a scratch surface).
class TextMeasure {
 public:
  TextMeasure();
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;
  cairo_text_extents_t Extents(const std::string& utf8, double size);

 private:
  cairo_surface_t* surface_;
  cairo_t* context_;
  cairo_font_face_t* font_;
};

// Ink is gathered and laid down at Flush (and at the end): all strokes as one path, then the
// filled boxes, then the labels; the order only matters for the background colour, which
// flushes first. One path instead of thousands keeps a full grid's picture small and quick.
// With `measure`, nothing is drawn: the target only finds what the ink would cover.
// On an alpha-only (A8) surface the ink is drawn as coverage, the background as none.
struct PictureBounds {
  double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
  bool Empty() const { return left > right; }
  void Add(double x, double y, double reach = 0);
};

class CairoTarget : public DrawingTarget {
 public:
  CairoTarget(cairo_t* context, const PictureMapping& mapping, PictureBounds* measure = nullptr);
  // The labels go on `labelLayer` (an alpha-only context with the same transformation), for
  // the caller to lay over the ink: on alpha-only pictures that is far quicker than cairo's
  // own laying of many letters over them.
  void SetLabelLayer(cairo_t* labelLayer) { labelLayer_ = labelLayer; }
  ~CairoTarget() override;
  CairoTarget(const CairoTarget&) = delete;
  CairoTarget& operator=(const CairoTarget&) = delete;

  void Flush();

  void LineOrBox(int x1, int y1, int x2, int y2, int colour,
                 LineStyle style = LineStyle::kLine) override;
  void PlotPixel(int x, int y, int colour) override;
  void DrawArc(double cx, double cy, double r, int colour, double start, double end,
               double aspect) override;
  void DrawMoveString(std::string_view commands) override;
  // Upright in the picture: a level label hangs centred below (x, y), a vertical one stands to
  // the right of x, centred on y. (The picture's own labels come laid out, as AddText.)
  void DrawLabel(int x, int y, std::string_view text, bool vertical) override;
  void AddText(PictureText text) { texts_.push_back(std::move(text)); }

 private:
  double X(double x) const { return (x + 0.5) * mapping_.unitX; }
  double Y(double y) const { return (y + 0.5) * mapping_.unitY; }
  void SetColour(int colour);
  void MoveTo(double x, double y);
  void StrokeTo(double x, double y);  // a line on from the last point
  void ShowTexts(cairo_t* context);

  struct Rectangle {
    double x, y, width, height;
  };

  cairo_t* context_;
  PictureMapping mapping_;
  PictureBounds* measure_;
  cairo_t* labelLayer_ = nullptr;
  bool inkOnly_;  // an alpha-only surface: the ink is its coverage, the background none
  MoveStringPen pen_;
  bool lineOpen_ = false;               // the path's last piece is a LineOrBox line
  int lastLineX_ = 0, lastLineY_ = 0;  // and where it ends
  bool stroking_ = false;            // the context's path holds strokes not yet drawn
  std::vector<Rectangle> fills_;
  std::vector<PictureText> texts_;
  cairo_font_face_t* font_ = nullptr;
};

}  // namespace pellan
