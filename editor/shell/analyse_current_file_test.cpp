/*
 * Drives AnalyseCurrentFile through a scripted backend, which hands out the keys queued in it and
 * lists the commands given to it. A case is judged by the keys left over, the command line, the
 * file on disk and the isModified flag. The fixture gives each test its own folder and an editor
 * with a small schematic; the test of the question builds its own editor, because its backend must
 * look at the screen while the answer is read.
 */
#include "editor/shell/analyse_current_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/shell/analyser_launch.h"
#include "editor/netlist/editor_test_support.h"
#include "editor/netlist/grid_test_support.h"
#include "editor/runtime/mik.h"
#include "editor/runtime/screen_text.h"

namespace pellan {
namespace {

namespace fs = std::filesystem;

class AnalyseCurrentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("analyse_current_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was cut short leaves its folder behind, and an old df2.psc or DF2.PSC in it could
    // change which spelling CurrentFileName finds.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Input, a delay and the output: a schematic that saves without a warning.
    pellan::testing::TestGrid g;
    g.Node(1, 1, 1).Input(1, 1).Delay(1, 1, pellan::testing::R).Node(1, 2, 2).Output(1, 2);
    t_.editor.grid = g.grid;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string Analyse(const fs::path& file) {
    return AnalyseCommandLine(AnalyserCommandLine(ProgramFolder()), file.string());
  }
  fs::path folder_;
  pellan::testing::TestEditor t_;
};

struct AnswerCase {
  int isModified;
  std::string answer;  // "" when no question is to be asked
  bool analysed;       // korvel started on the file
  bool saved;
};

TEST_F(AnalyseCurrentFileTest, AsksOnlyWithUnsavedChangesAndFollowsTheAnswer) {
  const AnswerCase cases[] = {
      {0, "", true, false},      // saved: straight to the analyser
      {1, "y", true, true},      // saves first
      {1, "Y", true, true},
      {1, "n", true, false},     // the file as it is on disk
      {1, "x", true, false},     // any other key is a no
      {1, "\x1b", false, false}, // Esc stays in the editor
  };
  for (const AnswerCase& c : cases) {
    const fs::path file = folder_ / "DF2.PSC";
    // Written afresh for each case, so that a file starting with IN at the end can only come from
    // a save in this round.
    std::ofstream(file, std::ios::trunc) << "OLD\r\n";
    t_.editor.document = {(folder_ / "DF2").string(), ".PSC", 0, c.isModified};
    t_.backend.commands.clear();
    t_.backend.keys.clear();
    if (!c.answer.empty()) t_.backend.keys.push_back(c.answer);

    AnalyseCurrentFile(t_.editor);

    const std::string what = "answer '" + c.answer + "'";
    EXPECT_TRUE(t_.backend.keys.empty()) << what;  // the answer, and no more, was read
    if (c.analysed) {
      ASSERT_EQ(t_.backend.commands.size(), 1u) << what;
      EXPECT_EQ(t_.backend.commands[0], Analyse(file)) << what;
    } else {
      EXPECT_TRUE(t_.backend.commands.empty()) << what;
    }
    const std::string contents = Contents(file);
    EXPECT_EQ(contents.rfind("IN", 0) == 0, c.saved) << what << ": " << contents;
    // A save clears the flag. After "n" the file still reads OLD and isModified is still 1,
    // although korvel has been started.
    EXPECT_EQ(t_.editor.document.isModified, c.saved ? 0 : c.isModified) << what;
  }
}

// Looks at the message row when the answer is read.
struct PeekingBackend : pellan::testing::ScriptedBackend {
  std::string ReadKey(const Screen& screen) override {
    rowWhenAsked = ScreenText(screen, 24, 1, 80);
    return ScriptedBackend::ReadKey(screen);
  }
  std::string rowWhenAsked;
};

TEST_F(AnalyseCurrentFileTest, TheQuestionIsCentredOnTheMessageRowAndEscClearsIt) {
  const Font font = pellan::testing::LoadTestFont();
  Screen screen(font);
  PeekingBackend backend;
  Runtime runtime(backend, screen);
  Editor editor(runtime);
  editor.document = {(folder_ / "DF2").string(), ".PSC", 0, 1};
  backend.keys.push_back("\x1b");
  AnalyseCurrentFile(editor);
  // The question names all three answers; Esc in the style of Y and N.
  const std::string question = Mik("Схемата не е записана във файл. Запис (Y/N/Esc) ");
  // MIK holds one byte per character, so the question's 48 characters are 48 bytes and 48 screen
  // columns, and offset 16 in the row is column 17.
  EXPECT_EQ(SaveBeforeAnalysisQuestion(), question);
  // Column 41 - 48 / 2 = 17.
  EXPECT_EQ(backend.rowWhenAsked.substr(16, 48), question);
  EXPECT_EQ(ScreenText(screen, 24, 2, 78), std::string(78, ' '));
}

// Unsaved changes alone do not bring the question: without a name there is nothing to save under,
// so no key is queued and the command carries no --analyse argument.
TEST_F(AnalyseCurrentFileTest, ANameWithoutFileGoesToTheDialogueAsAltHDoes) {
  t_.editor.document = {"", "", 0, 1};
  AnalyseCurrentFile(t_.editor);
  ASSERT_EQ(t_.backend.commands.size(), 1u);
  EXPECT_EQ(t_.backend.commands[0], AnalyserCommandLine(ProgramFolder()));
  EXPECT_EQ(t_.editor.document.isModified, 1);
}

TEST_F(AnalyseCurrentFileTest, TheFileIsNamedAsTheDiskSpellsIt) {
  std::ofstream(folder_ / "df2.psc") << "IN 1 2\r\n";
  // The capital letters and the empty extension both differ from df2.psc; the result must take
  // both from the disk.
  t_.editor.document = {(folder_ / "DF2").string(), "", 0, 0};
  EXPECT_EQ(CurrentFileName(t_.editor), (folder_ / "df2.psc").string());
  const std::string cyrillic = Mik("ФИЛТЪР");
  std::ofstream(folder_ / "ФИЛТЪР.PSC") << "IN 1 2\r\n";
  // Joining an empty path adds the closing separator, so the MIK bytes of the name can be appended
  // as a plain string. The command must hold the name in UTF-8, as the file was created.
  t_.editor.document = {(folder_ / "").string() + cyrillic, ".PSC", 0, 0};
  AnalyseCurrentFile(t_.editor);
  ASSERT_EQ(t_.backend.commands.size(), 1u);
  EXPECT_NE(t_.backend.commands[0].find("--analyse '" + (folder_ / "ФИЛТЪР.PSC").string() + "'"),
            std::string::npos)
      << t_.backend.commands[0];
}

}  // namespace
}  // namespace pellan
