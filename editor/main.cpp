// pellan, for now a small demonstration of the platform layer: a frame, strokes, a
// move-string, a formatted line and a prompt; it echoes keys until Ctrl-Q or the end of the
// key script, and Alt-H runs a short command in the child terminal.
#include <cstdio>
#include <string>

#include "editor/runtime/backend.h"
#include "editor/runtime/font.h"
#include "editor/runtime/headless/png_writer.h"
#include "editor/runtime/keys.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/runtime.h"
#include "editor/runtime/runtime_error.h"
#include "editor/runtime/screen.h"
#include "editor/runtime/sdl/launch.h"

namespace {

using pellan::LineStyle;
using pellan::Mik;

void DrawDemo(pellan::Screen& screen) {
  screen.SetScreenMode(2);
  screen.LineOrBox(0, 0, 639, 175, 1, LineStyle::kBox);
  screen.LineOrBox(0, 179, 639, 196, 1, LineStyle::kBox);
  screen.LineOrBox(40, 40, 200, 120, 1);
  screen.LineOrBox(240, 40, 320, 80, 1, LineStyle::kFilledBox);
  screen.DrawArc(450, 90, 60, 1, 0, 3.14159, 5.0 / 11);
  screen.PlotPixel(100, 150, 1);
  screen.DrawMoveString("R20D10L20U10BR30E5F5G5H5");
  screen.Locate(2, 3);
  screen.PrintFormatted(Mik("Точка (##_,##) Мащаб #"), {3.0, 12.0, 2.0});
  const std::string prompt = Mik("Alt-H - команда, Ctrl-Q - край");
  screen.Locate(24, 41 - static_cast<int>(prompt.size()) / 2);
  screen.PrintText(prompt);
}

void EchoKey(pellan::Screen& screen, const std::string& key) {
  screen.Locate(3, 3);
  screen.PrintFormatted(Mik("Клавиш: ### !"),
                        {static_cast<double>(pellan::KeyCode(key)),
                         std::string(pellan::IsExtendedKey(key) ? "*" : " ")});
}

void RunDemo(pellan::Runtime& runtime) {
  pellan::Screen& screen = runtime.GetScreen();
  DrawDemo(screen);
  while (true) {
    if (!runtime.KeyAvailable()) {
      runtime.Wait(0.1);
      continue;
    }
    const std::string key = runtime.ReadKey();
    if (key == "\x11") return;
    if (key == pellan::ExtendedKey(pellan::scan::kAltH)) {
      runtime.RunCommand("echo hello; sleep 0.2");
      DrawDemo(screen);
    }
    EchoKey(screen, key);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const pellan::LaunchOptions options = pellan::ParseLaunchOptions(argc, argv);
  if (options.help) {
    std::puts(pellan::kUsage);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "pellan: %s\n%s\n", options.error.c_str(), pellan::kUsage);
    return 2;
  }
  std::string error;
  const auto font = pellan::Font::LoadDefault(error);
  if (!font) {
    std::fprintf(stderr, "pellan: %s\n", error.c_str());
    return 2;
  }
  auto backend = pellan::MakeBackend(options, error);
  if (!backend) {
    std::fprintf(stderr, "pellan: %s\n", error.c_str());
    return 2;
  }
  pellan::Screen screen(*font);
  pellan::Runtime runtime(*backend, screen);
  int exitCode = 0;
  try {
    RunDemo(runtime);
  } catch (const pellan::SessionEnd&) {
    // the key script is used up: a normal end
  } catch (const pellan::RuntimeError& fault) {
    std::fprintf(stderr, "pellan: run-time error %d: %s\n", fault.Number(), fault.what());
    exitCode = 1;
  }
  if (!options.screenshotPath.empty() &&
      !pellan::WriteScreenPng(screen, options.screenshotPath, error)) {
    std::fprintf(stderr, "pellan: %s\n", error.c_str());
    exitCode = exitCode == 0 ? 1 : exitCode;
  }
  return exitCode;
}
