#pragma once
// The editor's screen: a 640 x 200 one-bit bitmap (colour 0 background, 1 foreground) with an
// 80 x 25 text overlay of 8 x 8 cells, a viewport, the pen, and a text mode of 80 x 25
// coloured character cells (used while a child program runs). Pure memory: the backends
// show it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/runtime/drawing_target.h"
#include "editor/runtime/font.h"
#include "editor/runtime/formatted.h"

namespace pellan {

// Screen block buffer of GetBlock/PutBlock: rows top to bottom, each row ceil(width / 8)
// bytes, leftmost pixel in the most significant bit.
struct ScreenBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};

struct TextCell {
  unsigned char character = ' ';
  std::uint8_t foreground = 7;  // 0..15
  std::uint8_t background = 0;  // 0..15
};

class Screen : public DrawingTarget {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 200;
  static constexpr int kTextColumns = 80;
  static constexpr int kTextRows = 25;

  explicit Screen(const Font& font);  // graphics mode 2, cleared, viewport = whole screen

  // 0 = text, 2 = graphics. Clears the screen, resets the viewport, text cursor to (1, 1).
  void SetScreenMode(int mode);
  int Mode() const { return mode_; }

  // Viewport in absolute coordinates; fill paints the rectangle, border draws a rectangle one
  // pixel outside it.
  void SetViewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt,
                   std::optional<int> border = std::nullopt);
  void ResetViewport();

  // Drawing, clipped to the viewport; each moves the pen to its end point.
  void LineOrBox(int x1, int y1, int x2, int y2, int colour,
                 LineStyle style = LineStyle::kLine) override;
  void PlotPixel(int x, int y, int colour) override;
  // Elliptic arc; angles in radians counter-clockwise from +x, up the screen positive;
  // aspect = vertical radius / horizontal radius. The pen goes to the centre.
  void DrawArc(double cx, double cy, double r, int colour, double start, double end,
               double aspect) override;
  // The move-string language (U D L R E F G H, B and N prefixes, M, S, C). A scale outside
  // 1..255 or an unknown command is a RuntimeError.
  void DrawMoveString(std::string_view commands) override;
  // In the 8 x 8 font, clipped to the viewport, only the ink of the letters drawn; the pen
  // stays where it was.
  void DrawLabel(int x, int y, std::string_view text, bool vertical) override;
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }
  int MoveStringScale() const { return scale_; }

  // Both corners included; a corner outside the viewport is a RuntimeError.
  ScreenBlock GetBlock(int x1, int y1, int x2, int y2) const;
  // The block's top-left pixel goes to (x, y); its pixels replace the screen's (clipped).
  void PutBlock(int x, int y, const ScreenBlock& block);

  int Pixel(int x, int y) const;  // 0 or 1; 0 outside the screen

  // Text output in both modes. Rows 1..25, columns 1..80 (outside: a RuntimeError). Printing
  // past column 80 goes on at column 1 of the next row; a line end or wrap below row 25
  // scrolls the screen up a row. The wrap after a character in column 80 waits for the next
  // character, so that a line end there does not leave an empty row; CurrentColumn() says 80
  // meanwhile.
  void Locate(int row, int column);
  void LocateRow(int row);
  void LocateColumn(int column);
  int CurrentRow() const { return textRow_; }
  int CurrentColumn() const { return textColumn_ > kTextColumns ? kTextColumns : textColumn_; }
  void PrintText(std::string_view mik, bool lineEnd = false);
  void PrintFormatted(std::string_view pattern, const std::vector<FormatItem>& items,
                      bool lineEnd = false);
  void SetColour(int foreground, int background);  // text mode only

  // Text mode cells (mode 0); the child-program view writes them directly. In graphics mode
  // they remember the character last printed into each cell (for reading the screen back).
  const TextCell& TextAt(int row, int column) const;
  void SetTextCell(int row, int column, TextCell cell);
  void SetTextCursor(int row, int column, bool visible);
  bool TextCursorVisible() const { return textCursorVisible_; }

  const Font& GetFont() const { return font_; }
  // Rises with every change of the picture; backends present when it moved.
  std::uint64_t Version() const { return version_; }

  // Beyond the 16-bit range a coordinate is an overflow (a RuntimeError).
  static void RequireOnPlane(double x, double y);

 private:
  void PrintCharacter(unsigned char c);
  void NewLine();
  void ScrollUp();
  void Touch() { ++version_; }
  bool InViewport(int x, int y) const {
    return x >= viewX1_ && x <= viewX2_ && y >= viewY1_ && y <= viewY2_;
  }
  void SetPixel(int x, int y, int colour) { pixels_[y * kWidth + x] = colour != 0 ? 1 : 0; }
  void PlotClipped(int x, int y, int colour) {
    if (InViewport(x, y)) SetPixel(x, y, colour);
  }
  // Both end points included; clipped to the viewport.
  void DrawLine(int x1, int y1, int x2, int y2, int colour);
  void FillRectangle(int x1, int y1, int x2, int y2, int colour);  // clipped to the viewport
  TextCell& CellAt(int row, int column);

  const Font& font_;
  int mode_ = 2;
  std::vector<std::uint8_t> pixels_;  // kWidth * kHeight, 0 or 1
  std::array<TextCell, kTextColumns * kTextRows> text_{};
  int viewX1_ = 0, viewY1_ = 0, viewX2_ = kWidth - 1, viewY2_ = kHeight - 1;
  int penX_ = 0, penY_ = 0;
  int scale_ = 4;
  int drawColour_ = 1;  // move-string strokes
  int textRow_ = 1, textColumn_ = 1;
  bool textCursorVisible_ = false;
  std::uint8_t foreground_ = 7, background_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace pellan
