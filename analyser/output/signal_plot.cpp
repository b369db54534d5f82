/*
 * Draws two signals as stacked panels with PLplot and writes the page to a file whose ending picks
 * the driver. For PNG, PLplot paints into a pixel buffer that WriteRgbaPng encodes; for the other
 * formats it writes to a memory stream whose bytes go to ReplaceFileContents. Either way the file
 * is written only after plend().
 */
#include "analyser/output/signal_plot.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "analyser/output/file_replacement.h"
#include "analyser/output/plot_writer.h"
#include "analyser/output/png_file.h"

namespace korvel {
namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

void SignalPanel(const std::vector<double>& y, const char* label, const std::string& title) {
  const std::size_t n = y.size();
  std::vector<double> x(n);
  // Starting both limits at 0 keeps the foot of the stems in view. Infinite or NaN samples do not
  // affect the scale.
  double low = 0.0;
  double high = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    x[k] = static_cast<double>(k);
    if (std::isfinite(y[k])) {
      low = std::min(low, y[k]);
      high = std::max(high, y[k]);
    }
  }
  // A range of -1 to 3 gets 0.2 on either side; an all-zero signal gets 1, since plenv needs two
  // different limits.
  const double margin = high > low ? (high - low) * 0.05 : 1.0;
  plcol0(1);
  // Half a sample of room at each end keeps the first and last stems off the frame.
  plenv(-0.5, static_cast<double>(n) - 0.5, low - margin, high + margin, 0, 0);
  pllab("sample", label, title.c_str());
  plcol0(2);
  if (n > kMostStems) {
    plline(static_cast<PLINT>(n), x.data(), y.data());
    return;
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (!std::isfinite(y[k])) continue;
    PLFLT stemX[2] = {x[k], x[k]};
    PLFLT stemY[2] = {0.0, y[k]};
    plline(2, stemX, stemY);
    plpoin(1, &stemX[1], &stemY[1], 4);
  }
}

}  // namespace

std::string WriteSignalPlot(const std::string& file, const std::string& title,
                            const std::vector<double>& input, const std::vector<double>& output) {
  const char* driver = PlotDriverFor(file);
  if (driver == nullptr) return "the plot file must end in .png, .svg or .pdf";
  if (!PlotDriverInstalled(driver)) {
    return "PLplot's " + std::string(driver) + " driver is missing (Debian: plplot-driver-cairo)";
  }
  const bool png = std::string(driver) == "memcairo";
  std::vector<unsigned char> pixels;
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* memory = nullptr;
  plsdev(driver);
  if (png) {
    // Four bytes a pixel, starting as opaque white. PLplot draws straight into this buffer, so it
    // must keep its size and place until plend().
    pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    plsmema(kWidth, kHeight, pixels.data());
  } else {
    memory = open_memstream(&bytes, &size);
    if (memory == nullptr) return "cannot write " + file + ": " + std::strerror(errno);
    plsfile(memory);  // closed by plend()
    plspage(0.0, 0.0, kWidth, kHeight, 0, 0);
  }
  // Colours, page and the two-panel layout are set before plinit(), which starts the driver with
  // them.
  plscolbg(255, 255, 255);
  plscol0(1, 0, 0, 0);
  plscol0(2, 0, 80, 200);
  plssub(1, 2);
  plinit();
  std::string heading;
  // PLplot reads "#" as the start of an escape sequence and prints "##" as a single "#".
  for (const char c : title) heading += c == '#' ? std::string("##") : std::string(1, c);
  SignalPanel(input, "x[n]", "Input  " + heading);
  SignalPanel(output, "y[n]", "Output");
  // Finishes the drawing and closes the stream; bytes and size are complete only from here on.
  plend();
  std::string problem;
  if (png) {
    problem = WriteRgbaPng(file, pixels, kWidth, kHeight);
  } else {
    problem = ReplaceFileContents(file, std::string_view(bytes, size));
    std::free(bytes);
  }
  return problem.empty() ? problem : "cannot write " + file + ": " + problem;
}

}  // namespace korvel
