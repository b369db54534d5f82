#include "editor/runtime/sdl/scaled_picture.h"

#include <algorithm>
#include <utility>

#include "editor/runtime/screen.h"

namespace pellan {

namespace {
constexpr int kW = Screen::kWidth, kH = Screen::kHeight;

// The screen pixels [first, end) that each of `size` window pixels shows. Enlarged, that is
// the one pixel whose area holds the window pixel's centre; reduced (a window below the
// picture's size), the pixels are shared out so that each one shows in exactly one window
// pixel.
ScaledPicture::Sources SourcesFor(int size, int sourceSize) {
  ScaledPicture::Sources sources;
  for (int i = 0; i < size; ++i) {
    if (size >= sourceSize) {
      const auto nearest = static_cast<int>((2LL * i + 1) * sourceSize / (2LL * size));
      sources.first.push_back(std::min(sourceSize - 1, nearest));
      sources.end.push_back(sources.first.back() + 1);
    } else {
      sources.first.push_back(static_cast<int>(1LL * i * sourceSize / size));
      sources.end.push_back(static_cast<int>((i + 1LL) * sourceSize / size));
    }
  }
  return sources;
}

// The window pixels [from, to) that show any of the screen pixels [first, last].
std::pair<int, int> Showing(const ScaledPicture::Sources& sources, int first, int last) {
  const auto from = std::upper_bound(sources.end.begin(), sources.end.end(), first);
  const auto to = std::upper_bound(sources.first.begin(), sources.first.end(), last);
  return {static_cast<int>(from - sources.end.begin()),
          static_cast<int>(to - sources.first.begin())};
}
}  // namespace

void ScaledPicture::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  placement_ = PlaceScreen(width_, height_);
  placement_.width = std::min(placement_.width, width_);
  placement_.height = std::min(placement_.height, height_);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  columns_ = SourcesFor(placement_.width, kW);
  rows_ = SourcesFor(placement_.height, kH);
  shown_.clear();
}

WindowRect ScaledPicture::Update(const std::vector<std::uint8_t>& rgb) {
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
  const auto [x1, x2] = Showing(columns_, left, right);
  const auto [y1, y2] = Showing(rows_, top, bottom);
  return {placement_.x + x1, placement_.y + y1, x2 - x1, y2 - y1};
}

void ScaledPicture::Draw(int fromColumn, int toColumn, int fromRow, int toRow,
                         const std::vector<std::uint8_t>& rgb) {
  const auto [x1, x2] = Showing(columns_, fromColumn, toColumn);
  const auto [y1, y2] = Showing(rows_, fromRow, toRow);
  const auto at = [&rgb](int row, int column) {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(row) * kW + column) * 3];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  };
  const bool reduced = placement_.width < kW || placement_.height < kH;
  for (int y = y1; y < y2; ++y) {
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(placement_.y + y) * width_ + placement_.x];
    for (int x = x1; x < x2; ++x) {
      if (!reduced) {
        out[x] = at(rows_.first[y], columns_.first[x]);
        continue;
      }
      // A window pixel is lit where any of its screen pixels is, so that a grid dot or a thin
      // line never falls out.
      std::uint32_t pixel = 0;
      for (int row = rows_.first[y]; row < rows_.end[y]; ++row) {
        for (int column = columns_.first[x]; column < columns_.end[x]; ++column) {
          pixel |= at(row, column);
        }
      }
      out[x] = pixel;
    }
  }
}

std::optional<std::pair<int, int>> ScaledPicture::ScreenPointAt(int windowX, int windowY) const {
  const int column = windowX - placement_.x, row = windowY - placement_.y;
  if (column < 0 || row < 0 || column >= static_cast<int>(columns_.first.size()) ||
      row >= static_cast<int>(rows_.first.size())) {
    return std::nullopt;
  }
  return std::pair{columns_.first[column], rows_.first[row]};
}

}  // namespace pellan
