// Alt-L in a scripted session: the coefficient labels come and go at zoom 4 and 8 only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../editor/runtime/script/png_test_support.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(PellanLabelsTest, AltLShowsCoefficientsAtZoomFourAndEightOnly) {
  const fs::path folder = fs::temp_directory_path() / ("pellan_labels_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/DF2.PSC", folder / "DF2.PSC");
  // Each zoom: a shot, Alt-L, a shot, Alt-L, a shot; at zoom 8 the cursor first goes to where
  // the window holds a multiplier.
  std::ofstream(folder / "labels.keys")
      << "<shot:z2a.png><Alt-L><shot:z2b.png><Alt-L><shot:z2c.png>"
         "+<shot:z4a.png><Alt-L><shot:z4b.png><Alt-L><shot:z4c.png>"
         "+<Right><Right><Right><Down><shot:z8a.png><Alt-L><shot:z8b.png><Alt-L><shot:z8c.png>";
  const e2e::ProgramResult result = e2e::RunProgram(
      std::string(BIN_DIR) + "/pellan", {"--headless", "--keys", "labels.keys", "DF2.PSC"}, "",
      folder.string());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (const auto& [zoom, labelled] : {std::pair{"z2", false}, std::pair{"z4", true}, std::pair{"z8", true}}) {
    const pellan::TestPicture off = pellan::ReadTestPng((folder / (std::string(zoom) + "a.png")).string());
    const pellan::TestPicture on = pellan::ReadTestPng((folder / (std::string(zoom) + "b.png")).string());
    const pellan::TestPicture offAgain = pellan::ReadTestPng((folder / (std::string(zoom) + "c.png")).string());
    ASSERT_TRUE(off.ok && on.ok && offAgain.ok) << zoom;
    EXPECT_EQ(off.rgb == on.rgb, !labelled) << zoom;
    EXPECT_EQ(off.rgb, offAgain.rgb) << zoom;
  }
  fs::remove_all(folder);
}

}  // namespace
