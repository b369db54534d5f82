#include "analyser/output/plot_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "analyser/output/frequency_response.h"

// What a plot request means, apart from drawing it (plot_writer.cpp draws, in the plot module).
namespace korvel {
namespace {

constexpr int kSamples = 1024;  // of the magnitude, where the -3 dB frequency is looked for
// How far a low-pass's or high-pass's peak may rise above its gain at the band's edge.
constexpr double kPassBandPeaking = 6.0;

// The unit's frequency of one radian per sample.
double UnitScale(FrequencyUnit unit, double sampleRate) {
  switch (unit) {
    case FrequencyUnit::kHertz:
      return sampleRate / (2 * std::numbers::pi);
    case FrequencyUnit::kKilohertz:
      return sampleRate / (2000 * std::numbers::pi);
    case FrequencyUnit::kRadians:
      break;
  }
  return 1.0;
}

}  // namespace

const char* FrequencyUnitName(FrequencyUnit unit) {
  switch (unit) {
    case FrequencyUnit::kHertz:
      return "Hz";
    case FrequencyUnit::kKilohertz:
      return "kHz";
    case FrequencyUnit::kRadians:
      break;
  }
  return "rad/sample";
}

double NyquistFrequency(FrequencyUnit unit, double sampleRate) {
  return std::numbers::pi * UnitScale(unit, sampleRate);
}

std::string AxisNumber(double value) {
  if (std::abs(value) < 1e-12) value = 0.0;  // no "-0" nor a rounding rest at the origin
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

const char* PlotDriverFor(const std::string& file) {
  std::string ending = file.size() > 4 ? file.substr(file.size() - 4) : "";
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending == ".png") return "memcairo";  // encoded here, faster than the driver's own
  if (ending == ".svg") return "svgcairo";
  if (ending == ".pdf") return "pdfcairo";
  return nullptr;
}

std::optional<double> HalfPowerFrequency(const std::vector<double>& b,
                                         const std::vector<double>& a) {
  const double halfPowerDb = 10.0 * std::log10(0.5);
  const auto db = [&](double omega) {
    return 20.0 * std::log10(std::abs(FrequencyResponse(b, a, omega)));
  };
  const SampledResponse sampled = SampleResponse(b, a, kSamples);
  const std::vector<double>& magnitude = sampled.magnitudeDb;
  double peak = -INFINITY;
  for (const double m : magnitude) peak = std::max(peak, m);
  if (!std::isfinite(peak)) return std::nullopt;
  // A resonance may rise above the band's edge, a band-pass's edge lies far under its peak.
  const auto passBand = [&](double edge, double other) {
    return edge >= peak - kPassBandPeaking && other < edge + halfPowerDb;
  };
  const bool lowPass = passBand(magnitude.front(), magnitude.back());
  const bool highPass = passBand(magnitude.back(), magnitude.front());
  if (!lowPass && !highPass) return std::nullopt;
  // From the band's edge to the first sample below the level, then halved down to the crossing.
  const double level = (lowPass ? magnitude.front() : magnitude.back()) + halfPowerDb;
  const int last = kSamples - 1;
  int below = lowPass ? 1 : last - 1;
  while (!(magnitude[below] < level)) below += lowPass ? 1 : -1;
  double inside = sampled.omega[below + (lowPass ? -1 : 1)];
  double outside = sampled.omega[below];
  for (int step = 0; step < 60; ++step) {
    const double middle = (inside + outside) / 2;
    (db(middle) < level ? outside : inside) = middle;
  }
  return (inside + outside) / 2;
}

}  // namespace korvel
