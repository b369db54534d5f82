#pragma once
// Alt-R: the magnitude response in dB over frequency and the pole-zero diagram of the current
// schematic, over the whole screen as the help screen is, until any key. The numbers are the
// analyser's (korvel --format json --numeric, with NAME.values beside the schematic when there
// is one); a schematic with symbols still without a value gets their names on the message row.
#include <string>
#include <vector>

#include "editor/runtime/drawing_target.h"
#include "editor/shell/numeric_response.h"
#include "editor/state/editor.h"

namespace pellan {

// The magnitude plot's frame on the screen, and its dB scale: the top line is a multiple of
// 10 dB at or above the largest value, the bottom four steps of 10 or 20 dB below it.
struct MagnitudeScale {
  static constexpr int kLeft = 64, kRight = 384, kTop = 19, kBottom = 179;
  static constexpr int kSteps = 4;
  double topDb = 0, stepDb = 10;
  double BottomDb() const { return topDb - kSteps * stepDb; }
};

struct PlotPoint {
  int x, y;
};

MagnitudeScale ChooseMagnitudeScale(const NumericResponse& response);

// One point per pixel column from kLeft (frequency 0) to kRight (half the sampling rate):
// the row of the magnitude there, kept inside the frame (a zero of the response sits on the
// bottom line).
std::vector<PlotPoint> MagnitudeCurve(const NumericResponse& response, const MagnitudeScale& scale);

// Both plots with their scales on `target`, which is cleared first.
void DrawResponse(Screen& screen, const NumericResponse& response);

// The analyser's command line for the numbers of `fileName` (MIK), with `valuesFile` when
// that is not empty.
std::string NumericAnalysisCommandLine(const std::string& analyser, const std::string& fileName,
                                       const std::string& valuesFile);

// The values beside a schematic: NAME.values in its folder, "" when there is no such file.
std::string ValuesFileFor(const std::string& fileName);

void ShowResponse(Editor& editor);

}  // namespace pellan
