// pellan --synthesise run as a program: the faults it refuses, and the ways of giving the
// coefficients that must come to the same schematic.
#include <gtest/gtest.h>
#include <sys/stat.h>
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

// Runs pellan --synthesise as a child process and judges it from outside, by exit code, error text
// and the files it leaves. Synthesise puts the mode switch in front of a test's arguments, while
// Path, Write and Read place and fetch files in one scratch folder. The tests of one process use
// the same folder path, so each relies on TearDown having emptied it for the next.
class PellanSynthesisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("pellan_synthesis_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string Read(const std::string& name) const {
    // Binary mode makes comparisons byte for byte. A file that cannot be opened reads as an empty
    // string, so check the exit code before trusting a comparison.
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // child process looks for it.
    std::ofstream(folder_ / name) << text;
  }
  e2e::ProgramResult Synthesise(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "--synthesise");
    return e2e::RunProgram(kPellan, arguments);
  }
  fs::path folder_;
};

TEST_F(PellanSynthesisTest, RefusesWithTheReasonAndWritesNothing) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  };
  const std::string out = Path("OUT.PSC");
  // 23 ones are b[0] to b[22], hence order 22: one more than df2 can place, two more than cascade.
  const std::string order22 = "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1";
  // Exit code 2 stands for a faulty command line, 4 for coefficients or input files that are
  // refused. Each message is only a fragment to be found in the error text. The repeated pole
  // comes from 1 - z^-1 + 0.25 z^-2 = (1 - 0.5 z^-1)^2, a double pole at 0.5.
  const Case cases[] = {
      {{"df3", "--b", "1", out}, 2, "\"df3\" is no structure"},
      {{"df2", out}, 2, "give the coefficients one way"},
      {{"df2", "--b", "1", "--sos", "x", out}, 2, "give the coefficients one way"},
      {{"df2", "--b", "1"}, 2, "no schematic named"},
      {{"df2", "--b", "1", "--b", "2", out}, 2, "--b is given twice"},
      {{"df2", "--b", "1", "--dpi", "3", out}, 2, "unknown option --dpi"},
      {{"df2", "--b", "1,x", out}, 4, "\"x\" in \"1,x\" is not a number"},
      {{"df2", "--b", "1", "--a", "0,1", out}, 4, "a[0] must not be 0"},
      {{"df2", "--b", order22, out}, 4,
       "df2 of order 22 does not fit the 25 x 24 grid: the largest that fits is order 21"},
      {{"cascade", "--b", order22, "--a", "1,0.5", out}, 4, "the largest that fits is order 20 (10 sections)"},
      {{"cascade", "--b", "0,1", "--a", "1,0.5", out}, 4, "b[0] is 0"},
      {{"fir", "--b", "1", "--a", "1,0.5", out}, 4, "fir has no feedback: a must be 1"},
      {{"lattice", "--b", "1,2", out}, 4, "K1 = 2 is not inside (-1, 1)"},
      {{"lattice", "--b", "1,2,3", "--a", "1,0.5", out}, 4, "the lattice-ladder needs b no longer than a"},
      {{"lattice", "--b", "1", "--a", "1,-1.5", out}, 4, "K1 = -1.5 is not inside (-1, 1): a has a root"},
      {{"parallel", "--b", "1", "--a", "1,-1,0.25", out}, 4, "a repeated pole"},
      {{"parallel", "--b", "1", "--a", "1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1", out},
       4, "parallel of order 15 does not fit the 25 x 24 grid: the largest that fits is order 14"},
      {{"df2", "--sos", Path("NONE"), out}, 4, "cannot read it"},
      {{"df2", "--sos", "/dev/zero", out}, 4, "/dev/zero: cannot read it: not an ordinary file"},
      {{"df2", "--b", "1,1e200", out}, 4, "the coefficient B1 = 1e+200 is outside 1e-99 to 1e99"},
      {{"tfir", "--b", "1,1e-320", out}, 4, "the coefficient B1 = 9.99989e-321 is outside"},
  };
  for (const Case& c : cases) {
    const e2e::ProgramResult result = Synthesise(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[0] << " " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // All cases name the same output, so checking inside the loop ties a stray file to the case
    // that wrote it.
    EXPECT_FALSE(fs::exists(out)) << c.message;
  }
}

// b and a as lists, as a values file, as the sections and as zeros, poles and gain: one
// filter, one schematic for each structure.
TEST_F(PellanSynthesisTest, EveryWayOfGivingTheCoefficientsGivesTheSameSchematic) {
  // (1 + z^-1)^2 / (1 - z^-1 + 0.5 z^-2): zeros -1, -1; poles 0.5 +- 0.5j; gain 1.
  Write("f.values", "B0 = 1\nB1 = 2\nB2 = 1\nA1 = 1\nA2 = -0.5\n");
  // A section is b0 b1 b2 a0 a1 a2, with a signed as in the --a list. The values file holds the
  // feedback gains instead, with the sign turned: a[1] = -1 becomes A1 = 1, and a[2] = 0.5 becomes
  // A2 = -0.5.
  Write("f.sos", "1.000000000000000000e+00 2.000000000000000000e+00 1.000000000000000000e+00 "
                 "1.000000000000000000e+00 -1.000000000000000000e+00 5.000000000000000000e-01\n");
  // Each row is a kind, a real and an imaginary part: 0 for a zero, 1 for a pole, 2 for the gain.
  // The poles add up to 1 and multiply to 0.5, which gives the same denominator.
  Write("f.zpk", "0 -1 0\n0 -1 0\n1 0.5 0.5\n1 0.5 -0.5\n2 1 0\n");
  for (const std::string structure : {"df1", "df2", "tdf2", "cascade"}) {
    ASSERT_EQ(Synthesise({structure, "--b", "1,2,1", "--a", "1,-1,0.5", Path("LIST.PSC")}).exitCode, 0);
    // The word serves as both option and file extension: "sos" becomes --sos with f.sos.
    for (const std::string way : {"values", "sos", "zpk"}) {
      const e2e::ProgramResult result =
          Synthesise({structure, "--" + way, Path("f." + way), Path("FILE.PSC")});
      // FILE.PSC is reused in every round, so after a failed run the comparison could see the
      // previous round's schematic; the exit code tells the two apart.
      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(Read("FILE.PSC"), Read("LIST.PSC")) << structure << " from --" << way;
    }
  }
}

TEST_F(PellanSynthesisTest, SymbolicWritesTheValuesBesideTheSchematic) {
  ASSERT_EQ(Synthesise({"df2", "--symbolic", "--b", "1,2,1", "--a", "1,-1,0.5", Path("F")}).exitCode, 0);
  // The schematic carries the name B1 in place of the number 2.
  EXPECT_NE(Read("F.PSC").find("B1    4    6"), std::string::npos) << Read("F.PSC");
  // The values are grouped by delay, A before B, and a[0] gets no line.
  EXPECT_EQ(Read("F.values"), "# The coefficients of F (pellan --synthesise df2)\n"
                              "B0 = 1\nA1 = 1\nB1 = 2\nA2 = -0.5\nB2 = 1\n");
}

// The values file is replaced as a save replaces a file: a FIFO by its name is refused, not
// waited on, and an older values file is replaced whole.
TEST_F(PellanSynthesisTest, TheValuesFileIsReplacedTheSafeWay) {
  Write("F.values", "B0 = 7\n");
  ASSERT_EQ(Synthesise({"df2", "--symbolic", "--b", "1,2,1", "--a", "1,-1,0.5", Path("F")}).exitCode, 0);
  EXPECT_EQ(Read("F.values").find("B0 = 7"), std::string::npos);
  // Opening a FIFO for writing normally blocks until a reader comes, and there is none here: a
  // program that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(Path("G.values").c_str(), 0600), 0);
  const auto refused = Synthesise({"df2", "--symbolic", "--b", "1,2,1", "--a", "1,-1,0.5", Path("G")});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_NE(refused.err.find("G.values: cannot write it"), std::string::npos) << refused.err;
}

}  // namespace
