#include "editor/shell/title_screen.h"

#include <cmath>
#include <string>

#include "editor/drawing/view.h"
#include "editor/shell/analyser_launch.h"
#include "editor/runtime/mik.h"
#include "editor/schematic/schematic_reader.h"
#include "editor/shell/file_dialogues.h"
#include "editor/shell/installed_files.h"

namespace pellan {
namespace {

constexpr double kStepSeconds = 0.216;
constexpr double kClosingSeconds = 1.0;
constexpr int kFrames = 5;
constexpr int kAxisY = 95;
constexpr int kLeftChartX = 70, kRightChartX = 436, kBarStep = 10;

const char* const kCredit = "Схеми на цифрови филтри и техните предавателни функции";

// A waiting key is read; true when it was Esc. Other keys are thrown away.
bool EscPressed(Runtime& runtime) {
  return runtime.KeyAvailable() && runtime.ReadKey() == std::string(1, '\x1b');
}

std::uint32_t TimeSeed(Runtime& runtime) {
  const std::string time = runtime.TimeOfDay();  // "HH:MM:SS"
  return static_cast<std::uint32_t>(std::stoi(time.substr(0, 2)) + std::stoi(time.substr(3, 2)) +
                                    std::stoi(time.substr(6, 2)));
}

void PrintCentred(Screen& screen, int row, const std::string& text) {
  screen.Locate(row, static_cast<int>(std::lrint(41 - text.size() / 2.0)));
  screen.PrintText(text);
}

// One bar of a chart: its column cleared above and below the axis, then filled from the axis.
void DrawBar(Screen& screen, int x, int value) {
  screen.LineOrBox(x, 60, x + 2, kAxisY - 1, 0, LineStyle::kFilledBox);
  screen.LineOrBox(x, kAxisY + 1, x + 2, 125, 0, LineStyle::kFilledBox);
  screen.LineOrBox(x, kAxisY, x + 2, kAxisY - value, 1, LineStyle::kFilledBox);
}

// False when Esc cut the animation short.
bool AnimateFrames(Editor& editor) {
  for (int i = 1; i <= kFrames; ++i) {
    if (EscPressed(editor.runtime)) return false;
    editor.screen.LineOrBox(25 + 5 * i, 10 + 2 * i, 614 - 5 * i, 189 - 2 * i, 1, LineStyle::kBox);
    editor.runtime.Wait(kStepSeconds);
  }
  return true;
}

// The waves enter both charts from the left and move right one bar per step.
void AnimateCharts(Editor& editor, const TitleWaves& waves) {
  Screen& screen = editor.screen;
  screen.LineOrBox(68, kAxisY, 254, kAxisY, 1);
  screen.LineOrBox(434, kAxisY, 570, kAxisY, 1);
  screen.SetViewport(68, 60, 570, 125);
  for (int s = kWaveSamples - 1; s >= 0; --s) {
    if (EscPressed(editor.runtime)) return;
    for (int j = kWaveSamples - 1 - s; j >= 0; --j) {
      const int sample = kWaveSamples - 1 - s - j;
      DrawBar(screen, kLeftChartX + kBarStep * j, waves.noisy[sample]);
      DrawBar(screen, kRightChartX + kBarStep * j, waves.clean[sample]);
    }
    editor.runtime.Wait(kStepSeconds);
  }
}

}  // namespace

TitleWaves MakeTitleWaves(Runtime& runtime) {
  const double pi = 4 * std::atan(1.0);
  TitleWaves waves{};
  for (int i = 0; i < kWaveSamples; ++i) {
    const double r1 = runtime.Random();
    const double r2 = runtime.Random();
    waves.noisy[i] = static_cast<int>(std::floor(25 * ((r1 - 0.5) / 2 + std::sin(pi * i / 8 + r2 / 3))));
    waves.clean[i] = static_cast<int>(std::floor(25 * std::sin(pi * i / 8)));
  }
  return waves;
}

void ShowTitle(Editor& editor) {
  Runtime& runtime = editor.runtime;
  Screen& screen = editor.screen;
  EditorState& state = editor.state;
  runtime.SeedRandom(TimeSeed(runtime));
  const TitleWaves waves = MakeTitleWaves(runtime);

  screen.SetViewport(25, 10, 614, 189, 0, 0);
  state.titleDrawing = 1;  // no frame, dots or snapshots while the logo is drawn
  state.drawColour = 1;
  screen.Locate(6, 22);
  screen.PrintText("Pellan (tm)");
  PrintCentred(screen, 21, Mik(kCredit));

  editor.reading.fileMode = kFileModeRead;
  editor.reading.lastReadName = LogoFileName(ProgramFolder());
  ReadSchematic(editor);
  SetView(editor);

  if (AnimateFrames(editor)) AnimateCharts(editor, waves);

  state.titleDrawing = 0;
  state.drawColour = 1;
  editor.reading.lastReadName.clear();
  editor.document.currentName.clear();
  // The editor starts as a fresh one: an empty schematic, no node numbers in use. The whole
  // grid is emptied, not only the logo's cells (rows 5-7, columns 6-8), so that a bigger
  // logo leaves nothing behind in the user's new schematic.
  editor.grid.Clear();
  editor.document.isEmpty = 1;
  editor.nodes = NodeTable{};
  runtime.Wait(kClosingSeconds);
  screen.ResetViewport();
}

}  // namespace pellan
