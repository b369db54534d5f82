// Alt-R in a scripted session: the magnitude curve on the screenshot, read back pixel column by
// pixel column, against SciPy's freqz of the analyser's own b and a.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../editor/runtime/script/png_test_support.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

// The magnitude plot's frame on the screen, as the editor draws it.
constexpr int kLeft = 64, kRight = 384, kTop = 19, kBottom = 179;

// SciPy's magnitude in dB at every pixel column of the frame.
std::vector<double> FreqzDb(const std::string& b, const std::string& a, const fs::path& folder) {
  const fs::path script = folder / "freqz.py";
  std::ofstream(script) << "import numpy, scipy.signal as s\n"
                        << "w = numpy.pi * numpy.arange(" << kRight - kLeft + 1 << ") / "
                        << kRight - kLeft << "\n"
                        << "w, h = s.freqz(" << b << ", " << a << ", worN=w)\n"
                        << "with numpy.errstate(divide='ignore'):\n"
                        << "    for x in 20 * numpy.log10(abs(h)): print(repr(float(x)))\n";
  std::vector<double> db;
  std::FILE* pipe = popen(("/usr/bin/python3 " + script.string()).c_str(), "r");
  if (pipe == nullptr) return db;
  char line[64];
  while (std::fgets(line, sizeof line, pipe) != nullptr) db.push_back(std::strtod(line, nullptr));
  pclose(pipe);
  return db;
}

TEST(PellanResponseTest, TheDrawnMagnitudeFollowsScipy) {
  if (std::system("/usr/bin/python3 -c 'import scipy.signal' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  }
  const fs::path folder = fs::temp_directory_path() / ("pellan_response_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path examples = fs::path(PROJECT_SOURCE_DIR_PATH) / "examples";
  struct Case {
    const char* schematic;
    const char* values;  // written as NAME.values beside it
    const char* b;       // the coefficients korvel gives for them
    const char* a;
  };
  const Case cases[] = {
      // The low-pass of the examples: a zero pair at z = -1 runs off the bottom of the scale.
      {"DF2.PSC", "B0 = 0.0864\nB1 = 0.1728\nB2 = 0.0864\nA1 = 1.2944\nA2 = -0.64\n",
       "[0.0864, 0.1728, 0.0864]", "[1, -1.2944, 0.64]"},
      // A band-pass with gain: the top of the scale moves up.
      {"DF2.PSC", "B0 = 4\nB1 = 0\nB2 = -4\nA1 = 0.2\nA2 = -0.81\n", "[4, 0, -4]",
       "[1, -0.2, 0.81]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b);
    fs::copy_file(examples / c.schematic, folder / c.schematic, fs::copy_options::overwrite_existing);
    const std::string base = fs::path(c.schematic).stem().string();
    std::ofstream(folder / (base + ".values")) << c.values;
    std::ofstream(folder / "response.keys") << "<Alt-R><shot:response.png><Esc>";
    fs::remove(folder / "response.png");
    const e2e::ProgramResult run = e2e::RunProgram(
        std::string(BIN_DIR) + "/pellan", {"--headless", "--keys", "response.keys", c.schematic},
        "", folder.string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const pellan::TestPicture shot = pellan::ReadTestPng((folder / "response.png").string());
    ASSERT_TRUE(shot.ok);
    const std::vector<double> db = FreqzDb(c.b, c.a, folder);
    ASSERT_EQ(db.size(), static_cast<std::size_t>(kRight - kLeft + 1));
    // The scale: the multiple of 10 dB above the peak, four steps of 10 dB or 20 dB below it.
    const double peak = *std::max_element(db.begin(), db.end());
    const double low = *std::min_element(db.begin(), db.end());
    const double top = 10 * std::ceil(peak / 10);
    const double step = top - low > 40 ? 20 : 10;
    auto rowOf = [&](int x) {
      const double row = kTop + (top - db[x - kLeft]) * (kBottom - kTop) / (4 * step);
      return std::clamp(row, double(kTop), double(kBottom));
    };
    int inkedColumns = 0;
    for (int x = kLeft + 1; x < kRight; ++x) {
      // The curve passes the column between its neighbours' rows; nothing else is inked inside
      // the frame.
      const double from = std::min({rowOf(x - 1), rowOf(x), rowOf(x + 1)}) - 1.5;
      const double to = std::max({rowOf(x - 1), rowOf(x), rowOf(x + 1)}) + 1.5;
      bool onCurve = false;
      for (int y = kTop + 1; y < kBottom; ++y) {
        if (shot.At(x, y)[0] == 0) continue;
        EXPECT_TRUE(y >= from && y <= to) << "column " << x << " row " << y << " expected "
                                          << rowOf(x);
        onCurve = onCurve || std::abs(y - rowOf(x)) <= 1;
      }
      // A column whose value lies on the frame's line has its ink there.
      const bool onFrame = rowOf(x) < kTop + 1 || rowOf(x) > kBottom - 1;
      if (onCurve || onFrame) ++inkedColumns;
      EXPECT_TRUE(onCurve || onFrame) << "column " << x << " expected row " << rowOf(x);
    }
    EXPECT_EQ(inkedColumns, kRight - kLeft - 1);
  }
  fs::remove_all(folder);
}

}  // namespace
