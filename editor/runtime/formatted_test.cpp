/*
 * Checks FormatUsing, which prints a list of numbers and texts through a template of fields and
 * plain characters. Three tables feed one parameterized test that compares the result with the
 * exact expected string, so every padding blank counts. A separate test formats whole status
 * lines, converting the templates with Mik and the results back with MikToUtf8.
 */
#include "editor/runtime/formatted.h"

#include <gtest/gtest.h>

#include "editor/runtime/mik.h"

namespace pellan {
namespace {

struct FormatCase {
  std::string pattern;
  std::vector<FormatItem> items;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failing case would be listed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << '"' << c.pattern << '"'; }

class FormatUsingTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatUsingTest, PrintsTheTemplate) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatUsing(c.pattern, c.items), c.expected) << "template \"" << c.pattern << "\"";
}

// In the exponent cases one digit stands before the point and eight after: 9.999999999 rounds up
// to 10 and is then rescaled to 1.00000000E+01. An exponent of three digits widens the result, as
// -2.5e-123 shows. In "(##_,##)" the underscore makes the comma plain text, so the two fields stay
// separate.
INSTANTIATE_TEST_SUITE_P(
    FileFormats, FormatUsingTest,
    ::testing::Values(
        FormatCase{"###", {7.0}, "  7"},
        FormatCase{"###  ###", {1.0, 12.0}, "  1   12"},
        FormatCase{"+#.########^^^^", {0.5}, "+5.00000000E-01"},
        FormatCase{"+#.########^^^^", {-1.25}, "-1.25000000E+00"},
        FormatCase{"+#.########^^^^", {1.0}, "+1.00000000E+00"},
        FormatCase{"+#.########^^^^", {1e-5}, "+1.00000000E-05"},
        FormatCase{"+#.########^^^^", {123456.0}, "+1.23456000E+05"},
        FormatCase{"+#.########^^^^", {0.0}, "+0.00000000E+00"},
        FormatCase{"+#.########^^^^", {9.999999999}, "+1.00000000E+01"},
        FormatCase{"+#.########^^^^", {-2.5e-123}, "-2.50000000E-123"},
        FormatCase{"_* Drawing  (##_,##)", {1.0, 2.0}, "* Drawing  ( 1, 2)"},
        FormatCase{"_* ## ## [&]", {3.0, 14.0, std::string("ab c")}, "*  3 14 [ab c]"},
        FormatCase{"(##_,##) ", {3.0, 12.0}, "( 3,12) "},
        FormatCase{"\\    \\###  ###", {std::string("K1"), 2.0, 3.0}, "K1      2    3"},
        FormatCase{"M    ###  ###   +#.########^^^^", {2.0, 13.0, -0.75},
                   "M      2   13   -7.50000000E-01"}));

// Rounding comes before the width check: 99.6 in "##" becomes 100, which needs three positions and
// so gets the "%" prefix. A negative value that rounds to zero loses its minus, as -0.01 in "##.#"
// does. With "^^^^" one position before the point is kept for the sign, so 234.56 prints one
// leading digit, not two.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatUsingTest,
    ::testing::Values(
        FormatCase{"##.##", {23.4}, "23.40"},
        FormatCase{"##.##", {0.125}, " 0.13"},   // a 5 in the first dropped digit rounds up
        FormatCase{"##.##", {-0.125}, "-0.13"},  // the magnitude, also when negative
        FormatCase{"#.#", {0.05}, "0.1"},
        FormatCase{"#.##", {1.005}, "1.01"},  // rounded on 1.005000000000000, not on the binary
        FormatCase{"#.##", {2.675}, "2.68"},
        FormatCase{"#.#", {2.449}, "2.4"},
        FormatCase{"###", {2.5}, "  3"},
        FormatCase{"###", {-5.0}, " -5"},
        FormatCase{"#", {-5.0}, "%-5"},       // the minus takes a digit position
        FormatCase{"##.##", {123.456}, "%123.46"},
        FormatCase{"##", {99.6}, "%100"},
        FormatCase{"#.##", {-0.5}, "-.50"},   // no room left for the leading zero
        FormatCase{".##", {0.5}, ".50"},
        FormatCase{"+###", {5.0}, "  +5"},
        FormatCase{"##-", {-5.0}, " 5-"},
        FormatCase{"##-", {5.0}, " 5 "},
        FormatCase{"#,###", {1234.0}, "1,234"},
        FormatCase{"##.##^^^^", {234.56}, " 2.35E+02"},
        FormatCase{"##.##^^^^", {-234.56}, "-2.35E+02"},
        FormatCase{"###", {0.0}, "  0"},
        FormatCase{"##.#", {-0.01}, " 0.0"}));

// Both backslashes count towards the width, so two blanks between them make a field of four. The
// last case crosses the types: a number in "&" prints in its plain form, and a text in "##" prints
// whole after "%".
INSTANTIATE_TEST_SUITE_P(
    TextsAndSequence, FormatUsingTest,
    ::testing::Values(
        FormatCase{"[\\  \\]", {std::string("abcdef")}, "[abcd]"},
        FormatCase{"[\\  \\]", {std::string("a")}, "[a   ]"},
        FormatCase{"[!]", {std::string("xyz")}, "[x]"},
        FormatCase{"[!]", {std::string("")}, "[ ]"},
        FormatCase{"[&]", {std::string("")}, "[]"},
        FormatCase{"a_!b_\\c__", {}, "a!b\\c_"},
        FormatCase{"x=## y=## z", {1.0}, "x= 1 y="},   // stops at the next field
        FormatCase{"no fields", {1.0}, "no fields"},
        FormatCase{"<##>", {1.0, 2.0}, "< 1>< 2>"},     // the template starts again
        FormatCase{"Wait...", {}, "Wait..."},
        FormatCase{"\\ x", {std::string("s")}, "\\ x"},  // an unclosed "\" is plain text
        FormatCase{"[&] ##", {2.5, std::string("abc")}, "[2.5] %abc"}));

TEST(FormatUsing, StatusLineTemplates) {
  const std::string noName =
      Mik("F1_-HELP  Точка (##_,##) Мащаб # \\     \\ Схема: NONAME              Памет ##.##%");
  // The text field is seven wide, exactly the length of " [EDIT]", so the leading blank survives
  // and nothing is cut.
  EXPECT_EQ(MikToUtf8(FormatUsing(noName, {3.0, 12.0, 2.0, std::string(" [EDIT]"), 23.4})),
            "F1-HELP  Точка ( 3,12) Мащаб 2  [EDIT] Схема: NONAME              Памет 23.40%");
  const std::string named =
      Mik("F1_-HELP  Точка (##_,##) Мащаб # \\     \\ Схема: \\                 \\ Памет ##.##%");
  const std::string line = FormatUsing(named, {24.0, 1.0, 8.0, std::string("[BLOCK]"),
                                               std::string("FILTER"), 100.0});
  // 100.0 needs three digits where "##.##" has two, so the "%" and the extra digit make this line
  // two characters longer than the field allows.
  EXPECT_EQ(MikToUtf8(line),
            "F1-HELP  Точка (24, 1) Мащаб 8 [BLOCK] Схема: FILTER              Памет %100.00%");
  // The size is taken before the conversion to UTF-8, where a Cyrillic letter takes two bytes;
  // here it takes one, so bytes equal screen columns.
  EXPECT_EQ(FormatUsing(noName, {3.0, 12.0, 2.0, std::string(" [EDIT]"), 23.4}).size(), 78u);
}

}  // namespace
}  // namespace pellan
