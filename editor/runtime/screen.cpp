/*
 * Draws lines, boxes, arcs and pixel blocks into a byte array holding one pixel per byte. Public
 * drawing calls go through PlotClipped, DrawLine or FillRectangle, which clip to the viewport,
 * while PutBlock works out its visible part itself. The viewport is kept inside the screen, and
 * pixel writes rely on that instead of checking their index. A finished drawing call raises the
 * version through Touch, after setting the pen if it moves it.
 */
#include "editor/runtime/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "editor/runtime/runtime_error.h"

namespace pellan {
namespace {

// Drawing coordinates are 16-bit integers; beyond them a figure is an overflow (and its
// drawing would not end in reasonable time).
constexpr double kLargestCoordinate = 32767;

int ClampX(int x) { return std::clamp(x, 0, Screen::kWidth - 1); }
int ClampY(int y) { return std::clamp(y, 0, Screen::kHeight - 1); }

}  // namespace

void Screen::RequireOnPlane(double x, double y) {
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(std::fabs(x) <= kLargestCoordinate && std::fabs(y) <= kLargestCoordinate)) {
    throw RuntimeError(kErrorOverflow, "coordinates " + std::to_string(x) + "," +
                                           std::to_string(y) + " out of range");
  }
}

Screen::Screen(const Font& font) : font_(font), pixels_(kWidth * kHeight, 0) { SetScreenMode(2); }

// A bad mode throws before anything has changed. The move-string scale and colour are not reset
// here and carry over into the new mode.
void Screen::SetScreenMode(int mode) {
  if (mode != 0 && mode != 2) {
    throw RuntimeError(kErrorIllegalCall, "screen mode " + std::to_string(mode));
  }
  mode_ = mode;
  std::fill(pixels_.begin(), pixels_.end(), 0);
  foreground_ = 7;
  background_ = 0;
  text_.fill(TextCell{});
  ResetViewport();
  // A fresh screen references its middle point.
  penX_ = kWidth / 2;
  penY_ = kHeight / 2;
  textRow_ = 1;
  textColumn_ = 1;
  textCursorVisible_ = false;
  Touch();
}

void Screen::ResetViewport() {
  viewX1_ = 0;
  viewY1_ = 0;
  viewX2_ = kWidth - 1;
  viewY2_ = kHeight - 1;
}

void Screen::SetViewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                         std::optional<int> border) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // The border lies outside the new viewport: draw it clipped to the screen only.
  if (border) {
    // The old viewport could cut the border off, so it is lifted first; the new one is set only
    // after the four lines are drawn.
    ResetViewport();
    DrawLine(x1 - 1, y1 - 1, x2 + 1, y1 - 1, *border);
    DrawLine(x2 + 1, y1 - 1, x2 + 1, y2 + 1, *border);
    DrawLine(x2 + 1, y2 + 1, x1 - 1, y2 + 1, *border);
    DrawLine(x1 - 1, y2 + 1, x1 - 1, y1 - 1, *border);
  }
  // Clamping upholds the rule that a point in the viewport is a valid index into pixels_, on which
  // SetPixel depends.
  viewX1_ = ClampX(x1);
  viewY1_ = ClampY(y1);
  viewX2_ = ClampX(x2);
  viewY2_ = ClampY(y2);
  if (fill) FillRectangle(viewX1_, viewY1_, viewX2_, viewY2_, *fill);
  Touch();
}

void Screen::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  // Checking both ends first bounds the number of steps below and keeps 2 * error well within int.
  RequireOnPlane(x1, y1);
  RequireOnPlane(x2, y2);
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int stepX = x1 < x2 ? 1 : -1, stepY = y1 < y2 ? 1 : -1;
  // Integer line stepping: error tells which axis is behind, and both may step in one round. From
  // (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2; the pixels are (0,0), (1,0), (2,1)
  // and (3,1).
  int error = dx + dy;
  while (true) {
    PlotClipped(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y1 += stepY;
    }
  }
}

void Screen::FillRectangle(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), viewX1_);
  const int right = std::min(std::max(x1, x2), viewX2_);
  const int top = std::max(std::min(y1, y2), viewY1_);
  const int bottom = std::min(std::max(y1, y2), viewY2_);
  // A rectangle wholly left or right of the viewport ends here. One above or below needs no test,
  // since top > bottom makes the loop run zero times.
  if (left > right) return;
  const std::uint8_t value = colour != 0 ? 1 : 0;
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(pixels_.begin() + y * kWidth + left, right - left + 1, value);
  }
}

void Screen::LineOrBox(int x1, int y1, int x2, int y2, int colour, LineStyle style) {
  switch (style) {
    case LineStyle::kLine:
      DrawLine(x1, y1, x2, y2, colour);
      break;
    case LineStyle::kBox:
      DrawLine(x1, y1, x2, y1, colour);
      DrawLine(x2, y1, x2, y2, colour);
      DrawLine(x2, y2, x1, y2, colour);
      DrawLine(x1, y2, x1, y1, colour);
      break;
    case LineStyle::kFilledBox:
      FillRectangle(x1, y1, x2, y2, colour);
      break;
  }
  // The pen ends at the second corner for all three styles, although the last side of a box is
  // drawn back to the first. A coordinate overflow throws before this and leaves the pen where it
  // was.
  penX_ = x2;
  penY_ = y2;
  Touch();
}

// The pen moves even when the pixel itself is clipped away.
void Screen::PlotPixel(int x, int y, int colour) {
  PlotClipped(x, y, colour);
  penX_ = x;
  penY_ = y;
  Touch();
}

void Screen::DrawArc(double cx, double cy, double r, int colour, double start, double end,
                     double aspect) {
  // r is the larger radius. With r = 40, aspect 0.5 gives 40 across and 20 up, and aspect 2 gives
  // 20 across and 40 up.
  const double radiusX = aspect < 1 ? r : r / aspect;
  const double radiusY = aspect < 1 ? r * aspect : r;
  constexpr double kTurn = 2 * std::numbers::pi;
  // Counter-clockwise from start to end, once round at most.
  RequireOnPlane(cx, cy);
  // This must come before the step count, which grows with the radii and is cast to int.
  RequireOnPlane(radiusX, radiusY);
  double sweep = std::fmod(end - start, kTurn);
  // fmod keeps the sign of its first argument. From 3/2 pi to 1/2 pi the difference is -pi, which
  // becomes pi, the way round through angle 0.
  if (sweep < 0) sweep += kTurn;
  if (sweep == 0 && end != start) sweep = kTurn;  // 0 to 2 pi is the whole ellipse
  // Steps of about half a pixel along the larger radius, joined by lines so no gap shows.
  const int steps = std::max(4, static_cast<int>(std::ceil(sweep * std::max(radiusX, radiusY) * 2)));
  // The sine is subtracted because rows count downwards while angles open upwards.
  auto pointAt = [&](int i) {
    const double angle = start + sweep * i / steps;
    return std::pair{static_cast<int>(std::lround(cx + radiusX * std::cos(angle))),
                     static_cast<int>(std::lround(cy - radiusY * std::sin(angle)))};
  };
  auto [lastX, lastY] = pointAt(0);
  PlotClipped(lastX, lastY, colour);
  for (int i = 1; i <= steps; ++i) {
    const auto [x, y] = pointAt(i);
    // Neighbouring steps often round to the same pixel, which is already drawn.
    if (x != lastX || y != lastY) DrawLine(lastX, lastY, x, y, colour);
    lastX = x;
    lastY = y;
  }
  penX_ = static_cast<int>(std::lround(cx));
  penY_ = static_cast<int>(std::lround(cy));
  Touch();
}

ScreenBlock Screen::GetBlock(int x1, int y1, int x2, int y2) const {
  // Both corners are tested before they are sorted, so they may come in any order, and every pixel
  // between them is then inside the viewport too.
  if (!InViewport(x1, y1) || !InViewport(x2, y2)) {
    throw RuntimeError(kErrorIllegalCall, "screen block (" + std::to_string(x1) + "," +
                                              std::to_string(y1) + ")-(" + std::to_string(x2) +
                                              "," + std::to_string(y2) + ") outside the viewport");
  }
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  ScreenBlock block;
  block.width = x2 - x1 + 1;
  block.height = y2 - y1 + 1;
  // Rows are padded to whole bytes: a width of 10 takes 2 bytes.
  const int rowBytes = (block.width + 7) / 8;
  block.bytes.assign(static_cast<std::size_t>(rowBytes) * block.height, 0);
  for (int row = 0; row < block.height; ++row) {
    for (int column = 0; column < block.width; ++column) {
      if (pixels_[(y1 + row) * kWidth + x1 + column] != 0) {
        // Column 10 goes to byte 1 of its row, as bit 0x80 >> 2 = 0x20.
        block.bytes[row * rowBytes + column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
      }
    }
  }
  return block;
}

void Screen::PutBlock(int x, int y, const ScreenBlock& block) {
  const int rowBytes = (block.width + 7) / 8;
  // The bytes may be more than the size needs but not fewer, or the copy below would read past
  // their end.
  if (block.width < 0 || block.height < 0 ||
      block.bytes.size() < static_cast<std::size_t>(rowBytes) * block.height) {
    throw RuntimeError(kErrorIllegalCall, "malformed screen block");
  }
  // The part of the block inside the viewport.
  const int firstRow = std::max(0, viewY1_ - y), lastRow = std::min(block.height, viewY2_ - y + 1);
  const int firstColumn = std::max(0, viewX1_ - x);
  // The last column is exclusive. A block 8 wide put at x = 636 in a full viewport gets min(8, 639
  // - 636 + 1) = 4 columns.
  const int lastColumn = std::min(block.width, viewX2_ - x + 1);
  for (int row = firstRow; row < lastRow; ++row) {
    const std::uint8_t* bits = &block.bytes[static_cast<std::size_t>(row) * rowBytes];
    // start can be negative when x is, but firstColumn makes up for it: at x = -3 in a full
    // viewport, row 0 starts at -3 and the first column copied is 3, which is index 0.
    const int start = (y + row) * kWidth + x;
    for (int column = firstColumn; column < lastColumn; ++column) {
      // Clear bits are written too, so the block's background erases what was there.
      pixels_[start + column] = (bits[column >> 3] >> (7 - (column & 7))) & 1;
    }
  }
  Touch();
}

int Screen::Pixel(int x, int y) const {
  // Tests the screen, not the viewport, so pixels outside the current viewport can still be read.
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
  return pixels_[y * kWidth + x];
}

}  // namespace pellan
