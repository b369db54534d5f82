/*
 * Checks ListFiles against real files in a temporary folder and NameMatches on plain strings. The
 * fixture creates the folder before a test and removes it afterwards; tests fill it with Touch and
 * search it through Pattern, which puts the folder in front of the name pattern. Parameterised
 * tables cover wildcards, case and result codes, while separate tests cover the list limit, MIK
 * names and the current folder.
 */
#include "editor/ui/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace pellan {
namespace {

namespace fs = std::filesystem;

// The folder name holds the process id and the test name, so tests running at the same time do not
// share files.
class FileListTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised test names contain a slash before the case number, which would otherwise split
    // the folder name in two.
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = fs::temp_directory_path() / ("file_list_test_" + std::to_string(::getpid()) + "_" + name);
    // Leftovers of an interrupted run with the same process id would add unexpected names to the
    // lists.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The temporary stream closes at the end of the statement, so the file exists once Touch
  // returns.
  void Touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }
  // An empty name pattern leaves a trailing slash after the folder, which ListFiles takes as an
  // empty name part.
  std::string Pattern(const std::string& namePattern) const { return (folder_ / namePattern).string(); }

  fs::path folder_;
};

// `names` is compared in order, so a case checks the sorting as well as the matching.
struct PatternCase {
  const char* pattern;
  std::vector<std::string> names;
  int error;
};

class FileListPatternTest : public FileListTest, public testing::WithParamInterface<PatternCase> {};

TEST_P(FileListPatternTest, ListsMatchingOrdinaryFilesSorted) {
  for (const char* name : {"FILTER.PSC", "filter2.psc", "Other.txt", "NOEXT", ".hidden.psc", "LOGO.PSC.BAK"}) {
    Touch(name);
  }
  // The folder is named like a program file, so only the check for ordinary files can keep it out
  // of "*.psc" and "dir.psc".
  fs::create_directory(folder_ / "DIR.PSC");
  fs::create_directory(folder_ / "FILTERS");
  const FileList list = ListFiles(Pattern(GetParam().pattern));
  EXPECT_EQ(list.names, GetParam().names);
  EXPECT_EQ(list.error, GetParam().error);
}

// FILTER.PSC sorts before filter2.psc because "." comes before "2". "*.hidden.psc" would match
// .hidden.psc with an empty star, so its empty result shows that names starting with a dot are
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FileListPatternTest,
    testing::Values(PatternCase{"filter.psc", {"FILTER.PSC"}, kSearchNoMoreFiles},
                    PatternCase{"FILTER.PSC", {"FILTER.PSC"}, kSearchNoMoreFiles},
                    PatternCase{"*.psc", {"FILTER.PSC", "filter2.psc"}, kSearchNoMoreFiles},
                    PatternCase{"*.PSC", {"FILTER.PSC", "filter2.psc"}, kSearchNoMoreFiles},
                    PatternCase{"filter?.psc", {"filter2.psc"}, kSearchNoMoreFiles},
                    PatternCase{"F*", {"FILTER.PSC", "filter2.psc"}, kSearchNoMoreFiles},
                    PatternCase{"*", {"FILTER.PSC", "filter2.psc", "LOGO.PSC.BAK", "NOEXT", "Other.txt"},
                                kSearchNoMoreFiles},
                    PatternCase{"*.*", {"FILTER.PSC", "filter2.psc", "LOGO.PSC.BAK", "NOEXT", "Other.txt"},
                                kSearchNoMoreFiles},
                    PatternCase{"noext.*", {"NOEXT"}, kSearchNoMoreFiles},
                    PatternCase{"?????", {"NOEXT"}, kSearchNoMoreFiles},
                    PatternCase{"*.hidden.psc", {}, kSearchFileNotFound},
                    PatternCase{"dir.psc", {}, kSearchFileNotFound},
                    PatternCase{"nothing*", {}, kSearchFileNotFound},
                    PatternCase{"", {}, kSearchFileNotFound},
                    PatternCase{"missing/*.psc", {}, kSearchPathNotFound}));

TEST_F(FileListTest, StopsAtTheListSize) {
  // The names run from F1000 to F1129; four digits throughout make sorted order the same as
  // numeric order.
  for (int i = 0; i < 130; ++i) Touch("F" + std::to_string(1000 + i) + ".PSC");
  const FileList list = ListFiles(Pattern("*.psc"));
  ASSERT_EQ(list.names.size(), 128u);
  EXPECT_EQ(list.names.front(), "F1000.PSC");
  EXPECT_EQ(list.names.back(), "F1127.PSC");
  EXPECT_EQ(list.error, kSearchFull);

  // Removing two files leaves exactly 128: the list is as long as before, but the search now
  // counts as complete.
  fs::remove(folder_ / "F1128.PSC");
  fs::remove(folder_ / "F1129.PSC");
  const FileList exact = ListFiles(Pattern("*.psc"));
  EXPECT_EQ(exact.names.size(), 128u);
  EXPECT_EQ(exact.error, kSearchNoMoreFiles);
}

TEST_F(FileListTest, NamesOnDiskComeBackAsMikTexts) {
  Touch("Филтър.PSC");
  Touch("\xE2\x82\xAC.PSC");  // MIK has no euro sign: such a name could not be opened again
  const FileList list = ListFiles(Pattern("*.psc"));
  ASSERT_EQ(list.names.size(), 1u);
  // Six Cyrillic letters come back as six bytes, one for each letter.
  EXPECT_EQ(list.names[0], "\x94\xA8\xAB\xB2\xBA\xB0.PSC");
}

TEST_F(FileListTest, PatternWithoutFolderSearchesTheCurrentFolder) {
  Touch("ONE.PSC");
  const fs::path before = fs::current_path();
  // The current folder belongs to the whole process, so it is put back before the check and before
  // TearDown removes the folder.
  fs::current_path(folder_);
  const FileList list = ListFiles("one.psc");
  fs::current_path(before);
  EXPECT_EQ(list.names, std::vector<std::string>{"ONE.PSC"});
}

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

class NameMatchesTest : public testing::TestWithParam<MatchCase> {};

TEST_P(NameMatchesTest, WildcardsAndCase) {
  EXPECT_EQ(NameMatches(GetParam().pattern, GetParam().name), GetParam().matches)
      << GetParam().pattern << " ~ " << GetParam().name;
}

// "f*.*" matches FILTER through the rule for names without a dot, but "f*.p" does not end in ".*"
// and gets no second try. The last case shows that case folding stops at ASCII.
INSTANTIATE_TEST_SUITE_P(
    Names, NameMatchesTest,
    testing::Values(MatchCase{"a*b*c", "aXXbYc", true}, MatchCase{"a*b*c", "aXXbYcd", false},
                    MatchCase{"*c", "abcbc", true}, MatchCase{"?", "ab", false},
                    MatchCase{"??", "ab", true}, MatchCase{"*.psc", "x.psc.bak", false},
                    MatchCase{"f*.*", "FILTER", true}, MatchCase{"f*.p", "FILTER", false},
                    MatchCase{"**", "", true}, MatchCase{"ж.psc", "Ж.psc", false}));

}  // namespace
}  // namespace pellan
