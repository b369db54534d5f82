/*
 * Drives RunBatch over small netlists written to a temporary folder and checks the exit code, the
 * text output and the error lines. The fixture creates the files before each test and deletes the
 * folder after it. Run turns bare names into paths and empties both streams, so that a test can
 * call it several times and look at the last call alone. The bounds are tried from both sides: the
 * same file is refused under the original options and analysed under the default ones.
 */
#include "analyser/analysis/batch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace korvel {
namespace {

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    folder = std::filesystem::temp_directory_path() /
             ("korvel_batch_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Write("first.psc", "IN 1\r\nOUT 2\r\nM 1 2 1\r\nD 2 3\r\nA 3 2\r\n");
    Write("syntax.psc", "IN 1\r\nAD 1 2\r\n");
    std::string many = "IN 1\r\nOUT 2\r\nM 1 2 1\r\n";
    // Adds 198 comment lines to the 3 records, 201 lines in all: one more than the 200 of the
    // original bounds.
    for (int i = 3; i < 201; ++i) many += "*\r\n";
    Write("long.psc", many);
    // One numerator term; 4^4 loop terms in the denominator, beyond the original 199.
    std::string wide = "IN 1\r\nOUT 2\r\nA 1 2\r\nD 2 3\r\n";
    // The sections run 3-4, 4-5, 5-6 and 6-2 with four parallel branches each, and D from 2 to 3
    // closes the loop, so 4 * 4 * 4 * 4 = 256 different products arise.
    const int nodes[] = {3, 4, 5, 6, 2};
    for (int s = 0; s < 4; ++s) {
      for (const char* symbol : {"B", "C", "E", "G"}) {
        wide += symbol + std::to_string(s + 1) + " " + std::to_string(nodes[s]) + " " +
                std::to_string(nodes[s + 1]) + "\r\n";
      }
    }
    Write("wide_denominator.psc", wide);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }

  int Run(const std::vector<std::string>& names, const AnalysisOptions& options = {}) {
    std::vector<std::string> files;
    for (const std::string& name : names) files.push_back(Path(name));
    out.str("");
    err.str("");
    return RunBatch(files, out, err, options);
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(BatchTest, AnalysedFilesExitZeroWithTheWorkWindowText) {
  EXPECT_EQ(Run({"first.psc"}), kBatchAllAnalysed);
  const std::string one = out.str();
  EXPECT_TRUE(one.starts_with("\n         + 1 \n"));
  EXPECT_NE(one.find("         + 1 - A z^(-1) \n"), std::string::npos);
  EXPECT_EQ(Run({"first.psc", "first.psc"}), kBatchAllAnalysed);
  const std::string header = "==> " + Path("first.psc") + " <==\n";
  EXPECT_EQ(out.str(), header + one + "\n" + header + one);
  EXPECT_EQ(err.str(), "");
}

TEST_F(BatchTest, FailuresGoOnWithTheNextFileAndSetTheExitCode) {
  const auto header = [&](const std::string& name) { return "==> " + Path(name) + " <==\n"; };
  EXPECT_EQ(Run({"missing.psc", "first.psc"}), kBatchFileNotFound);
  EXPECT_TRUE(out.str().starts_with(header("missing.psc") + "File not found\n\n" +
                                    header("first.psc") + "\n         + 1 \n"));
  EXPECT_EQ(err.str(), "korvel: " + Path("missing.psc") + ": File not found\n");

  // The refusal comes first here, so its code must survive the milder one of the missing file.
  EXPECT_EQ(Run({"syntax.psc", "missing.psc"}), kBatchRefused);
  EXPECT_EQ(out.str(), header("syntax.psc") + "Syntax Error\nLine 2: symbol AD contains the letter D\n\n" +
                           header("missing.psc") + "File not found\n");

  const AnalysisOptions original = OriginalBoundsOptions();
  EXPECT_EQ(Run({"long.psc"}, original), kBatchRefused);
  EXPECT_EQ(out.str(), "The netlist has more than 200 lines\n");
  EXPECT_EQ(err.str(), "korvel: " + Path("long.psc") + ": The netlist has more than 200 lines\n");
  EXPECT_EQ(Run({"long.psc"}), kBatchAllAnalysed);  // the wide bounds read it
}

// A refusal that comes once the numerator is expanded leaves no part of H(z) on the output.
TEST_F(BatchTest, ARefusalAfterTheNumeratorPrintsNoPartOfTheTransferFunction) {
  EXPECT_EQ(Run({"wide_denominator.psc"}, OriginalBoundsOptions()), kBatchRefused);
  EXPECT_EQ(out.str(), "\nA polynomial of H(z) has more than 199 distinct terms\n");
  EXPECT_EQ(Run({"wide_denominator.psc"}), kBatchAllAnalysed);
  EXPECT_TRUE(out.str().starts_with("\n         + 1 \nH(z) = ")) << out.str();
}

// Once the output has gone bad (a full disk), the files after the current one are left alone.
TEST_F(BatchTest, StopsWhenTheOutputCannotBeWritten) {
  std::ostream broken(nullptr);  // every write fails
  std::ostringstream messages;
  RunBatch({Path("first.psc"), Path("missing.psc")}, broken, messages);
  // The missing second file would have put a line into messages, so an empty text shows that the
  // loop ended before it.
  EXPECT_EQ(messages.str(), "");
}

}  // namespace
}  // namespace korvel
