#include "editor/shell/file_names.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/runtime/backend.h"
#include "editor/runtime/mik.h"
#include "editor/shell/file_dialogue_test_support.h"

namespace pellan {
namespace {

TEST(FileNamesTest, ForbiddenCharacters) {
  for (int c = 0; c < 32; ++c) {
    EXPECT_TRUE(IsForbiddenInFileName(static_cast<unsigned char>(c))) << c;
  }
  for (char c : std::string("\"+,;<=>[]|")) EXPECT_TRUE(IsForbiddenInFileName(c)) << c;
  for (char c : std::string("AZaz09.*?_-:/\\ ")) EXPECT_FALSE(IsForbiddenInFileName(c)) << c;
  EXPECT_FALSE(IsForbiddenInFileName(0x80));  // Cyrillic А
  EXPECT_FALSE(IsForbiddenInFileName(0xFF));
}

struct SplitCase {
  const char* name;
  const char* base;
  const char* extension;
};

class SplitFileNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFileNameTest, FirstDotOfTheLastPathPartStartsTheExtension) {
  const SplitName split = SplitFileName(GetParam().name, ".PSC");
  EXPECT_EQ(split.base, GetParam().base);
  EXPECT_EQ(split.extension, GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SplitFileNameTest,
    ::testing::Values(SplitCase{"NONAME", "NONAME", ".PSC"}, SplitCase{"A.PSC", "A", ".PSC"},
                      SplitCase{"A.B.C", "A", ".B.C"}, SplitCase{".PSC", "", ".PSC"},
                      SplitCase{"A.", "A", "."}, SplitCase{"../x/F", "../x/F", ".PSC"},
                      SplitCase{"./d.e/F.DRW", "./d.e/F", ".DRW"},
                      SplitCase{"/tmp/F*", "/tmp/F*", ".PSC"}));

TEST(FileNamesTest, SplitWithoutDotTakesTheGivenExtension) {
  EXPECT_EQ(SplitFileName("PLAIN", "").extension, "");
}

TEST(FileNamesTest, EmptyBaseNames) {
  EXPECT_TRUE(IsEmptyBaseName(""));
  EXPECT_TRUE(IsEmptyBaseName("dir/"));
  EXPECT_FALSE(IsEmptyBaseName("dir/A"));
  EXPECT_FALSE(IsEmptyBaseName("A"));
}

TEST(FileNamesTest, WildcardsAndFolders) {
  EXPECT_TRUE(HasWildcard("F*.PSC"));
  EXPECT_TRUE(HasWildcard("F?"));
  EXPECT_FALSE(HasWildcard("dir/F.PSC"));
  EXPECT_EQ(FolderPart("/a/b/F.PSC"), "/a/b/");
  EXPECT_EQ(FolderPart("F.PSC"), "");
}

class EnterFileNameTest : public FileDialogueTest {
 protected:
  // Runs the entry with the prompt "P: " over `proposal`; returns the name it leaves.
  std::string Enter(std::string_view script, const std::string& proposal, bool& entered) {
    Editor& e = StartEditor(script);
    std::string name = proposal;
    entered = EnterFileName(e, "P: ", proposal, name);
    return name;
  }
};

TEST_F(EnterFileNameTest, EnterAndEsc) {
  bool entered = false;
  EXPECT_EQ(Enter("<Enter>", "OLD", entered), "OLD");
  EXPECT_TRUE(entered);
  EXPECT_EQ(Enter("X<Esc>", "OLD", entered), "X");  // the typed text stays the proposal
  EXPECT_FALSE(entered);
}

TEST_F(EnterFileNameTest, EchoOnTheMessageRow) {
  Editor& e = StartEditor("AB<Backspace>C");
  std::string name;
  EXPECT_THROW(EnterFileName(e, "P: ", "OLD", name), SessionEnd);
  // "P: " centred by its own length starts at column 40 once typing began.
  // Behind it only the blinking cursor, "_" or blank, depending on when the script ran out.
  const std::string row = MessageRow();
  EXPECT_EQ(row.substr(0, 43), std::string(38, ' ') + "P: AC");
  EXPECT_EQ(row.substr(44), std::string(34, ' '));
  EXPECT_EQ(name, "AC");
}

TEST_F(EnterFileNameTest, LongNameStaysOnTheRowAndIsKeptWhole) {
  const std::string longName(120, 'x');
  std::string erased = longName;
  for (int i = 0; i < 100; ++i) erased += "<Backspace>";
  bool entered = false;
  EXPECT_EQ(Enter(erased + "<Enter>", "OLD", entered), std::string(20, 'x'));

  Editor& e = StartEditor(longName + "<Enter>");
  const std::string rowsBelow = ScreenText(e.screen, 25, 1, 80);
  const std::string rowAbove = ScreenText(e.screen, 23, 1, 80);
  const std::string frameCell = ScreenText(e.screen, 24, 80, 1);
  std::string name;
  EXPECT_TRUE(EnterFileName(e, "P: ", "OLD", name));
  EXPECT_EQ(name, longName);
  // Nothing wrapped into row 25 or scrolled the screen, the blinking cursor kept off the
  // frame in column 80, and the row shows the name's end.
  EXPECT_EQ(ScreenText(e.screen, 25, 1, 80), rowsBelow);
  EXPECT_EQ(ScreenText(e.screen, 23, 1, 80), rowAbove);
  EXPECT_EQ(ScreenText(e.screen, 24, 80, 1), frameCell);
  EXPECT_EQ(ScreenText(e.screen, 24, 40, 40), "P: " + std::string(36, 'x') + " ");
}

TEST_F(EnterFileNameTest, LongProposalShowsItsEndAndBackspaceEditsIt) {
  const std::string proposal = "/" + std::string(90, 'd') + "/NAME.PSC";
  Editor& e = StartEditor("<Backspace><Backspace><Backspace><Backspace>");
  std::string name = proposal;
  EXPECT_THROW(EnterFileName(e, "P: ", proposal, name), SessionEnd);
  EXPECT_EQ(name, proposal.substr(0, proposal.size() - 4));
  const std::string row = MessageRow();
  EXPECT_EQ(row.substr(row.size() - 7, 6), "d/NAME");  // the name's end, the cursor after it
  EXPECT_EQ(row.find("PSC"), std::string::npos);
}

TEST_F(EnterFileNameTest, ProposalThatJustFitsIsCentredWithThePrompt) {
  // 77 characters start at column 2 (41 - 38.5, halves to even) and end in column 78, so the
  // cursor stays in column 79: the row shows prompt and proposal together.
  const std::string proposal = std::string(70, 'n') + ".PSC";
  Editor& e = StartEditor("");
  std::string name = proposal;
  EXPECT_THROW(EnterFileName(e, "P: ", proposal, name), SessionEnd);
  EXPECT_EQ(MessageRow().substr(0, 77), "P: " + proposal);
}

TEST_F(EnterFileNameTest, RandomKeysNeverLeaveTheMessageRow) {
  // Typed characters, Backspace, extended keys and control codes in any order, over short and
  // long proposals: the entry ends at Enter with the screen outside row 24 untouched.
  std::mt19937 random(7);
  const std::vector<std::string> keys = {"a", "Z", ".", "/", "*", "<Backspace>", "<Backspace>",
                                         "<Left>", "<F3>", "<Ctrl-Q>", "+", "<Tab>", "<Space>"};
  for (int run = 0; run < 200; ++run) {
    std::string script;
    const int length = static_cast<int>(random() % 150);
    for (int i = 0; i < length; ++i) script += keys[random() % keys.size()];
    const std::string proposal(random() % 120, 'p');
    Editor& e = StartEditor(script + "<Enter>");
    const std::string rowAbove = ScreenText(e.screen, 23, 1, 80);
    const std::string rowBelow = ScreenText(e.screen, 25, 1, 80);
    const std::string frameCell = ScreenText(e.screen, 24, 80, 1);
    std::string name;
    ASSERT_TRUE(EnterFileName(e, "P: ", proposal, name)) << script;
    EXPECT_EQ(e.screen.CurrentRow(), 24) << script;
    EXPECT_LE(e.screen.CurrentColumn(), 79) << script;
    EXPECT_EQ(ScreenText(e.screen, 23, 1, 80), rowAbove) << script;
    EXPECT_EQ(ScreenText(e.screen, 25, 1, 80), rowBelow) << script;
    EXPECT_EQ(ScreenText(e.screen, 24, 80, 1), frameCell) << script;
  }
}

}  // namespace
}  // namespace pellan
