/*
 * Compares the composed title with the expected text for a table of document states; no editor is
 * needed.
 */
#include "editor/shell/window_title.h"

#include <gtest/gtest.h>

#include "editor/runtime/mik.h"

namespace pellan {
namespace {

TEST(WindowTitleTest, ProgramNameAndUnsavedMark) {
  struct Case {
    DocumentState document;
    const char* title;
  };
  // An empty extension turns into .PSC only beside a name: NONAME stays bare, DF2 becomes DF2.PSC.
  const Case cases[] = {
      {{"", "", 1, 0}, "pellan — NONAME"},
      {{"", "", 0, 1}, "pellan — NONAME *"},
      {{"DF2", "", 0, 0}, "pellan — DF2.PSC"},
      {{"DF2", ".PSC", 0, 1}, "pellan — DF2.PSC *"},
      {{"filter", ".txt", 0, 0}, "pellan — filter.txt"},
      {{"../work/FIR4", ".PSC", 0, 1}, "pellan — FIR4.PSC *"},
      {{Mik("ФИЛТЪР"), ".PSC", 0, 0}, "pellan — ФИЛТЪР.PSC"},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowTitle(c.document), c.title) << c.title;
}

}  // namespace
}  // namespace pellan
