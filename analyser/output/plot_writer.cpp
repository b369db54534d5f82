#include "analyser/output/plot_writer.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include "analyser/output/file_replacement.h"
#include "analyser/output/frequency_response.h"
#include "analyser/output/png_file.h"

namespace korvel {
namespace {

constexpr int kPoints = 1024;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr double kDeepestDb = 120.0;  // how far below the peak the magnitude axis reaches

// Without the driver PLplot would ask on the terminal for another device.
bool DriverInstalled(const std::string& driver) {
  std::array<const char*, 128> menuTable{};
  std::array<const char*, 128> nameTable{};
  const char** menus = menuTable.data();
  const char** names = nameTable.data();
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
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '#') out += '#';
  }
  return out;
}

struct Range {
  double low = 0.0;
  double high = 0.0;
};

// The finite values' range, at least one unit wide; infinite values become the nearer edge,
// NaN stays (left out of the curve).
Range Clamp(std::vector<double>& values, double lowest) {
  Range range{INFINITY, -INFINITY};
  for (const double v : values) {
    if (std::isfinite(v)) range = {std::min(range.low, v), std::max(range.high, v)};
  }
  if (!std::isfinite(range.low)) range = {0.0, 0.0};
  range.low = std::max(range.low, lowest);
  if (range.high - range.low < 1.0) {
    const double middle = (range.high + range.low) / 2;
    range = {middle - 0.5, middle + 0.5};
  }
  for (double& v : values) v = std::isnan(v) ? v : std::clamp(v, range.low, range.high);
  const double margin = (range.high - range.low) * 0.05;
  return {range.low - margin, range.high + margin};
}

void Panel(const std::vector<double>& x, std::vector<double> y, const char* xLabel,
           const char* yLabel, const char* title, double lowest) {
  const Range range = Clamp(y, lowest);
  plcol0(1);
  plenv(x.front(), x.back(), range.low, range.high, 0, 2);
  pllab(xLabel, yLabel, title);
  plcol0(2);
  plwidth(2.0);
  // One line for each run of values between the left-out ones.
  for (std::size_t start = 0; start < y.size();) {
    std::size_t end = start;
    while (end < y.size() && !std::isnan(y[end])) ++end;
    if (end > start) plline(static_cast<PLINT>(end - start), &x[start], &y[start]);
    start = end + 1;
  }
  plwidth(1.0);
}

void MarkRoots(const std::vector<Root>& roots, PLINT symbol, PLINT colour, double extent) {
  plcol0(colour);
  for (const Root& root : roots) {
    PLFLT re = root.value.real();
    PLFLT im = root.value.imag();
    if (!std::isfinite(re) || !std::isfinite(im)) continue;
    plssym(0.0, 1.6);
    plpoin(1, &re, &im, symbol);
    if (root.multiplicity > 1) {
      const std::string count = std::to_string(root.multiplicity);
      plschr(0.0, 0.8);
      plptex(re + extent * 0.05, im + extent * 0.05, 1.0, 0.0, 0.0, count.c_str());
      plschr(0.0, 1.0);
    }
  }
}

void PoleZeroPanel(const NumericResults& numeric) {
  // The unit circle and the origin always in view, and every finite root.
  double extent = 1.1;
  for (const auto* roots : {&numeric.zeros, &numeric.poles}) {
    for (const Root& root : *roots) {
      const double size = std::max(std::abs(root.value.real()), std::abs(root.value.imag()));
      if (std::isfinite(size)) extent = std::max(extent, size * 1.1);
    }
  }
  plcol0(1);
  plenv(-extent, extent, -extent, extent, 1, 2);
  pllab("Re z", "Im z", "Poles (x) and zeros (o)");
  std::vector<double> x;
  std::vector<double> y;
  for (int i = 0; i <= 360; ++i) {
    x.push_back(std::cos(i * std::numbers::pi / 180));
    y.push_back(std::sin(i * std::numbers::pi / 180));
  }
  plcol0(3);
  plline(static_cast<PLINT>(x.size()), x.data(), y.data());
  MarkRoots(numeric.zeros, 4, 2, extent);
  MarkRoots(numeric.poles, 5, 4, extent);
}

}  // namespace

const char* PlotDriverFor(const std::string& file) {
  std::string ending = file.size() > 4 ? file.substr(file.size() - 4) : "";
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending == ".png") return "memcairo";  // encoded here, faster than the driver's own
  if (ending == ".svg") return "svgcairo";
  if (ending == ".pdf") return "pdfcairo";
  return nullptr;
}

std::string WritePlot(const PlotRequest& request, const NumericResults& numeric) {
  const char* driver = PlotDriverFor(request.file);
  if (driver == nullptr) return "the plot file must end in .png, .svg or .pdf";
  if (!numeric.problem.empty()) return "no plot: " + numeric.problem;
  if (!DriverInstalled(driver)) {
    return "PLplot's " + std::string(driver) + " driver is missing (Debian: plplot-driver-cairo)";
  }
  SampledResponse response = SampleResponse(numeric.b, numeric.a, kPoints);
  std::vector<double> frequency = response.omega;
  const bool hertz = request.sampleRate > 0.0;
  if (hertz) {
    for (double& f : frequency) f *= request.sampleRate / (2 * std::numbers::pi);
  }
  const char* xLabel = hertz ? "Frequency (Hz)" : "Frequency (rad/sample)";
  double peak = -INFINITY;
  for (const double m : response.magnitudeDb) {
    if (std::isfinite(m)) peak = std::max(peak, m);
  }

  const bool png = std::string(driver) == "memcairo";
  std::vector<unsigned char> pixels;
  std::string page;  // an SVG's or PDF's bytes
  plsdev(driver);
  if (png) {
    pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    plsmema(kWidth, kHeight, pixels.data());
  } else {
    std::FILE* file = MemoryFile(page);
    if (file == nullptr) return "cannot write " + request.file + ": " + std::strerror(errno);
    plsfile(file);  // closed by plend()
    plspage(0.0, 0.0, kWidth, kHeight, 0, 0);
  }
  plscolbg(255, 255, 255);
  plscol0(1, 0, 0, 0);       // axes and text
  plscol0(2, 0, 80, 200);    // curves and zeros
  plscol0(3, 150, 150, 150); // unit circle
  plscol0(4, 200, 30, 30);   // poles
  plssub(2, 2);
  plinit();
  const std::string title = PlotText(request.title);
  Panel(frequency, response.magnitudeDb, xLabel, "dB", ("Magnitude  " + title).c_str(),
        std::isfinite(peak) ? peak - kDeepestDb : -kDeepestDb);
  Panel(frequency, response.phaseDegrees, xLabel, "degrees", "Phase (unwrapped)", -INFINITY);
  Panel(frequency, response.groupDelay, xLabel, "samples", "Group delay", -INFINITY);
  PoleZeroPanel(numeric);
  plend();
  const std::string problem = png ? WriteRgbaPng(request.file, pixels, kWidth, kHeight)
                                  : ReplaceFileContents(request.file, page);
  return problem.empty() ? problem : "cannot write " + request.file + ": " + problem;
}

}  // namespace korvel
