#pragma once
// The plots of numeric H(z)s: magnitude, unwrapped phase, group delay and the pole-zero
// diagram, on one page written as PNG, SVG or PDF; several netlists give one curve each.
// WritePlot and PlotDriverInstalled draw with PLplot (plot_writer.cpp) and are korvel's only
// through the plot module (plot_module.h); the rest is plain arithmetic (plot_request.cpp).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analyser/output/numeric_results.h"

namespace korvel {

enum class FrequencyUnit { kRadians, kHertz, kKilohertz };

struct ValueRange {
  double low = 0.0;
  double high = 0.0;
};

struct PlotRequest {
  std::string file;         // ends in .png, .svg or .pdf (any letter case)
  double sampleRate = 0.0;  // needed for kHertz and kKilohertz
  FrequencyUnit unit = FrequencyUnit::kRadians;
  bool logFrequency = false;
  std::optional<ValueRange> frequencyRange;  // in unit; else 0 to the Nyquist frequency
  std::optional<ValueRange> dbRange;         // else from the curves
  int width = 1200;                          // pixels (points for SVG and PDF)
  int height = 900;
};

struct PlotCurve {
  std::string name;  // the legend's text, e.g. the netlist's file name
  NumericResults numeric;
};

// Where the magnitude panel's axes lie in the page, for reading a drawn curve back.
struct PlotFrame {
  double left = 0.0;  // pixels from the page's left edge
  double right = 0.0;
  double top = 0.0;  // pixels from the page's top edge
  double bottom = 0.0;
  ValueRange x;  // the axis' values at left and right (log10 of the frequency on a log axis)
  ValueRange y;  // dB at bottom and top
  std::array<double, 4> legend{};  // left, right, top, bottom in pixels; all 0 without one
};

// The Nyquist frequency in unit at this sampling rate.
double NyquistFrequency(FrequencyUnit unit, double sampleRate);

// "rad/sample", "Hz" or "kHz".
const char* FrequencyUnitName(FrequencyUnit unit);

// An axis value as a plain number of at most six significant digits: 20000, 0.25, -3.5.
std::string AxisNumber(double value);

// The PLplot driver for a plot file's ending (.png, .svg or .pdf in any letter case), or null.
const char* PlotDriverFor(const std::string& file);

// Where the magnitude of a low-pass falls 3.01 dB (half the power) below its gain at 0, or a
// high-pass's below its gain at pi, in radians per sample; none for other shapes. A low-pass
// gains over 3.01 dB more at 0 than at pi and peaks at most 6 dB above its gain at 0; a
// high-pass the other way round.
std::optional<double> HalfPowerFrequency(const std::vector<double>& b,
                                         const std::vector<double>& a);

// Empty when the file was written, else why not. frame, when given, receives the magnitude
// panel's place.
std::string WritePlot(const PlotRequest& request, const std::vector<PlotCurve>& curves,
                      PlotFrame* frame = nullptr);

// Whether PLplot has the driver; without it PLplot would ask on the terminal for another.
bool PlotDriverInstalled(const std::string& driver);

}  // namespace korvel
