// korvel's batch options through the built program: formats, values, plots, option errors.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "program_run.h"

namespace e2e {
namespace {

const std::string kKorvel = std::string(BIN_DIR) + "/korvel";
const std::string kExamples = std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/";

TEST(KorvelOutputOptionsTest, ValuesGiveNumbersInJsonAndAPlot) {
  const std::string plot = (std::filesystem::temp_directory_path() /
                            ("korvel_plot_" + std::to_string(getpid()) + ".png")).string();
  // The font and module loaders under the plot library keep their caches to the end.
  setenv("LSAN_OPTIONS",
         ("suppressions=" + std::string(TEST_FIXTURES_DIR) + "/korvel/plot_libraries.supp").c_str(),
         1);
  const ProgramResult result =
      RunProgram(kKorvel, {"--format", "json", "--values", kExamples + "DF2.values", "--plot",
                           plot, "--fs", "8000", kExamples + "DF2.PSC"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("\"b\":[0.0864,0.1728,0.0864],\"a\":[1,-1.2944,0.64]"),
            std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"zeros\":[[-1,0]],\"zeros_multiplicities\":[2]"),
            std::string::npos) << result.out;
  EXPECT_NE(result.out.find("\"stable\":true,\"largest_pole_radius\":0.8"), std::string::npos);
  std::ifstream png(plot, std::ios::binary);
  std::string magic(4, '\0');
  png.read(magic.data(), 4);
  EXPECT_EQ(magic, "\x89PNG");
  std::filesystem::remove(plot);
  unsetenv("LSAN_OPTIONS");
}

TEST(KorvelOutputOptionsTest, BadOptionsAreRefusedBeforeAnyAnalysis) {
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"--format", "html", kExamples + "DF2.PSC"},
       "korvel: unknown format \"html\" (text, latex, json, python, scipy or csv)\nTry 'korvel --help'.\n"},
      {{"--set", "B0", kExamples + "DF2.PSC"},
       "korvel: \"B0\" is not NAME=VALUE\nTry 'korvel --help'.\n"},
      {{"--set", "Z9=1", kExamples + "DF2.PSC"}, ""},
      {{"--values", "/dev/zero", kExamples + "DF2.PSC"},
       "korvel: cannot read the value file /dev/zero: not an ordinary file\nTry 'korvel --help'.\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = RunProgram(kKorvel, c.arguments);
    // A bad command line is refused before any analysis; a name the netlist lacks after it.
    EXPECT_EQ(result.exitCode, c.err.empty() ? 4 : 2) << c.arguments[1];
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err);
      EXPECT_EQ(result.out, "");
    } else {
      // A name the netlist lacks: the analysis is still written.
      EXPECT_EQ(result.err, "korvel: " + kExamples + "DF2.PSC: no symbol Z9 in this netlist\n");
      EXPECT_NE(result.out.find("H(z) = "), std::string::npos);
    }
  }
}

// Without its driver PLplot would ask on the terminal for another device; korvel says what
// is missing instead and goes on.
TEST(KorvelOutputOptionsTest, MissingPlotDriverIsReportedWithoutWaiting) {
  setenv("PLPLOT_DRV_DIR", "/nonexistent", 1);
  const ProgramResult result = RunProgram(
      kKorvel, {"--values", kExamples + "DF2.values", "--plot", "never.svg", kExamples + "DF2.PSC"});
  unsetenv("PLPLOT_DRV_DIR");
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_NE(result.err.find("svgcairo driver is missing"), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("Stable, largest pole radius 0.8"), std::string::npos);
}

}  // namespace
}  // namespace e2e
