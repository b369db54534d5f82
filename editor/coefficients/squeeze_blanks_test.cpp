/*
 * Checks that blanks are removed from longer texts, that texts of up to two characters keep
 * theirs, and that code 0 is dropped only at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

TEST(SqueezeBlanks, RemovesEveryBlank) {
  EXPECT_EQ(SqueezeBlanks(" a1 b"), "a1b");
  EXPECT_EQ(SqueezeBlanks("a1" + std::string(13, ' ')), "a1");
  EXPECT_EQ(SqueezeBlanks(" ab"), "ab");
  EXPECT_EQ(SqueezeBlanks("M 0 . 5"), "M0.5");
  EXPECT_EQ(SqueezeBlanks("   "), "");
}

TEST(SqueezeBlanks, ShortTextsStayUnchanged) {
  EXPECT_EQ(SqueezeBlanks("a "), "a ");
  EXPECT_EQ(SqueezeBlanks(" "), " ");
  EXPECT_EQ(SqueezeBlanks(""), "");
}

TEST(SqueezeBlanks, CutsTrailingCodeZeroButKeepsInnerOnes) {
  EXPECT_EQ(SqueezeBlanks(std::string("ab\0\0", 4)), "ab");
  // The explicit lengths are needed because a plain literal would end at its first code 0.
  EXPECT_EQ(SqueezeBlanks(std::string("a\0 b", 4)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace pellan
