// pellan --export run as a program: the picture file, the messages and the exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using e2e::kPellan;
using e2e::kExamples;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PellanExportTest, WritesThePictureWithoutAWindowAndReportsFaults) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("pellan_export_" + std::to_string(getpid()));
  fs::create_directories(folder);
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string output;   // file that must exist, or ""
    std::string message;  // in the standard error, or "" for none at all
  };
  const std::string svg = (folder / "TDF2.svg").string(), png = (folder / "TDF2.png").string();
  // The first two cases put the schematic after and before the options, and both must succeed. The
  // other three each expect their own exit status: 2, 4 and 1. The last fails because the
  // subfolder "no" is never created.
  const Case cases[] = {
      {{"--export", svg, kExamples + "TDF2.PSC"}, 0, svg, ""},
      {{kExamples + "TDF2.PSC", "--labels", "--dpi", "96", "--export", png}, 0, png, ""},
      {{"--export", (folder / "x.svg").string(), "--labels", "--dpi", "96", kExamples + "TDF2.PSC"},
       2, "", "--dpi applies to a PNG picture only"},
      {{"--export", (folder / "x.svg").string(), (folder / "NONE.PSC").string()}, 4, "", "no such schematic"},
      {{"--export", (folder / "no/x.svg").string(), kExamples + "TDF2.PSC"}, 1, "", "cannot create"},
  };
  for (const Case& c : cases) {
    const e2e::ProgramResult result = e2e::RunProgram(kPellan, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    // Standard output stays empty even on failure; messages belong to standard error.
    EXPECT_EQ(result.out, "");
    if (c.message.empty()) {
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    if (!c.output.empty()) {
      EXPECT_TRUE(fs::exists(c.output)) << c.output;
    }
  }
  EXPECT_EQ(ReadFile(svg).substr(0, 5), "<?xml");
  // A PNG signature starts with the byte 0x89, so its letters are at offsets 1 to 3.
  EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG");
  // Two of the failing cases name this path, and neither may leave a picture there.
  EXPECT_FALSE(fs::exists(folder / "x.svg"));
  fs::remove_all(folder);
}

}  // namespace
