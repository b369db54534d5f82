// Drawing speed of the screen model: a redraw-sized workload of lines and move-string glyphs.
#include <benchmark/benchmark.h>

#include <string>

#include "editor/runtime/mik.h"
#include "editor/runtime/screen.h"

namespace {

// Times three jobs on the screen model: painting lines and glyphs, copying the drawing area out
// and back, and printing a formatted status line. RedrawWorkload draws the same fixed pattern on
// each call; it is the timed work of the first benchmark, while for the second it only fills the
// screen before the clock starts. Each benchmark makes its own font and screen, and its iterations
// draw over that same screen.
constexpr const char* kDigitEight = "BUBUBULLGDFRRRREUHLLBDBDBDLLGDDFRRRREUUHLL";

void RedrawWorkload(pellan::Screen& screen) {
  screen.SetViewport(1, 1, 638, 174, 0, 1);
  // 600 lines: the grid and component strokes of a full drawing area.
  for (int i = 0; i < 300; ++i) {
    // The remainders scatter the strokes without random numbers. At i = 17, x is 2 + 629 = 631, so
    // the horizontal line runs to 671, past the viewport's right edge at 638.
    const int x = 2 + (i * 37) % 630, y = 2 + (i * 17) % 170;
    screen.LineOrBox(x, y, x + 40, y, 1);
    screen.LineOrBox(x, y, x, y + 20, 1);
  }
  // 100 node-number glyphs at zoom 4.
  screen.DrawMoveString("S9");
  for (int i = 0; i < 100; ++i) {
    screen.PlotPixel(10 + (i % 40) * 15, 20 + (i / 40) * 40, 0);
    screen.DrawMoveString(kDigitEight);
  }
  screen.ResetViewport();
}

void BM_RedrawSizedDrawing(benchmark::State& state) {
  const pellan::Font font;
  pellan::Screen screen(font);
  for (auto _ : state) {
    RedrawWorkload(screen);
    benchmark::DoNotOptimize(screen.Pixel(320, 100));
  }
}
BENCHMARK(BM_RedrawSizedDrawing)->Unit(benchmark::kMicrosecond);

void BM_SaveAndRestoreDrawingArea(benchmark::State& state) {
  const pellan::Font font;
  pellan::Screen screen(font);
  RedrawWorkload(screen);
  for (auto _ : state) {
    const pellan::ScreenBlock block = screen.GetBlock(1, 1, 638, 174);
    screen.PutBlock(1, 1, block);
    benchmark::DoNotOptimize(block.bytes.data());
  }
}
BENCHMARK(BM_SaveAndRestoreDrawingArea)->Unit(benchmark::kMicrosecond);

void BM_StatusLine(benchmark::State& state) {
  std::string error;
  const auto font = pellan::Font::LoadDefault(error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  pellan::Screen screen(*font);
  // Converted once, ahead of the loop, so that only the printing is timed.
  const std::string pattern =
      pellan::Mik("F1_-HELP  Точка (##_,##) Мащаб # \\     \\ Схема: NONAME              Памет ##.##%");
  for (auto _ : state) {
    screen.Locate(24, 2);
    screen.PrintFormatted(pattern, {3.0, 12.0, 2.0, std::string(" [EDIT]"), 23.4});
  }
}
BENCHMARK(BM_StatusLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
