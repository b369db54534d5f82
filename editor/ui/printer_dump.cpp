#include "editor/ui/printer_dump.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "editor/runtime/mik.h"
#include "editor/ui/video_info.h"

namespace pellan {
namespace {

constexpr char kPrinterEscape = 27;
constexpr int kScreenHeight = Screen::kHeight;
constexpr int kBandRows = 8;
constexpr int kBands = 25;
constexpr int kDotsPerKeyCheck = 16;  // one 16-bit word of the old block buffer
const std::string kLineEnd = "\r\n";
const std::string kBandIndent(15, ' ');

struct Area {
  int x1, y1, x2, y2;
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
};

// Rounds a size up to whole 8s, taking 8 less when that would leave the screen.
int Widen(int start, int size, int limit) {
  if (size % 8 != 0) size = (size / 8 + 1) * 8;
  if (start + size > limit) size -= 8;
  return size;
}

// Sorted, clipped and widened corners; nothing when no pixel of the screen is left.
bool Normalise(Area& area, int pixelWidth) {
  if (area.x1 > area.x2) std::swap(area.x1, area.x2);
  if (area.y1 > area.y2) std::swap(area.y1, area.y2);
  area.x1 = std::max(area.x1, 0);
  area.y1 = std::max(area.y1, 0);
  area.x2 = std::min(area.x2, pixelWidth - 1);
  area.y2 = std::min(area.y2, kScreenHeight - 1);
  if (area.Width() <= 0 || area.Height() <= 0) return false;
  const int width = Widen(area.x1, area.Width(), pixelWidth);
  const int height = Widen(area.y1, area.Height(), kScreenHeight);
  if (width <= 0 || height <= 0) return false;
  area.x2 = area.x1 + width - 1;
  area.y2 = area.y1 + height - 1;
  return true;
}

std::string GraphicsLineStart(int dots) {
  return std::string{kPrinterEscape, 'L', static_cast<char>(dots % 256), static_cast<char>(dots / 256)};
}

int Bit(const ScreenBlock& block, int row, int column) {
  const int stride = (block.width + 7) / 8;
  const std::uint8_t byte = block.bytes[static_cast<std::size_t>(row * stride + column / 8)];
  return (byte >> (7 - column % 8)) & 1;
}

// The printer byte of one dot column of a band: top row in the most significant bit. The
// printer takes 26 and 10 as control codes, so they become 27 (one more dot) and 8 (one less).
char DotColumn(const ScreenBlock& block, int top, int column) {
  int value = 0;
  for (int p = 0; p < kBandRows; ++p) value |= Bit(block, top + p, column) << (7 - p);
  if (value == 26) value = 27;
  if (value == 10) value = 8;
  return static_cast<char>(value);
}

bool EscPressed(Runtime& runtime) {
  return runtime.KeyAvailable() && runtime.ReadKey() == std::string(1, kPrinterEscape);
}

DumpReport Failed(const TextFile& file) { return {DumpOutcome::kFileError, file.Error()}; }

// The area to dump, or nothing outside the graphics modes or when no pixel of it is on screen.
std::optional<Area> AreaToDump(const Screen& screen, int x1, int y1, int x2, int y2) {
  const VideoState video = VideoInfo(screen);
  Area area{x1, y1, x2, y2};
  if (!IsGraphicsMode(video) || !Normalise(area, video.pixelWidth)) return std::nullopt;
  return area;
}

}  // namespace

DumpReport PrintScreenArea(Runtime& runtime, int x1, int y1, int x2, int y2, TextFile& file) {
  Screen& screen = runtime.GetScreen();
  const std::optional<Area> found = AreaToDump(screen, x1, y1, x2, y2);
  if (!found) return {};
  const Area area = *found;
  const VideoState video = VideoInfo(screen);

  screen.ResetViewport();
  const ScreenBlock block = screen.GetBlock(area.x1, area.y1, area.x2, area.y2);
  // One dot column per bit of a row; every column is printed, also past the last whole word.
  const int dots = video.bitsPerPixel * block.width;

  std::string header{kPrinterEscape, '@', kPrinterEscape, '3', 24};
  header += GraphicsLineStart(dots) + std::string(static_cast<std::size_t>(dots), '\0') + kLineEnd;
  if (!file.WriteBytes(header)) return Failed(file);

  int bands = 0;
  for (int top = 0; top <= block.height - 1; top += kBandRows) {
    std::string line = kBandIndent + GraphicsLineStart(dots);
    for (int column = 0; column < dots; ++column) {
      if (column % kDotsPerKeyCheck == 0 && EscPressed(runtime)) return {DumpOutcome::kStopped, {}};
      line += DotColumn(block, top, column);
    }
    if (!file.WriteBytes(line + kLineEnd)) return Failed(file);
    ++bands;
  }
  const std::string blankBand =
      kBandIndent + GraphicsLineStart(dots) + std::string(static_cast<std::size_t>(dots), '\0') + kLineEnd;
  for (; bands < kBands; ++bands) {
    if (!file.WriteBytes(blankBand)) return Failed(file);
  }
  if (!file.WriteBytes(std::string{kPrinterEscape, '3', 36})) return Failed(file);
  return {DumpOutcome::kWritten, {}};
}

DumpReport PrintScreenArea(Runtime& runtime, int x1, int y1, int x2, int y2,
                           const std::string& device, int openMode) {
  if (UpperCase(device) == "SCRN:" || !AreaToDump(runtime.GetScreen(), x1, y1, x2, y2)) return {};
  TextFile file;
  if (!file.Open(device, openMode == kDumpAppend ? 'A' : 'O')) return Failed(file);
  DumpReport report = PrintScreenArea(runtime, x1, y1, x2, y2, file);
  if (!file.Close() && report.outcome != DumpOutcome::kFileError) return Failed(file);
  return report;
}

}  // namespace pellan
