// The norms, scale factors and noise gains of every example against scipy.signal: one
// Python run over all of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "analyser/nodes/node_formats.h"
#include "analyser/nodes/node_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

// Writes one JSON report a line for each example, then leaves the comparison to the Python script,
// whose exit status decides the result.
TEST(NodeNorms, NormsScalingAndNoiseGainsAgreeWithScipy) {
  if (std::system("/usr/bin/python3 -c 'import scipy.signal' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with scipy is not installed";
  }
  const char* tmp = std::getenv("TEST_TMPDIR");
  // The process id keeps runs at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::path(tmp ? tmp : "/tmp") /
                                       ("node_norms_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string reports = (folder / "reports.json").string();
  {
    std::vector<Example> examples = Examples();
    examples.push_back({"FIRST.PSC", {{"B0", 0.5}, {"A1", 1.25}}});  // unstable
    // The stream lives only in this block, so it is flushed and closed before Python opens the
    // file.
    std::ofstream out(reports);
    NodeOptions options;
    options.nodes = true;
    options.noise = true;
    options.bits = 16;
    for (const Example& example : examples) {
      // Report builds its own NodeOptions, so bits is handed over to match the options NodeJson
      // gets.
      const NodeReport report = Report(FileLines(ExamplePath(example.file)), example.values,
                                       NoiseAt::kProducts, options.bits);
      out << NodeJson(example.file, report, options) << "\n";
    }
  }
  const std::string script =
      std::string(PROJECT_SOURCE_DIR_PATH) + "/analyser/nodes/node_norms_check.py";
  std::FILE* pipe = popen(("/usr/bin/python3 " + script + " " + reports + " 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  // The output is read to its end before pclose, so the script can't block on a full pipe; stderr
  // is merged in and becomes the failure message.
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
  EXPECT_EQ(pclose(pipe), 0) << said;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace korvel
