/*
 * Checks the half-power search, the axis numbers and the drawn magnitude panel, taking SciPy as
 * the independent reference. Filter coefficients come from a Python process as plain numbers, and
 * the same route later asks SciPy for the gain at chosen frequencies. The picture test writes a
 * PNG, decodes it with libpng and uses the frame that WritePlot hands back to turn pixel columns
 * into frequencies and decibels into rows. Both tests that need SciPy skip themselves where it
 * can't be imported; the one for axis numbers always runs.
 */
#include "analyser/output/plot_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "analyser/output/output_test_support.h"

namespace korvel {
namespace {

using korvel::testing::Fixture;

// The shell's exit status decides, so a missing interpreter counts the same as a missing scipy.
bool HaveScipy() {
  return std::system("/usr/bin/python3 -c 'import scipy.signal' >/dev/null 2>&1") == 0;
}

// What a Python script prints, as numbers.
std::vector<double> PythonNumbers(const std::string& script) {
  std::FILE* pipe = popen(("/usr/bin/python3 " + Fixture("plot.py", script)).c_str(), "r");
  std::vector<double> numbers;
  if (pipe == nullptr) return numbers;
  double x = 0.0;
  while (std::fscanf(pipe, "%lf", &x) == 1) numbers.push_back(x);
  // pclose waits for Python to end. Its exit status isn't looked at: a script that fails shows
  // only as an empty or short result, which the tests catch by checking sizes.
  pclose(pipe);
  return numbers;
}

// Python source for a list. 17 significant digits bring back exactly the same double, and Python
// accepts the comma left after the last element: {1, 0.5} gives "[1,0.5,]".
std::string List(const std::vector<double>& values) {
  std::ostringstream out;
  out.precision(17);
  out << "[";
  for (const double v : values) out << v << ",";
  out << "]";
  return out.str();
}

// b and a of a SciPy design, e.g. "s.butter(2, 0.25)".
NumericResults Design(const std::string& design) {
  // The length of b is printed first so that the flat list can be split again: a second-order
  // design gives 7 numbers, the count 3, then three of b and three of a.
  const std::vector<double> numbers =
      PythonNumbers("import scipy.signal as s\nb, a = " + design +
                    "\nprint(len(b))\nfor x in list(b) + list(a): print(repr(float(x)))\n");
  NumericResults numeric;
  if (numbers.empty()) return numeric;
  const auto count = static_cast<std::size_t>(numbers[0]);
  numeric.b.assign(numbers.begin() + 1, numbers.begin() + 1 + static_cast<long>(count));
  numeric.a.assign(numbers.begin() + 1 + static_cast<long>(count), numbers.end());
  // Reversed, coefficients of powers of 1/z become those of rising powers of z: b0 + b1/z +
  // b2/z^2, multiplied by z^2, is b2 + b1 z + b0 z^2.
  numeric.zeros = PolynomialRoots(std::vector<double>(numeric.b.rbegin(), numeric.b.rend()));
  numeric.poles = PolynomialRoots(std::vector<double>(numeric.a.rbegin(), numeric.a.rend()));
  return numeric;
}

// SciPy's 20 log10 |H| at the frequencies (radians per sample).
std::vector<double> ScipyDb(const NumericResults& numeric, const std::vector<double>& omegas) {
  return PythonNumbers("import numpy, scipy.signal as s\nw, h = s.freqz(" + List(numeric.b) + ", " +
                       List(numeric.a) + ", worN=" + List(omegas) +
                       ")\nfor x in h: print(repr(20 * numpy.log10(abs(x))))\n");
}

TEST(PlotWriter, HalfPowerFrequencyOfLowPassesAndHighPassesOnly) {
  if (!HaveScipy()) GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  // A Butterworth filter has gain 1 at its pass band's end and half the power at its edge, so the
  // edge is the expected answer. The others must give none: both ends of the band-pass lie far
  // under its peak, while the ends of the band-stop and the all-pass are equally high, so neither
  // is 3.01 dB below the other.
  const struct {
    const char* design;
    double edge;  // SciPy's edge frequency as a fraction of pi: its gain is half the power
  } cases[] = {
      {"s.butter(2, 0.25)", 0.25},
      {"s.butter(5, 0.7)", 0.7},
      {"s.butter(3, 0.6, 'highpass')", 0.6},
      {"s.butter(1, 0.05, 'highpass')", 0.05},
      {"s.butter(2, [0.3, 0.5], 'bandpass')", NAN},
      {"s.butter(2, [0.3, 0.5], 'bandstop')", NAN},
      {"([0.5, 1.0], [1.0, 0.5])", NAN},  // all-pass
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.design);
    const NumericResults numeric = Design(c.design);
    ASSERT_FALSE(numeric.a.empty());
    const std::optional<double> omega = HalfPowerFrequency(numeric.b, numeric.a);
    // NAN marks a shape without an answer. The value is streamed only when the expectation fails,
    // which is just when omega holds one.
    if (std::isnan(c.edge)) {
      EXPECT_FALSE(omega.has_value()) << *omega;
      continue;
    }
    ASSERT_TRUE(omega.has_value());
    EXPECT_NEAR(*omega, c.edge * std::numbers::pi, 1e-9);
    // A second check that doesn't rest on the table: SciPy's own gain at the frequency found must
    // be -3.0103 dB.
    const std::vector<double> db = ScipyDb(numeric, {*omega});
    ASSERT_EQ(db.size(), 1U);
    EXPECT_NEAR(db[0], 10 * std::log10(0.5), 1e-9);
  }
}

TEST(PlotWriter, AxisNumbersArePlain) {
  const std::pair<double, const char*> cases[] = {
      {20000, "20000"}, {24000, "24000"}, {0.25, "0.25"},          {-3.5, "-3.5"},
      {1e-15, "0"},     {-1e-14, "0"},    {3.14159265, "3.14159"}, {6.89034e3, "6890.34"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(AxisNumber(value), text) << value;
  // Two C strings need STREQ, as EXPECT_EQ would compare their addresses.
  EXPECT_STREQ(FrequencyUnitName(FrequencyUnit::kRadians), "rad/sample");
  EXPECT_STREQ(FrequencyUnitName(FrequencyUnit::kKilohertz), "kHz");
  EXPECT_NEAR(NyquistFrequency(FrequencyUnit::kHertz, 48000), 24000, 1e-9);
  EXPECT_NEAR(NyquistFrequency(FrequencyUnit::kKilohertz, 48000), 24, 1e-12);
  EXPECT_NEAR(NyquistFrequency(FrequencyUnit::kRadians, 48000), std::numbers::pi, 1e-15);
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  // Near the colour: the drawing's smoothing blends a line's edge into the page.
  bool Is(int column, int row, const std::array<int, 3>& colour) const {
    // Pixels are packed four bytes each, row after row from the top: at width 1200, column 3 of
    // row 2 starts at byte 9612. The caller must keep column and row within the picture.
    const unsigned char* p = &rgba[(static_cast<std::size_t>(row) * width + column) * 4];
    int distance = 0;
    for (int k = 0; k < 3; ++k) distance += std::abs(p[k] - colour[k]);
    // The test's two curve colours are 420 apart, so no pixel can count as both. Blue mixed half
    // and half with white is about 242 from blue and no longer counts.
    return distance < 160;
  }
};

// A failed read gives a picture of width 0, which the size assertions then reject.
Picture ReadPng(const std::string& file) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) return picture;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  image.format = PNG_FORMAT_RGBA;
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) return {};
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

// The magnitude panel read back from the picture: in every pixel column the curve's colour
// covers SciPy's value (a steep part covers many rows), and a low-pass's or high-pass's -3 dB
// frequency has a dashed line across the panel.
TEST(PlotWriter, MagnitudeCurvesReadBackAsScipyComputesThem) {
  if (!HaveScipy()) GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  // Must match the first two entries of kCurveColours in plot_writer.cpp; a case with three
  // designs would need a third.
  const std::array<int, 3> kColours[] = {{0, 80, 200}, {200, 30, 30}};
  // Each design needs a -3 dB frequency on the plotted axis, because a dashed line is demanded for
  // every curve.
  const struct {
    std::string name;
    PlotRequest request;
    std::vector<std::string> designs;
  } cases[] = {
      {"default axes",
       {"", 0.0, FrequencyUnit::kRadians, false, std::nullopt, std::nullopt, 1200, 900},
       {"s.butter(2, 0.3)"}},
      {"kHz, log, ranges, size",
       {"", 48000, FrequencyUnit::kKilohertz, true, ValueRange{0.2, 20}, ValueRange{-50, 5}, 1000,
        760},
       {"s.butter(4, 0.2)", "s.cheby1(3, 1, 0.5, 'highpass')"}},
      {"Hz, linear part of the band",
       {"", 8000, FrequencyUnit::kHertz, false, ValueRange{500, 3000}, std::nullopt, 700, 500},
       {"s.butter(3, 0.4)", "s.ellip(4, 0.5, 40, 0.5)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PlotCurve> curves;
    for (const std::string& design : c.designs) curves.push_back({design, Design(design)});
    PlotRequest request = c.request;
    request.file = Fixture("readback.png", "");
    PlotFrame frame;
    ASSERT_EQ(WritePlot(request, curves, &frame), "");
    const Picture picture = ReadPng(request.file);
    ASSERT_EQ(picture.width, request.width);
    ASSERT_EQ(picture.height, request.height);
    const double scale = NyquistFrequency(request.unit, request.sampleRate) / std::numbers::pi;
    // The inverse of columnOf. The frame holds log10 values on a log axis: from 0.2 to 20 kHz the
    // middle column is 2 kHz, at 48000 Hz about 0.262 radians per sample.
    const auto omegaAt = [&](double column) {
      const double x = frame.x.low + (column - frame.left) / (frame.right - frame.left) *
                                         (frame.x.high - frame.x.low);
      return (request.logFrequency ? std::pow(10.0, x) : x) / scale;
    };
    const auto columnOf = [&](double omega) {
      const double f = omega * scale;
      const double x = request.logFrequency ? std::log10(f) : f;
      return frame.left +
             (x - frame.x.low) / (frame.x.high - frame.x.low) * (frame.right - frame.left);
    };
    // Rows grow downwards, so the highest dB value lies at frame.top.
    const auto rowOf = [&](double db) {
      return frame.top +
             (frame.y.high - db) / (frame.y.high - frame.y.low) * (frame.bottom - frame.top);
    };
    const int top = static_cast<int>(std::ceil(frame.top)) + 2;
    const int bottom = static_cast<int>(frame.bottom) - 2;
    std::vector<double> markColumns;
    for (const PlotCurve& curve : curves) {
      const std::optional<double> halfPower = HalfPowerFrequency(curve.numeric.b, curve.numeric.a);
      ASSERT_TRUE(halfPower.has_value()) << curve.name;
      markColumns.push_back(columnOf(*halfPower));
    }
    // The columns away from the -3 dB lines.
    std::vector<int> columns;
    std::vector<double> omegas;
    for (int column = static_cast<int>(frame.left) + 3; column < frame.right - 3; ++column) {
      // A dashed line runs the panel's full height in its curve's colour; scanned as curve, it
      // would stretch the covered rows so far that any value passed.
      if (std::any_of(markColumns.begin(), markColumns.end(),
                      [&](double mark) { return std::abs(column + 0.5 - mark) < 4; })) {
        continue;
      }
      columns.push_back(column);
      omegas.push_back(omegaAt(column + 0.5));
    }
    for (std::size_t k = 0; k < curves.size(); ++k) {
      SCOPED_TRACE(curves[k].name);
      const double markColumn = markColumns[k];
      const std::vector<double> expected = ScipyDb(curves[k].numeric, omegas);
      ASSERT_EQ(expected.size(), omegas.size());
      std::size_t inside = 0;  // a value beyond the window runs along its edge, under the box
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!(expected[i] > frame.y.low + 1 && expected[i] < frame.y.high - 1)) continue;
        ++inside;
        int first = -1;
        int last = -1;
        // Only the topmost and lowest matching rows are kept, so a steep stretch counts as one
        // span.
        for (int row = top; row <= bottom; ++row) {
          if (!picture.Is(columns[i], row, kColours[k])) continue;
          if (first < 0) first = row;
          last = row;
        }
        const double row = rowOf(expected[i]);
        const auto [legendLeft, legendRight, legendTop, legendBottom] = frame.legend;
        if (columns[i] >= legendLeft - 3 && columns[i] <= legendRight + 3 && row >= legendTop - 3 &&
            row <= legendBottom + 3) {
          continue;  // under the legend
        }
        // Where the curves cross, the one drawn later covers this one.
        const auto covered = [&] {
          // Panel draws the curves in order, so only later ones can hide this one; the last curve
          // is never excused.
          for (int r = static_cast<int>(row) - 4; r <= row + 4; ++r) {
            for (std::size_t other = k + 1; other < curves.size(); ++other) {
              if (picture.Is(columns[i], r, kColours[other])) return true;
            }
          }
          return false;
        };
        const bool shown = first >= 0 && row >= first - 3.0 && row <= last + 3.0;
        if (!shown && covered()) continue;
        ASSERT_GE(first, 0) << "no curve at column " << columns[i];
        EXPECT_GE(row, first - 3.0) << "column " << columns[i] << ": " << expected[i] << " dB";
        EXPECT_LE(row, last + 3.0) << "column " << columns[i] << ": " << expected[i] << " dB";
      }
      // Guards against passing because nearly every column was skipped as beyond the window.
      EXPECT_GT(inside, columns.size() / 4);
      int marked = 0;
      for (int row = top; row <= bottom; ++row) {
        // Three columns are tried, since the line's centre may fall between pixels; the break
        // counts each row once. The dashes leave gaps, hence only 40 % of the rows are required.
        for (int column = static_cast<int>(markColumn) - 1; column <= markColumn + 1; ++column) {
          if (picture.Is(column, row, kColours[k])) {
            ++marked;
            break;
          }
        }
      }
      EXPECT_GT(marked, (bottom - top) * 0.4) << "the -3 dB line at column " << markColumn;
    }
  }
}

}  // namespace
}  // namespace korvel
