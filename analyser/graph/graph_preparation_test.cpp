/*
 * Runs small netlists through the preparation steps and checks the names, factors and node numbers
 * left in the table. Prepared parses the lines and applies the steps up to series reduction;
 * renumbering is left to the tests, so merged branches still show the node numbers of their lines.
 * Records are numbered from 1 in line order, and a merged record stays in its place with from-node
 * 0.
 */
#include "analyser/graph/graph_preparation.h"

#include <gtest/gtest.h>

#include "analyser/netlist/netlist_records.h"

namespace korvel {
namespace {

BranchTable Prepared(const std::vector<std::string>& lines) {
  BranchTable table;
  EXPECT_TRUE(ParseRecords(lines, table).ok);
  NormaliseNames(table);
  ApplyNumericNamesAndMarkers(table);
  ReduceSeries(table);
  return table;
}

// Node 3 has one branch in and one out, so D merges into A and leaves a loop from 2 to 2; the
// markers hold nodes 1 and 2.
const std::vector<std::string> kFirstOrder = {"IN 1 0", "OUT 2 0", "M 1 2 +1.00000000E+00",
                                              "D 2 3", "A 3 2"};

TEST(GraphPreparationTest, FirstOrderSectionReducesToASelfLoopNamedAD) {
  BranchTable table = Prepared(kFirstOrder);
  EXPECT_EQ(table.entries[3].name, "");  // numeric
  EXPECT_EQ(table.entries[4].fromNode, 0);  // merged away on its end side
  EXPECT_EQ(table.entries[5].name, "A D ");
  EXPECT_EQ(table.entries[5].fromNode, 2);
  EXPECT_EQ(table.entries[5].toNode, 2);
  EXPECT_EQ(table.entries[1].toNode, 1);  // markers name their node on both sides
  EXPECT_EQ(RenumberNodes(table), 2);
  const MarkerNodes markers = FindMarkerNodes(table);
  EXPECT_EQ(markers.inputNode, 1);
  EXPECT_EQ(markers.outputNode, 2);
}

TEST(GraphPreparationTest, SeriesChainsMergeNamesAndFactors) {
  struct Case {
    std::vector<std::string> lines;
    std::string name;
    // The value 0.0 stands for a merged branch without any number.
    double coefficient;
  };
  const std::vector<Case> cases = {
      // The first record merges away on its end side into the one that leaves its node.
      {{"IN 1", "OUT 3", "A 1 2", "B 2 3"}, "B A ", 0.0},
      {{"IN 1", "OUT 3", "B 2 3", "A 1 2"}, "A B ", 0.0},
      {{"IN 1", "OUT 3", "A 1 2", "M 2 3 0.5"}, "A ", 0.5},
      {{"IN 1", "OUT 3", "M 1 2 4", "M 2 3 0.5"}, "", 2.0},
      {{"IN 1", "OUT 3", "d 1 2 3", "b 2 3"}, "B D ", 3.0},  // a weighted delay keeps its z^-1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BranchTable table = Prepared(c.lines);
    int alive = 0;
    // Records 1 and 2 are the markers. One branch from node 1 to node 3 must survive, whichever
    // record it is.
    for (int i = 3; i <= table.count; ++i) {
      const Branch& branch = table.entries[i];
      if (branch.fromNode == 0) continue;
      ++alive;
      EXPECT_EQ(branch.name, c.name);
      EXPECT_EQ(branch.coefficient, c.coefficient);
      EXPECT_EQ(branch.fromNode, 1);
      EXPECT_EQ(branch.toNode, 3);
    }
    EXPECT_EQ(alive, 1);
  }
}

TEST(GraphPreparationTest, LongMergedNamesAreCarriedWhole) {
  // Each record merges into the next as the single pass reaches it: GAMMA becomes "GAMMA BETA
  // ALPHA ", and record 8 ends up with all the names in reverse.
  const BranchTable table =
      Prepared({"IN 1", "OUT 7", "ALPHA 1 2", "BETA 2 3", "GAMMA 3 4", "EPSILON 4 5", "ZETA 5 6", "ETA 6 7"});
  EXPECT_EQ(table.entries[8].name, "ETA ZETA EPSILON GAMMA BETA ALPHA ");
}

TEST(GraphPreparationTest, NamesAreUpperCasedAndEndInABlank) {
  // The markers on nodes 1 and 2 stop series reduction, so both names are seen unmerged.
  const BranchTable table = Prepared({"in 1", "out 2", "abcefghijklmnopq 1 2", "Delay 2 2"});
  EXPECT_EQ(table.entries[1].kind, BranchKind::kInput);
  EXPECT_EQ(table.entries[3].name, "ABCEFGHIJKLMNOPQ ");  // 16 characters and still its blank
  EXPECT_EQ(table.entries[4].name, "D ");
}

TEST(RenumberNodesTest, FirstAppearanceOrderFromBeforeTo) {
  BranchTable table;
  // Node 30 appears first and 20 second; record 3 has no nodes and uses up no number, so 10
  // becomes 3.
  ASSERT_TRUE(ParseRecords({"A 30 20", "B 20 10", "C 0 0", "E 10 30"}, table).ok);
  EXPECT_EQ(RenumberNodes(table), 3);
  EXPECT_EQ(table.entries[1].fromNode, 1);
  EXPECT_EQ(table.entries[1].toNode, 2);
  EXPECT_EQ(table.entries[2].toNode, 3);
  EXPECT_EQ(table.entries[3].fromNode, 0);
  EXPECT_EQ(table.entries[4].toNode, 1);
}

TEST(FindMarkerNodesTest, TheLastMarkerCountsAndNoneGivesZero) {
  BranchTable table;
  ASSERT_TRUE(ParseRecords({"IN 1", "IN 2", "A 1 2"}, table).ok);
  const MarkerNodes markers = FindMarkerNodes(table);
  EXPECT_EQ(markers.inputNode, 2);
  EXPECT_EQ(markers.outputNode, 0);
}

}  // namespace
}  // namespace korvel
