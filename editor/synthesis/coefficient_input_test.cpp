/*
 * Checks the parsing of coefficient lists and files, both the values read and the messages for
 * faulty input. The file tests write their text through the fixture into one file in a temporary
 * folder and hand its path to a reader.
 */
#include "editor/synthesis/coefficient_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace pellan {
namespace {

namespace fs = std::filesystem;

class CoefficientInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("synthesis_input_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Each call overwrites the same file, so a reader must be done with one text before the next is
  // written. The temporary stream closes at the end of its statement, which puts the text on disk
  // before the path is returned.
  std::string File(const std::string& text) {
    const std::string path = (folder_ / "input.txt").string();
    std::ofstream(path) << text;
    return path;
  }
  fs::path folder_;
};

TEST_F(CoefficientInputTest, ListsAndTheirFaults) {
  std::string error;
  EXPECT_EQ(ParseNumberList(" 1, -0.5 ,2.5e-3", error), (std::vector<double>{1, -0.5, 2.5e-3}));
  EXPECT_TRUE(ParseNumberList("1e-320", error));  // an underflow is a (tiny) number
  // strtod itself accepts "inf" and turns 1e999 into infinity; the check for a finite value
  // refuses both.
  for (const char* bad : {"1,,2", "1,x", "", "1,inf", "1e999"}) {
    error.clear();
    EXPECT_FALSE(ParseNumberList(bad, error)) << bad;
    EXPECT_NE(error.find("is not a number"), std::string::npos) << bad;
  }
}

TEST_F(CoefficientInputTest, NormalisedByA0WithoutTrailingZeros) {
  std::string error;
  // Division by 2 gives b = {1, 2, 0} and a = {1, 0.5, 0, 0}; then the zeros at the end go.
  const auto f = Normalised({2, 4, 0}, {2, 1, 0, 0}, error);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->b, (std::vector<double>{1, 2}));
  EXPECT_EQ(f->a, (std::vector<double>{1, 0.5}));
  EXPECT_FALSE(Normalised({1}, {0, 1}, error));
  EXPECT_EQ(error, "a[0] must not be 0");
  EXPECT_FALSE(Normalised({0, 0}, {1}, error));
  EXPECT_EQ(error, "b is all zeros");
}

TEST_F(CoefficientInputTest, SectionsFileAsNumpyWritesIt) {
  std::string error;
  const auto sections = ReadSectionsFile(
      File("# b0 b1 b2 a0 a1 a2\n2.000000000000000000e+00 0 0 2 1 0\n1 2 1 1 -0.5 0.25\n"), error);
  ASSERT_TRUE(sections) << error;
  ASSERT_EQ(sections->size(), 2u);
  // The first row has a0 = 2 and a1 = 1, hence 0.5.
  EXPECT_EQ((*sections)[0].a[1], 0.5);
  EXPECT_EQ((*sections)[0].Order(), 1);
  EXPECT_EQ((*sections)[1].Order(), 2);
  struct Case {
    std::string text, message;
  };
  for (const Case& c : {Case{"1 2 3 1 0\n", "has 5 numbers, not 6"},
                        Case{"1 2 3 0 1 1\n", "a0 must not be 0"},
                        Case{"1 2 x 1 0 0\n", "\"x\" is not a number"},
                        Case{"# nothing\n", "no numbers in it"}}) {
    EXPECT_FALSE(ReadSectionsFile(File(c.text), error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(CoefficientInputTest, ValuesFileNamesTheDirectFormsMultipliers) {
  std::string error;
  const auto f = ReadValuesFile(File("# DF2\nB0 = 0.5\nB2 = 0.25\nA1 = 1.25\n"), error);
  ASSERT_TRUE(f) << error;
  // B1 is not in the file and becomes 0; A1 = 1.25 changes its sign on the way into a[1].
  EXPECT_EQ(f->b, (std::vector<double>{0.5, 0, 0.25}));
  EXPECT_EQ(f->a, (std::vector<double>{1, -1.25}));
  // In turn: a[0] is fixed at 1, an unknown letter, no equals sign, and text after the index.
  for (const char* bad : {"A0 = 1\n", "K1 = 0.5\n", "B1 0.5\n", "B1x = 2\n"}) {
    EXPECT_FALSE(ReadValuesFile(File(bad), error)) << bad;
  }
}

TEST_F(CoefficientInputTest, ZerosPolesGainFile) {
  std::string error;
  const auto zpk = ReadZerosPolesGainFile(File("0 -1 0\n1 0.5 0.5\n1 0.5 -0.5\n2 3 0\n"), error);
  ASSERT_TRUE(zpk) << error;
  EXPECT_EQ(zpk->zeros.size(), 1u);
  EXPECT_EQ(zpk->poles.size(), 2u);
  EXPECT_EQ(zpk->gain, 3);
  EXPECT_FALSE(ReadZerosPolesGainFile(File("0 -1 0\n"), error));
  EXPECT_NE(error.find("no gain"), std::string::npos);
  // The unknown KIND 3 fails although a valid gain follows.
  EXPECT_FALSE(ReadZerosPolesGainFile(File("3 1 0\n2 1 0\n"), error));
}

}  // namespace
}  // namespace pellan
