/*
 * Keeps a window-sized pixel buffer in step with the RGB screen. Resize must come first: it places
 * the picture, builds the tables from window pixels to screen pixels and forgets the last screen.
 * Update compares the new screen with the remembered one, has Draw repaint the box around the
 * differences and returns that box in window coordinates. Both use the same tables, so the box
 * returned is the box painted.
 */
#include "editor/runtime/sdl/scaled_picture.h"

#include <algorithm>

#include "editor/runtime/screen.h"

namespace pellan {

namespace {
constexpr int kW = Screen::kWidth, kH = Screen::kHeight;

// For each of `size` window pixels, the screen pixel whose area holds its centre.
std::vector<int> NearestSources(int size, int sourceSize) {
  std::vector<int> sources(static_cast<std::size_t>(std::max(0, size)));
  for (int i = 0; i < size; ++i) {
    // The centre of pixel i is (2i + 1) / (2 * size) of the way along. With 1280 pixels for 640
    // columns, i = 1 gives 1920 / 2560 = 0 and i = 2 gives 3200 / 2560 = 1.
    sources[i] = std::min(sourceSize - 1, static_cast<int>((2LL * i + 1) * sourceSize / (2LL * size)));
  }
  return sources;
}

// The first window pixel showing a screen pixel at or after `source`.
int FirstShowing(const std::vector<int>& sources, int source) {
  // The binary search relies on the table never decreasing. A source skipped in a shrunken picture
  // gives the next one shown, or the table's size when none follows.
  return static_cast<int>(std::lower_bound(sources.begin(), sources.end(), source) - sources.begin());
}
}  // namespace

void ScaledPicture::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  placement_ = PlaceScreen(width_, height_);
  placement_.width = std::min(placement_.width, width_);
  placement_.height = std::min(placement_.height, height_);
  // Draw writes only inside the placement, so the bars keep this black.
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  sourceColumn_ = NearestSources(placement_.width, kW);
  sourceRow_ = NearestSources(placement_.height, kH);
  shown_.clear();
}

WindowRect ScaledPicture::Update(const std::vector<std::uint8_t>& rgb) {
  // A refused screen leaves shown_ as it was, so the next good one is still compared correctly.
  if (rgb.size() != static_cast<std::size_t>(kW) * kH * 3 || width_ == 0 || height_ == 0) return {};
  if (shown_.empty()) {
    Draw(0, kW - 1, 0, kH - 1, rgb);
    shown_ = rgb;
    return {0, 0, width_, height_};  // the bars too
  }
  // The bounding box of the screen pixels that differ.
  int left = kW, right = -1, top = kH, bottom = -1;
  for (int y = 0; y < kH; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kW * 3;
    if (std::equal(rgb.begin() + row, rgb.begin() + row + kW * 3, shown_.begin() + row)) continue;
    top = std::min(top, y);
    bottom = y;
    for (int x = 0; x < kW; ++x) {
      const std::size_t at = row + x * 3;
      if (rgb[at] != shown_[at] || rgb[at + 1] != shown_[at + 1] || rgb[at + 2] != shown_[at + 2]) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  if (bottom < 0) return {};
  shown_ = rgb;
  Draw(left, right, top, bottom, rgb);
  // The ends are exclusive, hence the + 1. At double width a change in column 321 alone gives x1 =
  // 642 and x2 = 644, a box two pixels wide.
  const int x1 = FirstShowing(sourceColumn_, left), x2 = FirstShowing(sourceColumn_, right + 1);
  const int y1 = FirstShowing(sourceRow_, top), y2 = FirstShowing(sourceRow_, bottom + 1);
  return {placement_.x + x1, placement_.y + y1, x2 - x1, y2 - y1};
}

void ScaledPicture::Draw(int fromColumn, int toColumn, int fromRow, int toRow,
                         const std::vector<std::uint8_t>& rgb) {
  const int x1 = FirstShowing(sourceColumn_, fromColumn), x2 = FirstShowing(sourceColumn_, toColumn + 1);
  const int y1 = FirstShowing(sourceRow_, fromRow), y2 = FirstShowing(sourceRow_, toRow + 1);
  for (int y = y1; y < y2; ++y) {
    const std::size_t sourceRow = static_cast<std::size_t>(sourceRow_[y]) * kW;
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(placement_.y + y) * width_ + placement_.x];
    for (int x = x1; x < x2; ++x) {
      const std::uint8_t* p = &rgb[(sourceRow + sourceColumn_[x]) * 3];
      out[x] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
  }
}

}  // namespace pellan
