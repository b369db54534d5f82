#include "analyser/output/plot_writer.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "analyser/output/file_replacement.h"
#include "analyser/output/frequency_response.h"
#include "analyser/output/png_file.h"

namespace korvel {
namespace {

constexpr int kPoints = 1024;
constexpr double kDeepestDb = 120.0;  // how far below the peak the magnitude axis reaches
// On a log axis from 0 the first decades would say nothing: it starts this far below the top.
constexpr double kLogDecades = 3.0;

// Colour map 0: the page's inks, then one colour for each curve.
constexpr PLINT kInk = 1;     // axes and text
constexpr PLINT kGrid = 2;    // the grid, light
constexpr PLINT kCircle = 3;  // the unit circle
constexpr PLINT kFirstCurve = 4;
constexpr std::array<std::array<int, 3>, 6> kCurveColours = {
    {{0, 80, 200}, {200, 30, 30}, {0, 140, 60}, {230, 130, 0}, {130, 50, 170}, {0, 160, 170}}};

PLINT CurveColour(std::size_t curve) {
  return kFirstCurve + static_cast<PLINT>(curve % kCurveColours.size());
}

// Without the driver PLplot would ask on the terminal for another device.
bool DriverInstalled(const std::string& driver) {
  std::array<const char*, 128> menuTable{};
  std::array<const char*, 128> nameTable{};
  const char** menus = menuTable.data();
  const char** names = nameTable.data();
  // Goes in as the room in both tables and comes back as the number of devices found.
  int count = static_cast<int>(nameTable.size());
  plgFileDevs(&menus, &names, &count);
  for (int i = 0; i < count; ++i) {
    if (names[i] != nullptr && driver == names[i]) return true;
  }
  return false;
}

// PLplot's writes land here, so that the file is written the safe way once the page is whole.
FILE* MemoryFile(std::string& bytes) {
  cookie_io_functions_t functions{};
  functions.write = [](void* cookie, const char* data, std::size_t size) -> ssize_t {
    static_cast<std::string*>(cookie)->append(data, size);
    return static_cast<ssize_t>(size);
  };
  return fopencookie(&bytes, "w", functions);
}

// "#" starts PLplot's text escapes.
std::string PlotText(const std::string& text) {
  // Doubling prints the character itself: "a#1" becomes "a##1".
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '#') out += '#';
  }
  return out;
}

// The range of the curves' finite values from lowest up, at least one unit wide, with a margin.
ValueRange RangeOf(const std::vector<std::vector<double>>& curves, double lowest) {
  ValueRange range{INFINITY, -INFINITY};
  for (const auto& values : curves) {
    for (const double v : values) {
      if (std::isfinite(v)) range = {std::min(range.low, v), std::max(range.high, v)};
    }
  }
  if (!std::isfinite(range.low)) range = {0.0, 0.0};
  range.low = std::max(range.low, lowest);
  if (range.high - range.low < 1.0) {
    const double middle = (range.high + range.low) / 2;
    range = {middle - 0.5, middle + 0.5};
  }
  const double margin = (range.high - range.low) * 0.05;
  return {range.low - margin, range.high + margin};
}

// Every tick label as a plain number, never with a "(x10^4)" beside the axis.
void PlainTickLabel(PLINT, PLFLT value, char* label, PLINT length, PLPointer) {
  std::snprintf(label, static_cast<std::size_t>(length), "%s", AxisNumber(value).c_str());
}

// The same for a log frequency axis, of which PLplot hands the exponent.
void LogFrequencyTickLabel(PLINT axis, PLFLT value, char* label, PLINT length, PLPointer) {
  PlainTickLabel(axis, axis == PL_X_AXIS ? std::pow(10.0, value) : value, label, length, nullptr);
}

// The characters of the longest tick label of a linear axis over range, its ticks spaced
// 1, 2 or 5 times a power of ten apart as PLplot spaces them (near enough for a margin).
std::size_t LongestTickLabel(ValueRange range) {
  const double span = range.high - range.low;
  double step = std::pow(10.0, std::floor(std::log10(span)));  // 1 to 10 steps in the span
  if (span / step < 2.0) {
    step /= 5.0;
  } else if (span / step < 5.0) {
    step /= 2.0;
  }
  std::size_t longest = 1;
  for (double tick = std::ceil(range.low / step) * step; tick <= range.high; tick += step) {
    longest = std::max(longest, AxisNumber(tick).size());
  }
  return longest;
}

// A panel's window with a light grid under black axes, and its labels; the label of the
// vertical axis is set off by as much as its widest numbers need.
void Axes(ValueRange x, ValueRange y, bool square, bool logX, const std::string& xLabel,
          const char* yLabel, const std::string& title) {
  plcol0(kInk);
  plenv(x.low, x.high, y.low, y.high, square ? 1 : 0, -2);  // the window alone
  plcol0(kGrid);
  plbox(logX ? "gl" : "g", 0.0, 0, "g", 0.0, 0);
  plcol0(kInk);
  plslabelfunc(logX ? LogFrequencyTickLabel : PlainTickLabel, nullptr);
  plbox(logX ? "bcnstlo" : "bcnsto", 0.0, 0, "bcnstvo", 0.0, 0);
  pllab(xLabel.c_str(), "", title.c_str());
  // In character heights from the axis; PLplot's own place is 5, its margin holds about 8.
  const double offset = std::clamp(2.0 + 0.75 * static_cast<double>(LongestTickLabel(y)), 5.0, 8.0);
  plmtex("l", offset, 0.5, 0.5, yLabel);
}

// One line for each run of values between the left-out ones.
void Curve(const std::vector<double>& x, const std::vector<double>& y, PLINT colour) {
  plcol0(colour);
  plwidth(2.0);
  for (std::size_t start = 0; start < y.size();) {
    std::size_t end = start;
    while (end < y.size() && !std::isnan(y[end])) ++end;
    if (end > start) plline(static_cast<PLINT>(end - start), &x[start], &y[start]);
    start = end + 1;
  }
  plwidth(1.0);
}

// The corner of the window that the fewest curve points fall into.
PLINT EmptiestCorner(const std::vector<double>& x, const std::vector<std::vector<double>>& curves,
                     ValueRange window) {
  const PLINT corners[] = {PL_POSITION_TOP | PL_POSITION_RIGHT, PL_POSITION_TOP | PL_POSITION_LEFT,
                           PL_POSITION_BOTTOM | PL_POSITION_RIGHT,
                           PL_POSITION_BOTTOM | PL_POSITION_LEFT};
  int counts[4] = {};
  const double span = window.high - window.low;
  for (const auto& values : curves) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (std::isnan(values[i])) continue;
      const double across = (x[i] - x.front()) / (x.back() - x.front());
      const double up = (std::clamp(values[i], window.low, window.high) - window.low) / span;
      // The corner boxes: the outer 45 % across, the outer 30 % up or down.
      if ((across > 0.45 && across < 0.55) || (up >= 0.3 && up <= 0.7)) continue;
      ++counts[(up > 0.7 ? 0 : 2) + (across > 0.5 ? 0 : 1)];
    }
  }
  return corners[std::min_element(std::begin(counts), std::end(counts)) - std::begin(counts)];
}

// Returns the window's range of values.
ValueRange Panel(const std::vector<double>& x, std::vector<std::vector<double>> curves,
                 std::optional<ValueRange> fixed, bool logX, const std::string& xLabel,
                 const char* yLabel, const std::string& title, double lowest) {
  const ValueRange range = fixed ? *fixed : RangeOf(curves, lowest);
  Axes({x.front(), x.back()}, range, false, logX, xLabel, yLabel, title);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    // What lies beyond the window (a zero's -inf dB too) runs along its edge; NaN stays out.
    for (double& v : curves[i]) v = std::isnan(v) ? v : std::clamp(v, range.low, range.high);
    Curve(x, curves[i], CurveColour(i));
  }
  return range;
}

void MarkRoots(const std::vector<Root>& roots, PLINT symbol, PLINT colour, double extent) {
  plcol0(colour);
  for (const Root& root : roots) {
    PLFLT re = root.value.real();
    PLFLT im = root.value.imag();
    if (!std::isfinite(re) || !std::isfinite(im)) continue;
    plssym(0.0, 1.6);
    plpoin(1, &re, &im, symbol);
    // A multiple root is one mark with its count beside it, moved by a twentieth of the extent so
    // that the distance looks the same at any scale.
    if (root.multiplicity > 1) {
      const std::string count = std::to_string(root.multiplicity);
      plschr(0.0, 0.8);
      plptex(re + extent * 0.05, im + extent * 0.05, 1.0, 0.0, 0.0, count.c_str());
      plschr(0.0, 1.0);
    }
  }
}

void PoleZeroPanel(const std::vector<PlotCurve>& curves) {
  // The unit circle and the origin always in view, and every finite root.
  double extent = 1.1;
  for (const PlotCurve& curve : curves) {
    for (const auto* roots : {&curve.numeric.zeros, &curve.numeric.poles}) {
      for (const Root& root : *roots) {
        const double size = std::max(std::abs(root.value.real()), std::abs(root.value.imag()));
        if (std::isfinite(size)) extent = std::max(extent, size * 1.1);
      }
    }
  }
  Axes({-extent, extent}, {-extent, extent}, true, false, "Re z", "Im z",
       "Poles (x) and zeros (o)");
  std::vector<double> x;
  std::vector<double> y;
  for (int i = 0; i <= 360; ++i) {
    x.push_back(std::cos(i * std::numbers::pi / 180));
    y.push_back(std::sin(i * std::numbers::pi / 180));
  }
  plcol0(kCircle);
  plline(static_cast<PLINT>(x.size()), x.data(), y.data());
  for (std::size_t i = 0; i < curves.size(); ++i) {
    MarkRoots(curves[i].numeric.zeros, 4, CurveColour(i), extent);
    MarkRoots(curves[i].numeric.poles, 5, CurveColour(i), extent);
  }
}

// The curves' names in their colours, in the given corner of the magnitude panel; returns its
// box as a fraction of the panel's axes, from the left and from the bottom.
std::array<double, 4> Legend(const std::vector<std::string>& texts, PLINT corner) {
  const auto count = static_cast<PLINT>(texts.size());
  std::vector<PLINT> kinds(texts.size(), PL_LEGEND_LINE);
  std::vector<PLINT> colours;
  std::vector<PLINT> styles(texts.size(), 1);
  std::vector<PLFLT> widths(texts.size(), 2.0);
  std::vector<const char*> textPointers;
  for (std::size_t i = 0; i < texts.size(); ++i) colours.push_back(CurveColour(i));
  for (const std::string& text : texts) textPointers.push_back(text.c_str());
  PLFLT width = 0.0;
  PLFLT height = 0.0;
  plcol0(kInk);
  pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           corner | PL_POSITION_INSIDE, 0.02, 0.02, 0.08, 0, kInk, 1, 0, 0, count, kinds.data(),
           1.0, 0.8, 2.0, 0.0, colours.data(), textPointers.data(), nullptr, nullptr, nullptr,
           nullptr, colours.data(), styles.data(), widths.data(), nullptr, nullptr, nullptr,
           nullptr);
  constexpr double kOffset = 0.02;  // as given above
  const double left = (corner & PL_POSITION_RIGHT) ? 1 - kOffset - width : kOffset;
  const double bottom = (corner & PL_POSITION_TOP) ? 1 - kOffset - height : kOffset;
  return {left, left + width, bottom, bottom + height};
}

// The current panel's axes in the page of width x height pixels.
PlotFrame ViewportFrame(int width, int height, ValueRange x, ValueRange y) {
  PLFLT left = 0.0;
  PLFLT right = 0.0;
  PLFLT bottom = 0.0;
  PLFLT top = 0.0;
  plgvpd(&left, &right, &bottom, &top);  // fractions of the page, from its bottom left
  return {left * width, right * width, (1 - top) * height, (1 - bottom) * height, x, y, {}};
}

// Each curve's -3 dB frequency in the axis' unit, NaN where it has none.
std::vector<double> HalfPowerFrequencies(const std::vector<PlotCurve>& curves, double scale) {
  std::vector<double> frequencies;
  for (const PlotCurve& curve : curves) {
    frequencies.push_back(HalfPowerFrequency(curve.numeric.b, curve.numeric.a).value_or(NAN) *
                          scale);
  }
  return frequencies;
}

// A dashed line in the curve's colour at each -3 dB frequency within the window.
void MarkHalfPower(const std::vector<double>& frequencies, bool logAxis, ValueRange x,
                   ValueRange y) {
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    const double at = logAxis ? std::log10(frequencies[i]) : frequencies[i];
    if (!(at >= x.low && at <= x.high)) continue;
    PLFLT xs[] = {at, at};
    PLFLT ys[] = {y.low, y.high};
    plcol0(CurveColour(i));
    pllsty(2);
    plwidth(1.5);
    plline(2, xs, ys);
    plwidth(1.0);
    pllsty(1);
  }
}

// Frequencies from the lowest to the highest of the axis, evenly spaced on it.
std::vector<double> AxisFrequencies(ValueRange range, bool logAxis) {
  std::vector<double> frequencies;
  for (int i = 0; i < kPoints; ++i) {
    const double t = static_cast<double>(i) / (kPoints - 1);
    frequencies.push_back(logAxis ? range.low * std::pow(range.high / range.low, t)
                                  : range.low + (range.high - range.low) * t);
  }
  return frequencies;
}

}  // namespace

bool PlotDriverInstalled(const std::string& driver) { return DriverInstalled(driver); }

std::string WritePlot(const PlotRequest& request, const std::vector<PlotCurve>& curves,
                      PlotFrame* frame) {
  const char* driver = PlotDriverFor(request.file);
  if (driver == nullptr) return "the plot file must end in .png, .svg or .pdf";
  if (curves.empty()) return "no netlist to plot";
  for (const PlotCurve& curve : curves) {
    if (!curve.numeric.problem.empty()) return "no plot: " + curve.numeric.problem;
  }
  if (!DriverInstalled(driver)) {
    return "PLplot's " + std::string(driver) + " driver is missing (Debian: plplot-driver-cairo)";
  }
  const double scale = NyquistFrequency(request.unit, request.sampleRate) / std::numbers::pi;
  const bool logAxis = request.logFrequency;
  ValueRange range = request.frequencyRange.value_or(ValueRange{0.0, std::numbers::pi * scale});
  if (logAxis && range.low <= 0.0) range.low = range.high * std::pow(10.0, -kLogDecades);
  std::vector<double> omegas;
  std::vector<double> x;  // the axis' values: the frequencies, or their log10
  for (const double f : AxisFrequencies(range, logAxis)) {
    omegas.push_back(f / scale);
    x.push_back(logAxis ? std::log10(f) : f);
  }
  std::vector<std::vector<double>> magnitudes;
  std::vector<std::vector<double>> phases;
  std::vector<std::vector<double>> delays;
  double peak = -INFINITY;
  for (const PlotCurve& curve : curves) {
    SampledResponse response = SampleResponseAt(curve.numeric.b, curve.numeric.a, omegas);
    for (const double m : response.magnitudeDb) {
      if (std::isfinite(m)) peak = std::max(peak, m);
    }
    magnitudes.push_back(std::move(response.magnitudeDb));
    phases.push_back(std::move(response.phaseDegrees));
    delays.push_back(std::move(response.groupDelay));
  }

  const int width = request.width;
  const int height = request.height;
  const bool png = std::string(driver) == "memcairo";
  std::vector<unsigned char> pixels;
  std::string page;  // an SVG's or PDF's bytes
  plsdev(driver);
  if (png) {
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
    plsmema(width, height, pixels.data());
  } else {
    std::FILE* file = MemoryFile(page);
    if (file == nullptr) return "cannot write " + request.file + ": " + std::strerror(errno);
    plsfile(file);  // closed by plend()
    plspage(0.0, 0.0, width, height, 0, 0);
  }
  plscolbg(255, 255, 255);
  plscol0(kInk, 0, 0, 0);
  plscol0(kGrid, 215, 215, 215);
  plscol0(kCircle, 150, 150, 150);
  for (std::size_t i = 0; i < kCurveColours.size(); ++i) {
    const auto& [r, g, b] = kCurveColours[i];
    plscol0(CurveColour(i), r, g, b);
  }
  plssub(2, 2);
  plinit();
  const std::string unitName = FrequencyUnitName(request.unit);
  const std::string xLabel = "Frequency (" + unitName + ")";
  // The names, each with its -3 dB frequency: in the title for one curve, else in a legend.
  const std::vector<double> halfPower = HalfPowerFrequencies(curves, scale);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    names.push_back(PlotText(curves[i].name));
    if (!std::isnan(halfPower[i])) {
      names.back() += "  (-3 dB: " + AxisNumber(halfPower[i]) + " " + unitName + ")";
    }
  }
  const std::string title = "Magnitude" + (curves.size() == 1 ? "  " + names.front() : "");
  const ValueRange db = Panel(x, magnitudes, request.dbRange, logAxis, xLabel, "dB", title,
                              std::isfinite(peak) ? peak - kDeepestDb : -kDeepestDb);
  PlotFrame magnitudeFrame = ViewportFrame(width, height, {x.front(), x.back()}, db);
  MarkHalfPower(halfPower, logAxis, magnitudeFrame.x, db);
  if (curves.size() > 1) {
    const auto [left, right, bottom, top] = Legend(names, EmptiestCorner(x, magnitudes, db));
    const PlotFrame& f = magnitudeFrame;
    const auto across = [&](double t) { return f.left + t * (f.right - f.left); };
    const auto down = [&](double t) { return f.bottom - t * (f.bottom - f.top); };
    magnitudeFrame.legend = {across(left), across(right), down(top), down(bottom)};
  }
  if (frame != nullptr) *frame = magnitudeFrame;
  Panel(x, phases, std::nullopt, logAxis, xLabel, "degrees", "Phase (unwrapped)", -INFINITY);
  Panel(x, delays, std::nullopt, logAxis, xLabel, "samples", "Group delay", -INFINITY);
  PoleZeroPanel(curves);
  plend();
  const std::string problem = png ? WriteRgbaPng(request.file, pixels, width, height)
                                  : ReplaceFileContents(request.file, page);
  return problem.empty() ? problem : "cannot write " + request.file + ": " + problem;
}

}  // namespace korvel
