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

// The plots are drawn by a module that korvel loads only for --plot; a korvel without it (or
// with a file of that name that is no module) says so, and all else it does is done.
TEST(KorvelOutputOptionsTest, WithoutThePlotModuleOnlyThePlotIsMissing) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvel_alone_" + std::to_string(getpid()));
  const std::string bin = (folder / "bin").string();
  const std::string korvel = bin + "/korvel";
  const std::string plot = (folder / "never.png").string();
  const struct {
    const char* besideKorvel;  // the module file's text, or null for none
    std::string err;
  } cases[] = {
      {nullptr, "korvel: no plot: the plot module korvel_plot.so is neither in " + bin + " nor in " +
                    (folder / "lib/korvel").string() + "\n"},
      {"not a module", "korvel: no plot: cannot load the plot module: " + bin + "/korvel_plot.so: "},
  };
  for (const auto& c : cases) {
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(kKorvel, korvel);
    if (c.besideKorvel != nullptr) std::ofstream(bin + "/korvel_plot.so") << c.besideKorvel;
    const ProgramResult plotted =
        RunProgram(korvel, {"--values", kExamples + "DF2.values", "--plot", plot, kExamples + "DF2.PSC"});
    EXPECT_EQ(plotted.exitCode, 4);
    EXPECT_EQ(plotted.err.substr(0, c.err.size()), c.err);
    EXPECT_NE(plotted.out.find("Stable, largest pole radius 0.8"), std::string::npos) << plotted.out;
    EXPECT_FALSE(std::filesystem::exists(plot));
    const ProgramResult text = RunProgram(korvel, {kExamples + "DF2.PSC"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(text.out, RunProgram(kKorvel, {kExamples + "DF2.PSC"}).out);
    std::filesystem::remove_all(folder);
  }
}

// Start-up: the libraries of the plots, the roots and the sound files are loaded only when
// they are used, not for every run.
TEST(KorvelOutputOptionsTest, ARunLoadsNoPlotRootOrSoundLibrary) {
  setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);  // the dynamic loader lists what it loads, and stops
  const ProgramResult loaded = RunProgram(kKorvel, {kExamples + "DF2.PSC"});
  unsetenv("LD_TRACE_LOADED_OBJECTS");
  ASSERT_NE(loaded.out.find("libc.so"), std::string::npos) << loaded.out;
  for (const char* library : {"libplplot", "libfreetype", "libqhull", "libgsl", "libsndfile", "libpng"}) {
    EXPECT_EQ(loaded.out.find(library), std::string::npos) << library << " in\n" << loaded.out;
  }
}

}  // namespace
}  // namespace e2e
