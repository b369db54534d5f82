/*
 * Tests the response display in three stages: reading the analyser's JSON, turning coefficients
 * into one row per pixel column, and running ShowResponse on schematics copied to a scratch
 * folder. The rows are held against SciPy's values, and the last test then takes MagnitudeCurve
 * itself as the reference for lit pixels. The ShowResponse tests give the editor no keys, so the
 * wait for one ends in SessionEnd and the screen is read after the throw.
 */
#include "editor/shell/response_screen.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editor/schematic/scratch_folder_test_support.h"
#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

namespace fs = std::filesystem;

// Carries keys that NumericResponse is not checked for, with a boolean and a null among them, so
// the reader has to get past these. The values belong together: b is 0.0864 times (1, 2, 1), hence
// one zero at -1 counted twice.
constexpr const char* kDf2Json =
    R"({"file":"DF2.PSC","numerator":[],"denominator":[],"numerator_factor":{},)"
    R"("denominator_factor":{},"symbols":[],"b":[0.0864,0.1728,0.0864],"a":[1,-1.2944,0.64],)"
    R"("zeros":[[-1,0]],"zeros_multiplicities":[2],"poles":[[0.6472,-0.47],[0.6472,0.47]],)"
    R"("poles_multiplicities":[1,1],"stable":true,"dc_gain":1,"nyquist_gain":null})";

TEST(ReadNumericResponseTest, TakesTheNumbersOrTheSymbolsWithoutAValue) {
  const std::optional<NumericResponse> numeric = ReadNumericResponse(kDf2Json);
  ASSERT_TRUE(numeric);
  EXPECT_EQ(numeric->b, (std::vector<double>{0.0864, 0.1728, 0.0864}));
  EXPECT_EQ(numeric->a, (std::vector<double>{1, -1.2944, 0.64}));
  EXPECT_EQ(numeric->zeros, (std::vector<std::complex<double>>{{-1, 0}}));
  EXPECT_EQ(numeric->poles, (std::vector<std::complex<double>>{{0.6472, -0.47}, {0.6472, 0.47}}));
  EXPECT_EQ(numeric->zeroCounts, (std::vector<int>{2}));
  EXPECT_EQ(numeric->poleCounts, (std::vector<int>{1, 1}));
  EXPECT_TRUE(numeric->unvalued.empty());

  const std::optional<NumericResponse> symbolic =
      ReadNumericResponse(R"({"numerator":[],"symbols":["A1","B\"0","\u0007"]})");
  ASSERT_TRUE(symbolic);
  EXPECT_EQ(symbolic->unvalued, (std::vector<std::string>{"A1", "B\"0", "\a"}));
  EXPECT_TRUE(symbolic->b.empty());

  const std::optional<NumericResponse> problem =
      ReadNumericResponse(R"({"symbols":[],"numeric_problem":"the denominator is 0"})");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->problem, "the denominator is 0");

  // Each text breaks one or more rules: it must be one complete object with nothing after it,
  // symbols must be strings, an empty symbol list needs numbers or a problem, a must not be empty,
  // a root is a pair, and every root needs its count.
  for (const char* bad : {"", "{", "[1]", "{\"symbols\":[]}", "{\"symbols\":[1]}",
                          R"({"symbols":[],"b":[1],"a":[],"zeros":[],"zeros_multiplicities":[],"poles":[],)"
                          R"("poles_multiplicities":[]})",
                          R"({"symbols":[],"b":[1],"a":[1],"zeros":[[1]],"poles":[]})",
                          R"({"symbols":[],"b":[1],"a":[1],"zeros":[[1,0]],"zeros_multiplicities":[],)"
                          R"("poles":[],"poles_multiplicities":[]})",
                          R"({"symbols":[],"b":[1],"a":[1],"zeros":[],"zeros_multiplicities":[],"poles":[],)"
                          R"("poles_multiplicities":[]} x)"}) {
    EXPECT_FALSE(ReadNumericResponse(bad)) << bad;
  }
}

// The curve's rows against SciPy's freqz of the same coefficients, on the same scale.
TEST(MagnitudeCurveTest, FollowsScipysFreqz) {
  if (std::system("/usr/bin/python3 -c 'import scipy.signal' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  }
  using S = MagnitudeScale;
  struct Case {
    std::vector<double> b, a;
    double topDb, stepDb;  // the scale the values call for
  };
  // The last case peaks at half the sampling rate with 1.5 / 1.4, about 0.6 dB, so the top line is
  // 10. Its lowest value, 0.5 / 0.6 or about -1.6 dB, lies well above 10 - 4 * 10 = -30, so steps
  // of 10 are enough.
  const Case cases[] = {
      {{0.0864, 0.1728, 0.0864}, {1, -1.2944, 0.64}, 10, 20},  // low-pass, zeros at z = -1
      {{4, 0, -4}, {1, -0.2, 0.81}, 40, 20},                   // band-pass with gain
      {{0.5, 0.5}, {1}, 0, 20},                                // FIR, a zero at z = -1
      {{1, -0.5}, {1, -0.4}, 10, 10},                          // nearly flat
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    NumericResponse response;
    response.b = c.b;
    response.a = c.a;
    const MagnitudeScale scale = ChooseMagnitudeScale(response);
    EXPECT_EQ(scale.topDb, c.topDb);
    EXPECT_EQ(scale.stepDb, c.stepDb);
    const std::vector<PlotPoint> curve = MagnitudeCurve(response, scale);
    ASSERT_EQ(curve.size(), static_cast<std::size_t>(S::kRight - S::kLeft + 1));
    auto list = [](const std::vector<double>& v) {
      std::string text = "[";
      for (double x : v) text += std::to_string(x) + ",";
      return text + "]";
    };
    // Dividing by size - 1 puts the last of the 321 frequencies exactly on pi, the column kRight.
    // One value is printed per line in column order, which lets the loop below pair lines with
    // points.
    const std::string script = folder.Write(
        "freqz.py", "import numpy, scipy.signal as s\nw = numpy.pi * numpy.arange(" +
                        std::to_string(curve.size()) + ") / " + std::to_string(curve.size() - 1) +
                        "\nw, h = s.freqz(" + list(c.b) + ", " + list(c.a) +
                        ", worN=w)\nwith numpy.errstate(divide='ignore'):\n"
                        "    for x in 20 * numpy.log10(abs(h)): print(repr(float(x)))\n");
    std::FILE* pipe = popen(("/usr/bin/python3 " + script).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[64];
    for (const PlotPoint& point : curve) {
      ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
      const double db = std::strtod(line, nullptr);
      // With top 10 and step 20 the frame spans 80 dB in 160 rows, so 0 dB falls on 19 + 10 * 2 =
      // 39. The clamp brings an infinitely low value, as at a zero of the response, to the bottom
      // row.
      const double row = std::clamp<double>(
          S::kTop + (scale.topDb - db) * (S::kBottom - S::kTop) / (scale.topDb - scale.BottomDb()),
          S::kTop, S::kBottom);
      // A point has a whole row number, so rounding may move it half a row from the exact place;
      // the 1e-9 allows for floating-point error at a tie.
      EXPECT_LE(std::abs(point.y - row), 0.5 + 1e-9) << "column " << point.x << ", " << db << " dB";
    }
    pclose(pipe);
  }
}

// ShowResponse with the built analyser, on schematics on disk.
class ShowResponseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The analyser is found on the search path when it is not beside the running program.
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    // BIN_DIR goes in front so that the built analyser is found before an installed one.
    setenv("PATH", (std::string(BIN_DIR) + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
  // copy_file fails when the target exists, so a test that uses the same example twice must remove
  // the earlier copy first. The document's name is set without its extension.
  void UseExample(ShellRig& rig, const std::string& name) {
    fs::copy_file(fs::path(PROJECT_SOURCE_DIR_PATH) / "examples" / (name + ".PSC"),
                  folder_.Path(name + ".PSC"));
    rig.editor.document.currentName = folder_.Path(name);
  }
  ScratchFolder folder_;
  std::string oldPath_;
};

TEST_F(ShowResponseTest, NamesWhatIsMissingOnTheMessageRow) {
  struct Case {
    const char* example;  // "" for a schematic without a name
    const char* values;   // NAME.values beside it; nullptr for none
    const char* message;  // the start of the message row, trimmed
  };
  // The two single-value FIRST cases mirror each other: giving B0 leaves A1 to be named, and
  // giving A1 leaves B0.
  const Case cases[] = {
      {"", nullptr, "Схемата няма име. Запишете я с F4"},
      {"CASCADE", nullptr, "Без стойност: A11, A12, A21, A22, B10, B11, B12, B20, B21, B22"},
      {"FIRST", "B0 = 2\n", "Без стойност: A1 - виж файла "},
      {"FIRST", "# a file of\nA1 = 0.5\n", "Без стойност: B0 - виж файла "},
      {"FIRST", "B0 = \n", "Анализът завърши с код 2 - "},  // korvel refuses the value file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The folder lasts for the whole test and FIRST comes three times, so leftovers of the
    // previous case go first. Removing a file that does not exist is no error.
    fs::remove(folder_.Path(std::string(c.example) + ".PSC"));
    fs::remove(folder_.Path(std::string(c.example) + ".values"));
    ShellRig rig;  // no key comes: the session ends while the message waits
    if (*c.example != '\0') UseExample(rig, c.example);
    if (c.values != nullptr) folder_.Write(std::string(c.example) + ".values", c.values);
    EXPECT_THROW(ShowResponse(rig.editor), SessionEnd);
    const std::string row = rig.MessageRow();
    EXPECT_NE(row.find(c.message), std::string::npos) << row;
  }
}

TEST_F(ShowResponseTest, DrawsTheCurveAndTheRootsOfTheValuedSchematic) {
  ShellRig rig;
  UseExample(rig, "DF2");
  fs::copy_file(fs::path(PROJECT_SOURCE_DIR_PATH) / "examples" / "DF2.values", folder_.Path("DF2.values"));
  EXPECT_THROW(ShowResponse(rig.editor), SessionEnd);
  EXPECT_EQ(rig.MessageRow().find("Без"), std::string::npos) << rig.MessageRow();
  EXPECT_EQ(MikToUtf8(ScreenText(rig.screen, 2, 9, 29)), "Амплитудна характеристика, dB");
  // The coefficients DF2 has with its values filled in, written out here so that the expected
  // curve does not depend on the analyser's output.
  NumericResponse response;
  response.b = {0.0864, 0.1728, 0.0864};
  response.a = {1, -1.2944, 0.64};
  for (const PlotPoint& point : MagnitudeCurve(response, ChooseMagnitudeScale(response))) {
    EXPECT_EQ(rig.screen.Pixel(point.x, point.y), 1) << point.x << ", " << point.y;
  }
  // The poles at 0.6472 +- 0.4702j: the middle of each cross, 112 / 1.2 pixels a unit across.
  const int poleX = static_cast<int>(std::lround(520 + 0.6472 * 112 / 1.2));
  // The further division by 2.2 makes up for pixels taller than they are wide: 0.47024691 * 112 /
  // 1.2 / 2.2 is 19.95, so the crosses are centred 20 rows above and below row 99.
  const int poleRows = static_cast<int>(std::lround(0.47024691 * 112 / 1.2 / 2.2));
  EXPECT_EQ(rig.screen.Pixel(poleX, 99 - poleRows), 1);
  EXPECT_EQ(rig.screen.Pixel(poleX, 99 + poleRows), 1);
  // The double zero at z = -1 has its count beside it; the single poles have none.
  const int zeroX = static_cast<int>(std::lround(520 - 112 / 1.2));
  // Pixels become text cells by dividing by 8. The zero at x = 427 is in column 53, so its count
  // is expected in column 55 of row 12.
  EXPECT_EQ(ScreenText(rig.screen, 99 / 8, zeroX / 8 + 2, 1), "2");
  EXPECT_EQ(ScreenText(rig.screen, (99 - poleRows) / 8, poleX / 8 + 2, 1).find_first_of("123456789"),
            std::string::npos);
}

}  // namespace
}  // namespace pellan
