#include "editor/runtime/sdl/scaled_picture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "editor/runtime/screen.h"

namespace pellan {
namespace {

constexpr int kW = Screen::kWidth, kH = Screen::kHeight;

// A screen whose every pixel has a colour of its own: red and the low bits of green give the
// column, blue the row. (0, 0) is black like the bars, so pixels are told apart by position.
std::vector<std::uint8_t> NumberedScreen() {
  std::vector<std::uint8_t> rgb(kW * kH * 3);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      std::uint8_t* p = &rgb[(y * kW + x) * 3];
      p[0] = static_cast<std::uint8_t>(x & 0xFF);
      p[1] = static_cast<std::uint8_t>((x >> 8) | 0x80);
      p[2] = static_cast<std::uint8_t>(y);
    }
  }
  return rgb;
}
int ColumnOf(std::uint32_t pixel) { return static_cast<int>(((pixel >> 16) & 0xFF) | ((pixel >> 8) & 0x03) << 8); }
int RowOf(std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }
bool FromScreen(std::uint32_t pixel) { return (pixel & 0x8000) != 0; }

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{640, 480}, {800, 600}, {1366, 768}, {1920, 1080}, {1000, 1000}, {2560, 1440}};
// Windows below the picture's size: without a window manager the minimum is only a hint.
constexpr Size kSmallSizes[] = {{500, 400}, {639, 479}, {600, 450}, {400, 300}, {320, 240},
                                {700, 200}, {160, 120}};

// Every window pixel inside the picture shows exactly one screen pixel (no blend: crisp);
// every screen row and column shows somewhere, in order; the bars are black.
TEST(ScaledPictureTest, ShowsEveryScreenPixelCrisplyAndBarsBlack) {
  for (const Size& size : kSizes) {
    const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
    ScaledPicture picture;
    picture.Resize(size.width, size.height);
    const WindowRect all = picture.Update(NumberedScreen());
    EXPECT_EQ(all.width, size.width) << where;
    EXPECT_EQ(all.height, size.height) << where;
    const ScreenPlacement& place = picture.Placement();
    std::set<int> columns, rows;
    int bars = 0, wrongBars = 0, blends = 0, disorder = 0;
    for (int y = 0; y < size.height; ++y) {
      int lastColumn = -1;
      for (int x = 0; x < size.width; ++x) {
        const std::uint32_t pixel = picture.Pixels()[y * size.width + x];
        const bool inside = x >= place.x && x < place.x + place.width && y >= place.y &&
                            y < place.y + place.height;
        if (!inside) {
          ++bars;
          wrongBars += pixel != 0;
          continue;
        }
        if (!FromScreen(pixel) || ColumnOf(pixel) >= kW || RowOf(pixel) >= kH) {
          ++blends;
          continue;
        }
        disorder += ColumnOf(pixel) < lastColumn;
        lastColumn = ColumnOf(pixel);
        columns.insert(ColumnOf(pixel));
        rows.insert(RowOf(pixel));
      }
    }
    EXPECT_EQ(wrongBars, 0) << where;
    EXPECT_EQ(blends, 0) << where;
    EXPECT_EQ(disorder, 0) << where;
    EXPECT_EQ(columns.size(), static_cast<std::size_t>(kW)) << where;
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kH)) << where;
    EXPECT_EQ(bars, size.width * size.height - place.width * place.height) << where;
  }
}

// A click means the screen pixel the window shows where it was made; on the bars it means none.
TEST(ScaledPictureTest, APointOfTheWindowIsTheScreenPixelShownThere) {
  for (const Size& size : kSizes) {
    const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
    ScaledPicture picture;
    picture.Resize(size.width, size.height);
    picture.Update(NumberedScreen());
    int wrong = 0, bars = 0;
    for (int y = -1; y <= size.height; ++y) {
      for (int x = -1; x <= size.width; ++x) {
        const auto point = picture.ScreenPointAt(x, y);
        const bool inWindow = x >= 0 && y >= 0 && x < size.width && y < size.height;
        const std::uint32_t pixel = inWindow ? picture.Pixels()[y * size.width + x] : 0;
        if (!inWindow || !FromScreen(pixel)) {
          bars += !point;
          wrong += point.has_value();
        } else {
          wrong += point != std::pair{ColumnOf(pixel), RowOf(pixel)};
        }
      }
    }
    EXPECT_EQ(wrong, 0) << where;
    EXPECT_EQ(bars, (size.width + 2) * (size.height + 2) -
                        picture.Placement().width * picture.Placement().height)
        << where;
  }
}

// After the first picture, only changes are drawn: the same screen again is no frame, one
// changed pixel is a frame of exactly the window pixels that show it.
TEST(ScaledPictureTest, DrawsOnlyWhatChanged) {
  std::vector<Size> sizes(std::begin(kSizes), std::end(kSizes));
  sizes.insert(sizes.end(), std::begin(kSmallSizes), std::end(kSmallSizes));
  for (const Size& size : sizes) {
    const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
    ScaledPicture picture;
    picture.Resize(size.width, size.height);
    std::vector<std::uint8_t> screen(kW * kH * 3, 0);
    EXPECT_FALSE(picture.Update(screen).Empty()) << where;
    EXPECT_TRUE(picture.Update(screen).Empty()) << where;

    struct Change {
      int x, y;
    };
    for (const Change& change : {Change{0, 0}, Change{639, 199}, Change{321, 77}}) {
      std::uint8_t* p = &screen[(change.y * kW + change.x) * 3];
      p[0] = p[1] = p[2] = 255;
      const WindowRect drawn = picture.Update(screen);
      ASSERT_FALSE(drawn.Empty()) << where;
      // Exactly the white window pixels: all inside the rectangle, and all of it white.
      int whiteInside = 0, whiteTotal = 0;
      for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
          if (picture.Pixels()[y * size.width + x] != 0xFFFFFF) continue;
          ++whiteTotal;
          whiteInside += x >= drawn.x && x < drawn.x + drawn.width && y >= drawn.y &&
                         y < drawn.y + drawn.height;
        }
      }
      EXPECT_EQ(whiteTotal, whiteInside) << where;
      EXPECT_EQ(whiteInside, drawn.width * drawn.height) << where;
      p[0] = p[1] = p[2] = 0;
      EXPECT_EQ(picture.Update(screen).width, drawn.width) << where;  // and back to black
    }
  }
}

// The groups of lit window pixels that touch (also corner to corner).
int LitGroups(const ScaledPicture& picture) {
  const int width = picture.Width(), height = picture.Height();
  std::vector<bool> seen(static_cast<std::size_t>(width) * height);
  const auto lit = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && picture.Pixels()[y * width + x] != 0 &&
           !seen[y * width + x];
  };
  int groups = 0;
  for (int start = 0; start < width * height; ++start) {
    if (!lit(start % width, start / width)) continue;
    ++groups;
    std::vector<std::pair<int, int>> open = {{start % width, start / width}};
    seen[start] = true;
    while (!open.empty()) {
      const auto [x, y] = open.back();
      open.pop_back();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (!lit(x + dx, y + dy)) continue;
          seen[(y + dy) * width + x + dx] = true;
          open.emplace_back(x + dx, y + dy);
        }
      }
    }
  }
  return groups;
}

// A window below the picture's size still shows every dot of the grid, each as a dot of its
// own: dots 8 pixels apart, at every offset, in windows down to a quarter of the picture's
// width.
TEST(ScaledPictureTest, ASmallWindowDropsNoDot) {
  constexpr int kSpacing = 8;
  for (const Size& size : kSmallSizes) {
    for (int offset = 0; offset < kSpacing; ++offset) {
      std::vector<std::uint8_t> screen(kW * kH * 3, 0);
      int dots = 0;
      for (int y = offset; y < kH; y += kSpacing) {
        for (int x = offset; x < kW; x += kSpacing) {
          std::uint8_t* p = &screen[(y * kW + x) * 3];
          p[0] = p[1] = p[2] = 255;
          ++dots;
        }
      }
      ScaledPicture picture;
      picture.Resize(size.width, size.height);
      picture.Update(screen);
      EXPECT_EQ(LitGroups(picture), dots)
          << size.width << "x" << size.height << ", offset " << offset;
    }
  }
}

TEST(ScaledPictureTest, ANewSizeDrawsEverythingAgain) {
  ScaledPicture picture;
  const std::vector<std::uint8_t> screen = NumberedScreen();
  picture.Resize(800, 600);
  picture.Update(screen);
  picture.Resize(1024, 700);
  const WindowRect all = picture.Update(screen);
  EXPECT_EQ(all.width, 1024);
  EXPECT_EQ(all.height, 700);
  EXPECT_TRUE(picture.Update(std::vector<std::uint8_t>(10)).Empty());  // not a screen
}

}  // namespace
}  // namespace pellan
