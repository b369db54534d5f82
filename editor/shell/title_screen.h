#pragma once
// The animated title with the logo read from LOGO.PSC, shown when no file is named at start.
#include <array>

#include "editor/runtime/runtime.h"
#include "editor/state/editor.h"

namespace pellan {

inline constexpr int kWaveSamples = 19;

// The bar heights of the two charts: a sine wave with noise and the clean one.
struct TitleWaves {
  std::array<int, kWaveSamples> noisy;
  std::array<int, kWaveSamples> clean;
};
// Draws the noise from the runtime's generator, two numbers per sample.
TitleWaves MakeTitleWaves(Runtime& runtime);

// Runs once at start-up on the clear graphics screen; Esc cuts it short. Leaves the grid
// empty, as a freshly started editor has it.
void ShowTitle(Editor& editor);

}  // namespace pellan
