/*
 * Checks the text budget on a laid-out editor: what is free shrinks as cells and names are filled,
 * and a full grid still leaves room.
 */
#include "editor/shell/text_store.h"

#include <gtest/gtest.h>

#include "editor/shell/shell_test_support.h"

namespace pellan {
namespace {

TEST(TextStoreTest, TheFreeShareFallsAsCellsAreFilled) {
  ShellRig rig;
  const int freeAtStart = FreeTextStore(rig.editor);
  EXPECT_GT(freeAtStart, 0);
  EXPECT_LT(freeAtStart, kTextStoreSize);
  // The cell keeps its length, but it no longer equals the shared empty text, so its whole size
  // now counts.
  rig.Cell(1, 1).replace(0, 4, "0001");
  const int freeWithOneCell = FreeTextStore(rig.editor);
  EXPECT_LT(freeWithOneCell, freeAtStart);
  rig.editor.document.currentName = "FILTER";
  EXPECT_LT(FreeTextStore(rig.editor), freeWithOneCell);
  EXPECT_DOUBLE_EQ(FreeTextStorePercent(rig.editor),
                   100.0 * FreeTextStore(rig.editor) / kTextStoreSize);
}

TEST(TextStoreTest, AFullGridStillFitsTheBudget) {
  ShellRig rig;
  for (int row = 1; row <= kGridRows; ++row) {
    for (int column = 1; column <= kGridColumns; ++column)
      rig.Cell(row, column).replace(0, 4, "0001");
  }
  // Free space is cut off at 0, so this sum would exceed the budget if the texts overran it.
  EXPECT_EQ(UsedTextStore(rig.editor) + FreeTextStore(rig.editor), kTextStoreSize);
  EXPECT_GT(FreeTextStorePercent(rig.editor), 0.0);
  EXPECT_LT(FreeTextStorePercent(rig.editor), 30.0);
}

}  // namespace
}  // namespace pellan
