// The batch form of korvel: file names on the command line, results on standard output.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "program_run.h"

namespace e2e {
namespace {

const std::string kKorvel = std::string(BIN_DIR) + "/korvel";
const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/korvel/";

std::string ReadFixture(const std::string& name) {
  std::ifstream file(kFixtures + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(KorvelBatchTest, WorkedExamplesInOneRun) {
  const ProgramResult result =
      RunProgram(kKorvel, {kFixtures + "first_order.psc", kFixtures + "kg_example.psc"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, ReadFixture("first_order.expected") + ReadFixture("kg_example.expected"));
  EXPECT_EQ(result.err, "");
}

TEST(KorvelBatchTest, ExitCodesAndMessages) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvel_batch_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "bad.psc", std::ios::binary) << "IN 1\r\nA -1 2\r\n";

  const ProgramResult missing = RunProgram(kKorvel, {(folder / "none.psc").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "File not found\n");
  EXPECT_EQ(missing.err, "korvel: " + (folder / "none.psc").string() + ": File not found\n");

  const ProgramResult refused =
      RunProgram(kKorvel, {(folder / "bad.psc").string(), kFixtures + "first_order.psc"});
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_EQ(refused.out, "Syntax Error\nLine 2: negative node number -1\n" +
                             ReadFixture("first_order.expected"));
  EXPECT_EQ(refused.err,
            "korvel: " + (folder / "bad.psc").string() + ": Line 2: negative node number -1\n");
  std::filesystem::remove_all(folder);
}

// A netlist of 201 lines: beyond the original tables, well within the default ones.
TEST(KorvelBatchTest, OriginalBoundsOptionRestoresTheOldRefusals) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvel_bounds_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "long.psc").string();
  {
    std::ofstream out(file, std::ios::binary);
    out << "IN 1\r\nOUT 2\r\nM 1 2 1\r\n";
    for (int line = 3; line < 201; ++line) out << "*\r\n";
  }
  const ProgramResult original = RunProgram(kKorvel, {"--original-bounds", file});
  EXPECT_EQ(original.exitCode, 3);
  EXPECT_EQ(original.out, "The netlist has more than 200 lines\n");
  const ProgramResult wide = RunProgram(kKorvel, {file});
  EXPECT_EQ(wide.exitCode, 0);
  EXPECT_NE(wide.out.find("         + 1 \n"), std::string::npos) << wide.out;
  std::filesystem::remove_all(folder);
}

// A chain of 50 nodes and a dense graph of 11: beyond the walk, expanded by minors. Two runs
// of the program print the same bytes.
TEST(KorvelBatchTest, TwoRunsPrintTheSameBytes) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvel_twice_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string chain = (folder / "chain.psc").string();
  const std::string dense = (folder / "dense.psc").string();
  {
    std::ofstream out(chain, std::ios::binary);
    out << "IN 1\r\nOUT 50\r\n";
    for (int i = 1; i < 50; ++i) out << "A " << i << " " << i + 1 << "\r\nD " << i + 1 << " " << i << "\r\n";
  }
  {
    std::ofstream out(dense, std::ios::binary);
    out << "IN 1\r\nOUT 11\r\n";
    for (int from = 1; from <= 11; ++from) {
      for (int to = 1; to <= 11; ++to) {
        if (from != to) out << (from < to ? "A " : "D ") << from << " " << to << "\r\n";
      }
    }
  }
  const ProgramResult first = RunProgram(kKorvel, {chain, dense});
  const ProgramResult second = RunProgram(kKorvel, {chain, dense});
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(first.out.find("H(z) = "), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace e2e
