#include "analyser/text/key_words.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(KeyWordsTest, FirstWordAndWordTests) {
  EXPECT_EQ(FirstWord("A D "), "A ");
  EXPECT_EQ(FirstWord("AB"), "AB");
  EXPECT_EQ(FirstWord(""), "");

  EXPECT_TRUE(HoldsWord("A B ", "B "));
  EXPECT_TRUE(HoldsWord("B ", "B "));
  EXPECT_FALSE(HoldsWord("AB ", "B "));
  EXPECT_FALSE(HoldsWord("AB B ", "B "));  // only the first occurrence is looked at
  EXPECT_FALSE(HoldsWord("A ", "B "));

  EXPECT_EQ(FindWholeWord("AB B ", "B "), 3u);
  EXPECT_EQ(FindWholeWord("AB ", "B "), std::string_view::npos);
}

TEST(KeyWordsTest, DeletingWordsAndDelays) {
  std::string key = "A B C ";
  DeleteWord(key, "B ");
  EXPECT_EQ(key, "A C ");
  DeleteWord(key, "Q ");
  EXPECT_EQ(key, "A C ");

  std::string factors = "D K D D ";
  EXPECT_EQ(TakeDelays(factors), 3);
  EXPECT_EQ(factors, "K ");
  std::string none = "K ";
  EXPECT_EQ(TakeDelays(none), 0);
  std::string cut = "K D";  // a delay at the very end has no blank after it
  EXPECT_EQ(TakeDelays(cut), 1);
  EXPECT_EQ(cut, "K ");
}

}  // namespace
}  // namespace korvel
