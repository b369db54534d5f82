/*
 * Checks how command lines become options or an error message, and that a bad key script yields no
 * backend. Parse builds the argv that main would receive, so the cases read as plain argument
 * lists.
 */
#include "editor/runtime/sdl/launch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "editor/runtime/mik.h"

namespace pellan {
namespace {

LaunchOptions Parse(std::vector<std::string> arguments) {
  // The parser starts at argv[1], so the program name has to be there. It goes in before any
  // pointer is taken, since inserting can move the strings.
  arguments.insert(arguments.begin(), "pellan");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // argv ends in a null pointer as main's does; the count, taken from arguments, leaves it out.
  argv.push_back(nullptr);
  return ParseLaunchOptions(static_cast<int>(arguments.size()), argv.data());
}

TEST(LaunchOptionsTest, ReadsTheScriptedSessionOptions) {
  const LaunchOptions options =
      Parse({"--headless", "--keys", "k.txt", "--screenshot=out.png", "FILTER.PSC"});
  EXPECT_EQ(options.error, "");
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.keysPath, "k.txt");
  EXPECT_EQ(options.screenshotPath, "out.png");
  EXPECT_EQ(options.schematic, "FILTER.PSC");

  const LaunchOptions plain = Parse({});
  EXPECT_EQ(plain.error, "");
  EXPECT_FALSE(plain.headless);
  EXPECT_TRUE(plain.schematic.empty());

  // After "--" a name may begin with a dash; without it "-odd.psc" would be an unknown option.
  const LaunchOptions window = Parse({"--keys=demo.txt", "--", "-odd.psc"});
  EXPECT_EQ(window.error, "");
  EXPECT_FALSE(window.headless);
  EXPECT_EQ(window.keysPath, "demo.txt");
  EXPECT_EQ(window.schematic, "-odd.psc");
}

// The command line spells names in UTF-8; the editor takes them as MIK texts, as F3 lists them.
TEST(LaunchOptionsTest, ASchematicNameBecomesTheEditorsName) {
  const LaunchOptions cyrillic = Parse({"ФИЛТЪР.PSC"});
  EXPECT_EQ(cyrillic.error, "");
  EXPECT_EQ(cyrillic.schematic, Mik("ФИЛТЪР.PSC"));
  // An ASCII name comes through unchanged, with its folder part and its lower case.
  EXPECT_EQ(Parse({"../work/fir4.psc"}).schematic, "../work/fir4.psc");
}

struct BadCase {
  std::vector<std::string> arguments;
  const char* error;
};

TEST(LaunchOptionsTest, BadCommandLinesGetAClearMessage) {
  const BadCase cases[] = {
      {{"--headless"}, "--headless needs --keys SCRIPT (the keys of the session)"},
      {{"--keys"}, "--keys needs a file name"},
      {{"--keys="}, "--keys needs a file name"},
      {{"--screenshot"}, "--screenshot needs a file name"},
      {{"--fast"}, "unknown option --fast"},
      {{"A.PSC", "B.PSC"}, "only one schematic file can be named (\"A.PSC\" and \"B.PSC\")"},
      {{"ФИЛТЪР.PSC", "Б.PSC"},
       "only one schematic file can be named (\"ФИЛТЪР.PSC\" and \"Б.PSC\")"},
      {{"FÜR.PSC"}, "FÜR.PSC: the editor cannot spell this name"},  // no MIK letter
      {{"A\xFF.PSC"}, "A\xFF.PSC: the editor cannot spell this name"},  // not UTF-8
  };
  for (const BadCase& c : cases) EXPECT_EQ(Parse(c.arguments).error, c.error);
}

TEST(MakeBackendTest, ABadScriptIsReportedBeforeTheSessionStarts) {
  const std::string path = ::testing::TempDir() + "launch_bad_keys.txt";
  std::ofstream(path) << "ab<Nonsense>";
  LaunchOptions options = Parse({"--headless", "--keys", path});
  std::string error;
  EXPECT_EQ(MakeBackend(options, error), nullptr);
  // Columns count from 1: a and b are 1 and 2, so the bracket opens at 3.
  EXPECT_EQ(error, path + ", line 1, column 3: unknown key <Nonsense>");

  // The temporary stream closes at the end of this statement, so the whole script is in the file
  // when MakeBackend opens it. The same options now give a backend, as only the script was at
  // fault.
  std::ofstream(path) << "ab";
  EXPECT_NE(MakeBackend(options, error), nullptr);
}

}  // namespace
}  // namespace pellan
