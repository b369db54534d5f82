/*
 * Drives EnterCoefficient with scripted keys and checks both the text it returns and what it
 * leaves on row 24. A table of key scripts covers the returned text, from numbers and symbols to
 * expressions, Esc and rejected keys. The screen tests then look at single columns to check the
 * prompt, the echo, Backspace and the last echo column.
 */
#include "editor/shell/coefficient_entry.h"

#include <gtest/gtest.h>

#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

// The result is a text of exactly 15 characters, or the single Esc character when the entry was
// abandoned.
struct EntryCase {
  const char* keys;  // key script, ending with the key that ends the entry
  const char* result;
};

class EnterCoefficientTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EnterCoefficientTest, TypedTextGivesItsCoefficientText) {
  ShellRig rig(GetParam().keys);
  EXPECT_EQ(EnterCoefficient(rig.editor, 0), GetParam().result);
}

// A text that begins with a number gives that number and loses a name after it ("2a" gives 2),
// while one that begins with a letter stays a symbol, cut or padded to 15 characters. An exponent
// may lack its mantissa: "5-e3" is 5 - 1000 = -995. Digits that do not fit are cut, not rounded,
// as 2/3 shows. A typed "0" stays "0", but "2-2" gives 15 blanks.
INSTANTIATE_TEST_SUITE_P(
    TypedTexts, EnterCoefficientTest,
    ::testing::Values(EntryCase{"2<Enter>", "+2.000000000000"},
                    EntryCase{"0.5<Enter>", "+.5000000000000"},
                    EntryCase{".5<Enter>", "+.5000000000000"},
                    EntryCase{"-1<Enter>", "-1.000000000000"},
                    EntryCase{"-0.05<Enter>", "-5.000000000E-2"},
                    EntryCase{"1/3<Enter>", "+.3333333333333"},
                    EntryCase{"2/3<Enter>", "+.6666666666666"},
                    EntryCase{"3*4<Enter>", "+12.00000000000"},
                    EntryCase{"1D2<Enter>", "+100.0000000000"},
                    EntryCase{"1e-3<Enter>", "+1.000000000E-3"},
                    EntryCase{"1/e3<Enter>", "+1.000000000E-3"},
                    EntryCase{"2.5E+4<Enter>", "+25000.00000000"},
                    EntryCase{"1e5-3<Enter>", "+99997.00000000"},
                    EntryCase{"5-e3<Enter>", "-995.0000000000"},
                    EntryCase{"5/0<Enter>", "+5.000000000000"},
                    EntryCase{"-5-3<Enter>", "-5.000000000000"},
                    EntryCase{"2a<Enter>", "+2.000000000000"},
                    EntryCase{"2*k<Enter>", "+2.000000000000"},
                    EntryCase{"a2<Enter>", "a2             "},
                    EntryCase{"k*2<Enter>", "k*2            "},
                    EntryCase{"0<Enter>", "0              "},
                    EntryCase{"12345678901<Enter>", "+12345678901.00"},
                    EntryCase{"123456789012<Enter>", "+1.23456789E+11"},
                    EntryCase{"abcdefghijklmnopqrs<Enter>", "abcdefghijklmno"},
                    EntryCase{"2-2<Enter>", "               "},
                    EntryCase{"<Enter>", "               "},
                    EntryCase{"12<Esc>", "\x1b"},
                    // Rejected characters and extended keys are not taken.
                    EntryCase{"<Space>1&:_<lt>ж<F1><Up>5<Enter>", "+15.00000000000"},
                    // Backspace drops the last character; on an empty text it does nothing.
                    EntryCase{"<Backspace>a<Backspace>b7<Enter>", "b7             "}));

TEST(EnterCoefficientScreenTest, PromptAndEchoOnRowTwentyFour) {
  // The "c" stood in column 41 and the cursor after it in column 42, so two blanks follow "ab" and
  // 11 of the 15 "_" remain.
  ShellRig rig("abc<Backspace><Enter>");
  // Filling the row with "x" first proves that the prompt clears all of it, also left of column
  // 28.
  rig.screen.Locate(24, 2);
  rig.screen.PrintText(std::string(78, 'x'));
  EXPECT_EQ(EnterCoefficient(rig.editor, 0), "ab             ");
  // The prompt starts at column 28; the first character is echoed at column 39 over the "_",
  // Backspace leaves a blank where the "c" was, and the blinking cursor ends as a blank.
  EXPECT_EQ(MikToUtf8(ScreenText(rig.screen, 24, 28, 26)), "Коефициент ab  ___________");
  EXPECT_EQ(ScreenText(rig.screen, 24, 2, 26), std::string(26, ' '));
}

TEST(EnterCoefficientScreenTest, RejectedKeysChangeNothingOnTheScreen) {
  ShellRig rig("1<Space>&<F1><Enter>");
  EXPECT_EQ(EnterCoefficient(rig.editor, 0), "+1.000000000000");
  // Column 39 holds the "1", column 40 the blank left by the cursor, and column 41 still has its
  // "_": no rejected key moved the typing position.
  EXPECT_EQ(ScreenText(rig.screen, 24, 39, 3), "1 _");
}

TEST(EnterCoefficientScreenTest, QuietEntryTypesAtTheCallersCursor) {
  ShellRig rig("k1<Enter>");
  rig.screen.Locate(24, 2);
  rig.screen.PrintText(std::string(78, 'x'));
  rig.screen.Locate(24, 10);
  EXPECT_EQ(EnterCoefficient(rig.editor, 1), "k1             ");
  // Typing starts at column 10 and the cursor leaves a blank in column 12. The "x" on both sides
  // remain, because a quiet entry neither clears the row nor writes a prompt.
  EXPECT_EQ(ScreenText(rig.screen, 24, 9, 5), "xk1 x");
}

TEST(EnterCoefficientScreenTest, ALongTextIsEchoedOnlyUpToColumnSeventyEight) {
  // Echo starts at column 39, so 40 of the 50 characters reach column 78. Backspace and "b" then
  // act at column 88, beyond the limit, and change only the text, whose first 15 characters are
  // still "a".
  ShellRig rig(std::string(50, 'a') + "<Backspace>b<Enter>");
  EXPECT_EQ(EnterCoefficient(rig.editor, 0), std::string(15, 'a'));
  EXPECT_EQ(ScreenText(rig.screen, 24, 39, 40), std::string(40, 'a'));
  // The cursor stays behind the last echoed character, in column 79, and ends as a blank.
  EXPECT_EQ(ScreenText(rig.screen, 24, 79, 1), " ");
  // Nothing wrapped into row 25 or scrolled the screen.
  EXPECT_EQ(MikToUtf8(ScreenText(rig.screen, 24, 28, 11)), "Коефициент ");
}

}  // namespace
}  // namespace pellan
