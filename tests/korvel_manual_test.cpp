// korvel's manual page renders without a warning and documents every option the program
// lists in its usage text.
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "program_run.h"

namespace e2e {
namespace {

// Renders the page from the source tree with man and searches the text for its section headings
// and for the options that korvel --help prints. The usage text is the reference, so a new option
// without an entry in the page fails the test.
const std::string kPage = std::string(PROJECT_SOURCE_DIR_PATH) + "/man/korvel.1";
const std::string kMan = "/usr/bin/man";

TEST(KorvelManualTest, RendersAndDocumentsEveryOption) {
  if (!std::filesystem::exists(kMan)) GTEST_SKIP() << kMan << " is not installed (man-db)";
  const ProgramResult page = RunProgram(kMan, {"--warnings", "-l", "-P", "cat", kPage});
  ASSERT_EQ(page.exitCode, 0) << page.err;
  EXPECT_EQ(page.err, "");  // no warning of the formatter
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS",
                              "THE NETLIST", "THE BATCH FORM", "THE DIALOGUE"}) {
    // The line ends on both sides demand a heading alone on its line; the word within a sentence
    // does not count.
    EXPECT_NE(page.out.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
  }

  const ProgramResult usage = RunProgram(kKorvel, {"--help"});
  ASSERT_EQ(usage.exitCode, 0);
  std::istringstream lines(usage.out);
  int options = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("  --")) continue;
    // Cuts the option at the next space: "  --analyse NAME" gives "--analyse".
    const std::string option = line.substr(2, line.find(' ', 2) - 2);
    ++options;
    EXPECT_NE(page.out.find("       " + option), std::string::npos)
        << option << " is not among the page's options";
  }
  EXPECT_GE(options, 3);
}

}  // namespace
}  // namespace e2e
