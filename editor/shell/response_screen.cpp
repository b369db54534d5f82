/*
 * Shows the frequency response of the current schematic as computed by the separate analyser
 * program. ShowResponse makes sure that the file on disk is current, runs the analyser, turns its
 * JSON output into a NumericResponse and passes that to DrawResponse, which puts the magnitude
 * curve on the left and the pole-zero diagram on the right. The scale is chosen once and serves
 * both the labels and the curve, so the two agree. A failure on the way ends in a message on the
 * message row, before anything is drawn.
 */
#include "editor/shell/response_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <optional>
#include <sys/wait.h>

#include "editor/drawing/redraw.h"
#include "editor/drawing/view.h"
#include "editor/runtime/mik.h"
#include "editor/shell/analyse_current_file.h"
#include "editor/shell/analyser_launch.h"
#include "editor/shell/check_and_save.h"
#include "editor/shell/command_key.h"
#include "editor/shell/file_choice.h"
#include "editor/ui/prompts.h"

namespace pellan {
namespace {

// How long ShowResponse sleeps between two looks at the keyboard while the diagrams are shown.
constexpr double kKeyPollSeconds = 0.1;
constexpr int kTextHeight = 8, kTextWidth = 8;
// The screen's pixels are 11/5 as tall as wide: a circle is that much wider in pixels.
constexpr double kPixelAspect = 11.0 / 5.0;
// The pole-zero diagram: its centre and half its width in pixels.
constexpr int kRootsCentreX = 520, kRootsCentreY = 99, kRootsHalfWidth = 112;
// 112 / 2.2 is 50.9, cut to 50, so the box reaches from pixel row 49 to 149.
constexpr int kRootsHalfHeight = static_cast<int>(kRootsHalfWidth / kPixelAspect);

// The text column whose cells centre `length` characters on pixel column x.
int CentredColumn(int x, int length) { return (x - length * kTextWidth / 2) / kTextWidth + 1; }
// The text row through pixel row y.
int RowThrough(int y) { return y / kTextHeight + 1; }

// Rounds to the given number of decimals and keeps trailing zeros: 1.2 with 2 decimals gives
// "1.20".
std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The text must already be in MIK. The column is clamped because a computed one can fall off the
// screen; the row is passed on as given.
void Print(Screen& screen, int row, int column, const std::string& mik) {
  screen.Locate(row, std::clamp(column, 1, Screen::kTextColumns));
  screen.PrintText(mik);
}

void DrawMagnitude(Screen& screen, const NumericResponse& response) {
  using S = MagnitudeScale;
  const MagnitudeScale scale = ChooseMagnitudeScale(response);
  Print(screen, 2, 9, Mik("Амплитудна характеристика, dB"));
  screen.LineOrBox(S::kLeft, S::kTop, S::kRight, S::kBottom, 1, LineStyle::kBox);
  for (int i = 0; i <= S::kSteps; ++i) {
    // Multiplies before dividing, so the last tick falls exactly on kBottom whatever the integer
    // division cuts off in between.
    const int y = S::kTop + (S::kBottom - S::kTop) * i / S::kSteps;
    screen.LineOrBox(S::kLeft - 4, y, S::kLeft - 1, y, 1);
    const std::string label = Number(scale.topDb - i * scale.stepDb, 0);
    // Subtracting the label's length aligns the numbers on the right, beside the axis.
    Print(screen, RowThrough(y), S::kLeft / kTextWidth - static_cast<int>(label.size()), label);
  }
  // The frequency in fractions of half the sampling rate.
  const char* fractions[] = {"0", "0.25", "0.5", "0.75", "1"};
  for (int i = 0; i <= 4; ++i) {
    const int x = S::kLeft + (S::kRight - S::kLeft) * i / 4;
    screen.LineOrBox(x, S::kBottom + 1, x, S::kBottom + 3, 1);
    const std::string label = fractions[i];
    Print(screen, RowThrough(S::kBottom) + 1, CentredColumn(x, static_cast<int>(label.size())), label);
  }
  Print(screen, RowThrough(S::kBottom) + 1, S::kRight / kTextWidth + 3, Mik("х fs/2"));
  const std::vector<PlotPoint> curve = MagnitudeCurve(response, scale);
  // Starts at 1 because each line joins a point to the one before it.
  for (std::size_t i = 1; i < curve.size(); ++i) {
    screen.LineOrBox(curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, 1);
  }
}

void DrawRoots(Screen& screen, const NumericResponse& response) {
  // Roots up to about 1.09 from the centre leave the reach at 1.2. A root at distance 2 raises it
  // to 2.2, so it still lies inside the box and the unit circle shrinks accordingly.
  double reach = 1.2;  // the unit circle with a margin, or the farthest root with one
  for (const auto* roots : {&response.zeros, &response.poles}) {
    for (const std::complex<double>& root : *roots) reach = std::max(reach, 1.1 * std::abs(root));
  }
  const double pixelsPerUnit = kRootsHalfWidth / reach;
  // With a reach of 1.2 a unit is 93.3 pixels wide, so the real value 1 falls on pixel column 613.
  // The imaginary value 1 falls on pixel row 57: it is divided by the aspect, and subtracted
  // because rows grow downwards.
  const auto x = [&](double re) { return static_cast<int>(std::lround(kRootsCentreX + re * pixelsPerUnit)); };
  const auto y = [&](double im) {
    return static_cast<int>(std::lround(kRootsCentreY - im * pixelsPerUnit / kPixelAspect));
  };
  const int left = kRootsCentreX - kRootsHalfWidth, right = kRootsCentreX + kRootsHalfWidth;
  const int top = kRootsCentreY - kRootsHalfHeight, bottom = kRootsCentreY + kRootsHalfHeight;
  // 21 is the caption's length in characters, as it appears on the screen.
  Print(screen, 2, CentredColumn(kRootsCentreX, 21), Mik("Нули (o) и полюси (x)"));
  screen.LineOrBox(left, top, right, bottom, 1, LineStyle::kBox);
  screen.LineOrBox(left, kRootsCentreY, right, kRootsCentreY, 1);
  screen.LineOrBox(kRootsCentreX, top, kRootsCentreX, bottom, 1);
  // The unit circle: its radius is one unit in horizontal pixels, and the aspect flattens it in
  // pixels so that it looks round.
  screen.DrawArc(kRootsCentreX, kRootsCentreY, pixelsPerUnit, 1, 0, 2 * std::numbers::pi,
                 1 / kPixelAspect);
  // A multiple root has its count above and right of its mark.
  const auto count = [&screen](int px, int py, int times) {
    // The mark's own text column is px / kTextWidth + 1, so + 2 is the one to its right. Simple
    // roots get no number.
    if (times > 1) Print(screen, RowThrough(py) - 1, px / kTextWidth + 2, std::to_string(times));
  };
  for (std::size_t i = 0; i < response.zeros.size(); ++i) {
    const int px = x(response.zeros[i].real()), py = y(response.zeros[i].imag());
    // The aspect 0.5 makes the ring 4 pixels wide and 2 high to each side, the same extent as the
    // cross of a pole.
    screen.DrawArc(px, py, 4, 1, 0, 2 * std::numbers::pi, 0.5);
    count(px, py, response.zeroCounts[i]);
  }
  for (std::size_t i = 0; i < response.poles.size(); ++i) {
    const int px = x(response.poles[i].real()), py = y(response.poles[i].imag());
    screen.LineOrBox(px - 4, py - 2, px + 4, py + 2, 1);
    screen.LineOrBox(px - 4, py + 2, px + 4, py - 2, 1);
    count(px, py, response.poleCounts[i]);
  }
  const std::string range = Number(reach, 2);
  Print(screen, RowThrough(bottom) + 2, CentredColumn(kRootsCentreX, 16 + 2 * static_cast<int>(range.size())),
        "Re, Im: -" + range + " ... " + range);
}

// Runs the command and gives back its standard output; `status` is its exit status, or -1
// when it could not be started or did not end normally.
std::string OutputOf(const std::string& commandLine, int& status) {
  std::string output;
  status = -1;
  // The shell interprets the command line, so callers must have quoted the file names in it. Error
  // output is discarded, or it would be written over the editor's screen.
  std::FILE* pipe = popen((commandLine + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  // Reads to the end before pclose; closing earlier could stop an analyser that still has output
  // to write.
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  const int ended = pclose(pipe);
  // A process ended by a signal has no exit status, so the -1 set above stays.
  if (ended != -1 && WIFEXITED(ended)) status = WEXITSTATUS(ended);
  return output;
}

// Joins the names with ", " and turns them from UTF-8 into MIK for the message row; no names give
// an empty string.
std::string NamesOf(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + Mik(name);
  return list;
}

// Shown until a key, as the other messages of the message row are.
void Tell(Editor& editor, const std::string& message) {
  ShowPrompt(editor, message);
  GetKey(editor);
  BlankMessageRow(editor);
}

}  // namespace

// Samples the response at the same pixel columns as MagnitudeCurve, from 0 at kLeft to pi at
// kRight, so the highest finite point fits on the scale. The top is rounded up to a multiple of
// 10: a peak of 3.2 dB gives 10.
MagnitudeScale ChooseMagnitudeScale(const NumericResponse& response) {
  using S = MagnitudeScale;
  double highest = -INFINITY, lowest = INFINITY;
  for (int x = S::kLeft; x <= S::kRight; ++x) {
    const double db = MagnitudeDb(response.b, response.a,
                                  std::numbers::pi * (x - S::kLeft) / (S::kRight - S::kLeft));
    // A zero on the unit circle gives minus infinity, which would otherwise stretch the scale
    // without limit.
    if (!std::isfinite(db)) continue;
    highest = std::max(highest, db);
    lowest = std::min(lowest, db);
  }
  MagnitudeScale scale;
  if (!std::isfinite(highest)) return scale;  // no finite value at all: 0 dB down to -40
  scale.topDb = 10 * std::ceil(highest / 10);
  // The default steps cover 40 dB. From a top of 10 a lowest value of -25 fits, while -45 needs 55
  // dB and gets steps of 20. What lies deeper still is held at the bottom line by MagnitudeCurve.
  if (scale.topDb - lowest > S::kSteps * scale.stepDb) scale.stepDb = 20;
  return scale;
}

// Gives one point for each pixel column, so neighbouring points can be joined without gaps.
std::vector<PlotPoint> MagnitudeCurve(const NumericResponse& response, const MagnitudeScale& scale) {
  using S = MagnitudeScale;
  std::vector<PlotPoint> curve;
  const double rowsPerDb = (S::kBottom - S::kTop) / (scale.topDb - scale.BottomDb());
  for (int x = S::kLeft; x <= S::kRight; ++x) {
    const double db = MagnitudeDb(response.b, response.a,
                                  std::numbers::pi * (x - S::kLeft) / (S::kRight - S::kLeft));
    // NaN (0/0) and -infinity go to the bottom line, +infinity to the top one.
    const double row = std::isnan(db) ? S::kBottom : S::kTop + (scale.topDb - db) * rowsPerDb;
    // Clamps before rounding, since an infinite value has no integer to round to.
    curve.push_back({x, static_cast<int>(std::lround(std::clamp<double>(row, S::kTop, S::kBottom)))});
  }
  return curve;
}

void DrawResponse(Screen& screen, const NumericResponse& response) {
  // Both diagrams use absolute pixel positions, so the viewport must cover the whole screen.
  screen.SetViewport(0, 0, Screen::kWidth - 1, Screen::kHeight - 1, 0);
  screen.LineOrBox(0, 0, Screen::kWidth - 1, 196, 1, LineStyle::kBox);
  DrawMagnitude(screen, response);
  DrawRoots(screen, response);
}

// The analyser is put in unquoted because it is a command line, not a file name. The file names
// are turned from MIK into UTF-8 and quoted for the shell.
std::string NumericAnalysisCommandLine(const std::string& analyser, const std::string& fileName,
                                       const std::string& valuesFile) {
  std::string line = analyser + " --format json --numeric";
  if (!valuesFile.empty()) line += " --values " + ShellQuote(MikToUtf8(valuesFile));
  return line + " " + ShellQuote(MikToUtf8(fileName));
}

// An empty result means that there is no such file, and the --values option is then left out. The
// error argument makes a failed lookup count as no file instead of throwing.
std::string ValuesFileFor(const std::string& fileName) {
  const std::string values = BaseName(fileName) + ".values";
  std::error_code error;
  return std::filesystem::is_regular_file(MikToUtf8(values), error) ? values : std::string();
}

void ShowResponse(Editor& editor) {
  const std::string fileName = CurrentFileName(editor);
  if (fileName.empty()) {
    Tell(editor, Mik("Схемата няма име. Запишете я с F4"));
    return;
  }
  // The analyser reads the schematic from disk, so changes still in memory have to be saved first
  // or the curves would belong to an older state.
  if (!OfferToSaveFirst(editor, fileName)) return;
  RemoveCursorCross(editor);
  ShowPrompt(editor, Mik("Анализ. Моля, почакайте..."));
  const std::string valuesFile = ValuesFileFor(fileName);
  int status = 0;
  const std::optional<NumericResponse> response = ReadNumericResponse(OutputOf(
      NumericAnalysisCommandLine(AnalyserCommandLine(ProgramFolder()), fileName, valuesFile), status));
  // Whether the output could be read decides here, not the exit status, which merely goes into the
  // message.
  if (!response) {
    Tell(editor, Mik("Анализът завърши с код ") + std::to_string(status) + " - " + fileName);
    return;
  }
  if (!response->unvalued.empty()) {
    // Names the values file in use, or the one the user has to create for the unvalued names to
    // get their numbers.
    const std::string values = valuesFile.empty() ? BaseName(fileName) + ".values" : valuesFile;
    Tell(editor, Mik("Без стойност: ") + NamesOf(response->unvalued) + Mik(" - виж файла ") + values);
    return;
  }
  if (!response->problem.empty()) {
    Tell(editor, Mik("Няма числена характеристика: ") + Mik(response->problem));
    return;
  }
  DrawResponse(editor.screen, *response);
  while (!editor.runtime.KeyAvailable()) editor.runtime.Wait(kKeyPollSeconds);
  // Takes the key that ended the wait, so the editor does not carry it out as a command.
  editor.runtime.ReadKey();
  // The diagrams have replaced the editor's picture, so the frame and then the view are drawn
  // again.
  DrawFrame(editor);
  SetView(editor);
}

}  // namespace pellan
