/*
 * Runs the prompt functions on a headless screen with scripted keys and judges them by the
 * characters, cursor position and clock time they leave. A rig is built from a key script, a
 * prompt is usually drawn first, and the answer then comes from the same runtime. Tables drive the
 * centring and yes/no checks.
 */
#include "editor/ui/prompts.h"

#include <gtest/gtest.h>

#include "editor/runtime/mik.h"
#include "editor/runtime/screen_text.h"
#include "editor/runtime/headless/headless_test_support.h"

namespace pellan {
namespace {

// The base is built before the members, so its runtime is ready when editor takes it.
struct PromptRig : HeadlessRig {
  explicit PromptRig(std::string_view script = "") : HeadlessRig(script), editor(runtime) {}
  Editor editor;
};

// length counts MIK characters, not the UTF-8 bytes of text; column is the 1-based start.
struct PromptCase {
  const char* text;
  int length;
  int column;
};

class ShowPromptColumnTest : public testing::TestWithParam<PromptCase> {};

TEST_P(ShowPromptColumnTest, CentresOnColumnFortyOneHalvesToEven) {
  const PromptCase& c = GetParam();
  PromptRig rig;
  // The x fill shows how far the blanking reaches: columns 1 and 80 must keep theirs. For length
  // 43 at column 20 the text ends at 62, so 63 to 79 are 17 blanks.
  rig.screen.Locate(24, 1);
  rig.screen.PrintText(std::string(80, 'x'));
  const std::string text = Mik(c.text);
  ASSERT_EQ(static_cast<int>(text.size()), c.length);
  ShowPrompt(rig.editor, text);
  EXPECT_EQ(ScreenText(rig.screen, 24, c.column, c.length), text);
  EXPECT_EQ(ScreenText(rig.screen, 24, 2, c.column - 2), std::string(c.column - 2, ' '));
  const int end = c.column + c.length;
  EXPECT_EQ(ScreenText(rig.screen, 24, end, 81 - end), std::string(80 - end, ' ') + "x");
  EXPECT_EQ(ScreenText(rig.screen, 24, 1, 1), "x");
  EXPECT_EQ(rig.screen.CurrentRow(), 24);
  EXPECT_EQ(rig.screen.CurrentColumn(), end);
}

// Odd lengths fall on a half: 43 gives 41 - 21.5 = 19.5, which goes to 20, while 42 gives exactly
// 20.
INSTANTIATE_TEST_SUITE_P(
    EditorQuestions, ShowPromptColumnTest,
    testing::Values(PromptCase{"Схемата не е записана във файл. Край (Y/N) ", 43, 20},
                    PromptCase{"Изтриване на схемата (Y/N) ", 27, 28},
                    PromptCase{"Изтриване на възлите (Y/N) ", 27, 28},
                    PromptCase{"Установяване на коефициентите на +1 (Y/N) ", 42, 20},
                    PromptCase{"Редактиране на коефициентите (Y/N) ", 35, 24},
                    PromptCase{"Възел: ####", 11, 36}, PromptCase{"", 0, 41}));

TEST(ShowPromptTest, TextLongerThanTheRowIsCutAtColumnSeventyNine) {
  PromptRig rig;
  // 41 - 50 = -9 is raised to column 2, which leaves room for 78 characters.
  ShowPrompt(rig.editor, std::string(100, 'a'));
  EXPECT_EQ(ScreenText(rig.screen, 24, 2, 78), std::string(78, 'a'));
  EXPECT_EQ(ScreenText(rig.screen, 24, 80, 1), " ");
  EXPECT_EQ(ScreenText(rig.screen, 25, 1, 80), std::string(80, ' '));
}

TEST(GetKeyTest, TakesAKeyTypedAheadAtOnce) {
  PromptRig rig("5");
  ShowPrompt(rig.editor, Mik("Възел: "));
  const int column = rig.screen.CurrentColumn();
  EXPECT_EQ(GetKey(rig.editor), "5");
  // A waiting key skips the loop with both its waits, so the clock has not moved.
  EXPECT_EQ(rig.backend.Clock().Now(), 0);
  EXPECT_EQ(ScreenText(rig.screen, 24, column, 1), " ");
  EXPECT_EQ(rig.screen.CurrentColumn(), column);
}

TEST(GetKeyTest, BlinksAtLeastOneCycleAndLeavesNoUnderscore) {
  // The key comes during the first wait, but the loop looks for one only between full cycles, so
  // both waits run out.
  PromptRig rig("<wait:0.01>5");
  rig.editor.state.cursorX = 320;
  rig.editor.state.cursorY = 100;
  ShowPrompt(rig.editor, Mik("Възел: "));
  const int column = rig.screen.CurrentColumn();
  EXPECT_EQ(GetKey(rig.editor), "5");
  EXPECT_EQ(ScreenText(rig.screen, 24, column, 1), " ");
  EXPECT_EQ(rig.screen.CurrentRow(), 24);
  EXPECT_EQ(rig.screen.CurrentColumn(), column);
  // Two waits of 0.1 s, two ticks each.
  EXPECT_GE(rig.backend.Clock().Now(), 4 / 18.2 - 1e-9);
  // The last drawing of the cross was in the background colour.
  int lit = 0;
  for (int y = 80; y < 120; ++y) {
    for (int x = 290; x < 350; ++x) lit += rig.screen.Pixel(x, y);
  }
  EXPECT_EQ(lit, 0);
}

TEST(GetKeyTest, KeepsBlinkingUntilTheKeyArrives) {
  PromptRig rig("<wait:1>y");
  ShowPrompt(rig.editor, "?");
  EXPECT_EQ(GetKey(rig.editor), "y");
  EXPECT_GE(rig.backend.Clock().Now(), 1.0);
  EXPECT_EQ(ScreenText(rig.screen, 24, 42, 1), " ");
}

TEST(GetKeyTest, ReturnsExtendedKeysWhole) {
  PromptRig rig("<Up>");
  // The explicit length is needed because the leading NUL would end a plain C string at once.
  EXPECT_EQ(GetKey(rig.editor), std::string("\0\x48", 2));
}

struct AnswerCase {
  const char* script;
  bool yes;
};

class AskYesNoTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AskYesNoTest, OnlyYMeansYes) {
  PromptRig rig(GetParam().script);
  EXPECT_EQ(AskYesNo(rig.editor, Mik("Изтриване на схемата (Y/N) ")), GetParam().yes);
  // The question stays on the row after the answer, since the key reader rewrites only the cell
  // behind it.
  EXPECT_EQ(MikToUtf8(ScreenText(rig.screen, 24, 28, 27)), "Изтриване на схемата (Y/N) ");
}

INSTANTIATE_TEST_SUITE_P(Answers, AskYesNoTest,
                         testing::Values(AnswerCase{"Y", true}, AnswerCase{"y", true},
                                         AnswerCase{"N", false}, AnswerCase{"<Enter>", false},
                                         AnswerCase{"<Esc>", false}, AnswerCase{"<F1>", false}));

}  // namespace
}  // namespace pellan
