// Showing a frame in the window backend, turning the screen into a picture, and the
// scripted headless loop of key reads and blink waits.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "editor/runtime/font.h"
#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/screen_image.h"
#include "editor/runtime/screen.h"
#include "editor/runtime/sdl/sdl_backend.h"

namespace {

const pellan::Font& BenchFont() {
  static const pellan::Font font = [] {
    std::string error;
    auto loaded = pellan::Font::LoadDefault(error);
    if (!loaded) std::abort();
    return *loaded;
  }();
  return font;
}

void BM_SdlPresent(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The window remembers its size when it closes: not in the user's state folder.
  setenv("XDG_STATE_HOME", (std::filesystem::temp_directory_path() / "pellan-bench-state").c_str(), 1);
  std::string error;
  auto backend = pellan::SdlBackend::Open(std::nullopt, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  pellan::Screen screen(BenchFont());
  screen.LineOrBox(0, 0, 639, 175, 1, pellan::LineStyle::kBox);
  int colour = 1;
  for (auto _ : state) {
    screen.PlotPixel(320, 100, colour);  // a change, so that the frame is shown
    colour = 1 - colour;
    backend->Present(screen);
  }
  state.counters["presents"] = backend->Presents();
}
BENCHMARK(BM_SdlPresent)->Unit(benchmark::kMicrosecond);

void BM_RenderScreenRgb(benchmark::State& state) {
  pellan::Screen screen(BenchFont());
  if (state.range(0) == 0) screen.SetScreenMode(0);
  for (auto _ : state) benchmark::DoNotOptimize(pellan::RenderScreenRgb(screen));
}
BENCHMARK(BM_RenderScreenRgb)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// Per key: the editor's way of reading one, a blink wait while none is there.
void BM_HeadlessScriptedLoop(benchmark::State& state) {
  constexpr int kKeys = 1000;
  pellan::KeyScript script;
  for (int i = 0; i < kKeys; ++i) {
    script.steps.push_back({pellan::ScriptStep::Kind::kKey, std::string(1, 'a' + i % 26), 0, {}});
    if (i % 10 == 0) script.steps.push_back({pellan::ScriptStep::Kind::kWait, {}, 0.3, {}});
  }
  pellan::Screen screen(BenchFont());
  for (auto _ : state) {
    pellan::HeadlessBackend backend(script);
    try {
      while (true) {
        if (backend.KeyAvailable(screen)) {
          benchmark::DoNotOptimize(backend.ReadKey(screen));
        } else {
          backend.WaitTicks(2, screen);
        }
      }
    } catch (const pellan::SessionEnd&) {
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_HeadlessScriptedLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
