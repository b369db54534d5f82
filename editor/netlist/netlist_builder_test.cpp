/*
 * Runs BuildNetlist on small schematics and compares the section it writes, the pass count, the
 * kinds of warning and the node numbers left in the grid. Most schematics are rows of one table
 * that a single parameterized test goes through; the separate tests at the end look at blank
 * multipliers, endless paths, a repeated check and the node table. The expected lines also fix the
 * order of the walk: column by column, down the rows of each, and within a cell right before down.
 */
#include "editor/netlist/netlist_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "editor/netlist/grid_test_support.h"

namespace pellan {
namespace {

using testing::D;
using testing::L;
using testing::R;
using testing::TestGrid;
using testing::U;

struct Case {
  const char* name;
  std::function<void(TestGrid&)> build;
  std::vector<std::string> lines;
  // 4 when tracing creates no node: pass 1 numbers, pass 2 finds nothing new and compacts, pass 3
  // confirms and pass 4 writes. Nodes created in pass 2 push each later step back by one and make
  // it 5.
  int passCount;
  // Only the cells that matter to the case are listed; 0 is also what a cell without a number
  // gives.
  std::vector<std::tuple<int, int, int>> numbers;  // row, column, node number after the check
  GraphWarnings warnings = {};                     // the kinds of warning line written
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Case; a
// failure then shows the name of the row.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

NetlistSection Check(TestGrid& g) { return BuildNetlist(g.grid, g.nodes, [](int) {}); }

// Input node 1 at (1,1) and output node 2 at (1,3) around the element under test at (1,2).
void Ends(TestGrid& g) { g.Node(1, 1, 1).Input(1, 1).Node(1, 3, 2).Output(1, 3); }

const Case kCases[] = {
    {"PlainLine",
     [](TestGrid& g) { g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Node(1, 2, 2).Output(1, 2); },
     {"IN    1    0", "OUT   2    0", "M     1    2   +1.00000000E+00"},
     4,
     {}},
    {"NumericMultiplier",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, 0.5).Node(1, 2, 2).Output(1, 2);
     },
     {"IN    1    0", "OUT   2    0", "M     1    2   +5.00000000E-01"},
     4,
     {}},
    {"SymbolicMultiplier",
     [](TestGrid& g) {
       // A symbol becomes the name of the record itself and no value follows it, while a number is
       // written behind the name M.
       g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, "a").Node(1, 2, 2).Output(1, 2);
     },
     {"IN    1    0", "OUT   2    0", "a     1    2"},
     4,
     {}},
    {"LineIntoNumericMultiplierCell",
     [](TestGrid& g) {
       Ends(g);
       // The line starts the branch with coefficient 1 and the multiplier makes it 1 * 0.5, so one
       // record covers both elements and (1,2) gets no number.
       g.Line(1, 1, R).Multiplier(1, 2, R, 0.5);
     },
     {"IN    1    0", "OUT   2    0", "M     1    2   +5.00000000E-01"},
     4,
     {{1, 2, 0}}},
    {"LineIntoSymbolicMultiplierCellDropsUnitFactor",
     [](TestGrid& g) {
       Ends(g);
       // The 1 of the line is joined behind the symbol as "a dot 1"; CleanCoefficient then removes
       // the blanks and the unit factor, which leaves "a".
       g.Line(1, 1, R).Multiplier(1, 2, R, "a");
     },
     {"IN    1    0", "OUT   2    0", "a     1    2"},
     4,
     {}},
    {"MultiplierThenDelayIsSplit",
     [](TestGrid& g) {
       Ends(g);
       // A record holds either a coefficient or a delay, so the cell between them becomes node 3
       // and the branch is written in two parts.
       g.Multiplier(1, 1, R, 0.5).Delay(1, 2, R);
     },
     {"IN    1    0", "OUT   2    0", "M     1    3   +5.00000000E-01", "D     3    2"},
     5,
     {{1, 2, 3}}},
    {"DelayThenMultiplierIsSplit",
     [](TestGrid& g) {
       Ends(g);
       g.Delay(1, 1, R).Multiplier(1, 2, R, "k");
     },
     {"IN    1    0", "OUT   2    0", "D     1    3", "k     3    2"},
     5,
     {{1, 2, 3}}},
    // The branch cut short by the split carries the joined name k.5 for a pass, and the
    // width grows with it.
    {"NumberThenSymbolSplitWidensByTheCutBranch",
     [](TestGrid& g) {
       Ends(g);
       g.Multiplier(1, 1, R, 0.5).Multiplier(1, 2, R, "k");
     },
     {"IN      1    0", "OUT     2    0", "M       1    3   +5.00000000E-01", "k       3    2"},
     5,
     {{1, 2, 3}}},
    {"DanglingLineEndBecomesNode",
     [](TestGrid& g) { g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R); },
     {"IN    1    0", "* Warning! Output Node not defined.", "M     1    2   +1.00000000E+00"},
     5,
     {{1, 2, 2}},
     {GraphWarning::kNoOutput}},
    {"UnnumberedOutputEndsWithTheLastNumber",
     [](TestGrid& g) { g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Output(1, 2).Line(1, 1, D); },
     {"IN    1    0", "OUT   3    0", "M     1    3   +1.00000000E+00",
      "M     1    2   +1.00000000E+00"},
     5,
     {{1, 2, 3}, {2, 1, 2}}},
    {"UnnumberedInputTakesTheLowestFreeNumber",
     [](TestGrid& g) {
       // 1 and 3 are taken, so the input gets 2. That happens before the first tracing pass, which
       // is why the count stays at 4.
       g.Input(1, 1).Line(1, 1, R).Node(1, 2, 1).Output(1, 2).Node(2, 2, 3).Line(2, 2, U);
     },
     {"IN    2    0", "OUT   1    0", "M     2    1   +1.00000000E+00",
      "M     3    1   +1.00000000E+00"},
     4,
     {{1, 1, 2}}},
    {"NumberedOutputKeepsItsNumber",
     [](TestGrid& g) { g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Node(1, 2, 7).Output(1, 2); },
     {"IN    1    0", "OUT   7    0", "M     1    7   +1.00000000E+00"},
     4,
     {{1, 2, 7}}},
    {"FanOutCellBecomesNode",
     [](TestGrid& g) {
       // Two elements leave (1,2), so it is numbered before tracing starts. The lines into and out
       // of it are then records of their own, in 4 passes.
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Line(1, 2, R).Line(1, 2, D);
       g.Node(1, 3, 2).Output(1, 3).Node(2, 2, 3);
     },
     {"IN    1    0", "OUT   2    0", "M     1    4   +1.00000000E+00",
      "M     4    2   +1.00000000E+00", "M     4    3   +1.00000000E+00"},
     4,
     {{1, 2, 4}}},
    {"MergingLinesMakeNoNode",
     [](TestGrid& g) {
       Ends(g);
       // Two lines enter (1,2) but only one leaves it, so both branches are followed through the
       // cell to node 2.
       g.Line(1, 1, R).Line(1, 2, R).Node(2, 2, 3).Line(2, 2, U);
     },
     {"IN    1    0", "OUT   2    0", "M     1    2   +1.00000000E+00",
      "M     3    2   +1.00000000E+00"},
     4,
     {{1, 2, 0}}},
    {"BranchBackToItsOwnNode",
     [](TestGrid& g) {
       // The path runs (1,1), (1,2), (2,2), (2,1) and back to (1,1). The record is still written,
       // and the loop warning follows it.
       g.Node(1, 1, 1).Line(1, 1, R).Line(1, 2, D).Line(2, 2, L).Line(2, 1, U);
     },
     {"* Warning! Input Node not defined.", "* Warning! Output Node not defined.",
      "M     1    1   +1.00000000E+00", "* Warning! Loop encountered."},
     4,
     {},
     {GraphWarning::kNoInput, GraphWarning::kNoOutput, GraphWarning::kLoop}},
    {"TwoOutputs",
     [](TestGrid& g) {
       // Node 3 in column 1 is met before node 2 in column 2, so its output record comes first
       // although its number is higher.
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Node(1, 2, 2).Output(1, 2);
       g.Node(2, 1, 3).Output(2, 1);
     },
     {"IN    1    0", "OUT   3    0", "OUT   2    0", "* Warning! Multiple Output Nodes defined.",
      "M     1    2   +1.00000000E+00"},
     4,
     {},
     {GraphWarning::kMultipleOutputs}},
    {"TwoInputs",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Node(1, 2, 2).Output(1, 2);
       g.Node(2, 1, 3).Input(2, 1);
     },
     {"IN    1    0", "IN    3    0", "* Warning! Multiple Input Nodes defined.", "OUT   2    0",
      "M     1    2   +1.00000000E+00"},
     4,
     {},
     {GraphWarning::kMultipleInputs}},
    {"ShorterNameFirstWidensToLongerPlusOne",
     [](TestGrid& g) {
       // kappa1 is met first and makes the name column 7 wide, its length plus one. sigma12 has 7
       // characters and still fits, so the column stays at 7. The IN and OUT lines share the width
       // because it was found in the passes before the writing one.
       g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, "kappa1").Node(1, 2, 2);
       g.Multiplier(1, 2, R, "sigma12").Node(1, 3, 3).Output(1, 3);
     },
     {"IN        1    0", "OUT       3    0", "kappa1    1    2", "sigma12   2    3"},
     4,
     {}},
    {"LongerNameFirstWidensOnce",
     [](TestGrid& g) {
       // Here sigma12 comes first and asks for 7 + 1 = 8 characters at once, which is one more
       // than in the case above.
       g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, "sigma12").Node(1, 2, 2);
       g.Multiplier(1, 2, R, "kappa1").Node(1, 3, 3).Output(1, 3);
     },
     {"IN         1    0", "OUT        3    0", "sigma12    1    2", "kappa1     2    3"},
     4,
     {}},
    {"NumericMultiplierInUpField",
     [](TestGrid& g) {
       g.Node(2, 1, 1).Input(2, 1).Multiplier(2, 1, U, -1.25).Node(1, 1, 2).Output(1, 1);
     },
     {"IN    1    0", "OUT   2    0", "M     1    2   -1.25000000E+00"},
     4,
     {}},
    {"BypassJumpsOverANode",
     [](TestGrid& g) {
       // The bypass line leads from (1,2) straight to (1,4). Node 3 at (1,3) lies under it and
       // keeps a branch of its own.
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Bypass(1, 2, R).Line(1, 4, R);
       g.Node(1, 5, 2).Output(1, 5).Node(1, 3, 3).Line(1, 3, D).Node(2, 3, 4);
     },
     {"IN    1    0", "OUT   2    0", "M     1    2   +1.00000000E+00",
      "M     3    4   +1.00000000E+00"},
     4,
     {}},
    // The walk back goes by index over the path, where a bypass line met on the way counts
    // twice. Over two bypass lines it would land on (1,5), the node the second one hops over;
    // the new node goes to that line's far end (1,6) instead, and node 3 keeps its number.
    {"SplitAfterBypassLinesNeverLandsOnTheHoppedOverCell",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Bypass(1, 2, R).Bypass(1, 4, R);
       // Cells (1,6) and (1,7) both become nodes in pass 2: the walk goes on to the right, so it
       // reaches the newly numbered (1,6) in the same pass and splits its multiplier from the
       // delay. A further pass for the second node would make the count 6.
       g.Multiplier(1, 6, R, 0.5).Delay(1, 7, R).Node(1, 8, 2).Output(1, 8);
       g.Node(1, 5, 3).Line(1, 5, D).Node(2, 5, 4);
     },
     {"IN    1    0", "OUT   2    0", "M     1    5   +1.00000000E+00",
      "M     3    4   +1.00000000E+00", "M     5    6   +5.00000000E-01", "D     6    2"},
     5,
     {{1, 5, 3}, {1, 6, 5}, {1, 7, 6}, {1, 3, 0}, {1, 4, 0}}},
    // After one bypass line the walk back lands on the multiplier's own cell (1,4): the
    // branch ends there as a plain line, and the multiplier is split from the delay at (1,5).
    {"SplitAfterOneBypassLinePutsANodeBeforeTheMultiplier",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Bypass(1, 2, R).Multiplier(1, 4, R, 0.5);
       g.Delay(1, 5, R).Node(1, 6, 2).Output(1, 6);
     },
     {"IN    1    0", "OUT   2    0", "M     1    3   +1.00000000E+00",
      "M     3    4   +5.00000000E-01", "D     4    2"},
     5,
     {{1, 4, 3}, {1, 5, 4}, {1, 3, 0}}},
    // A branch that starts with a bypass line counts it once: the walk back lands where the
    // delay ends.
    {"SplitAfterAStartingBypassLineEndsTheBranchWithTheDelay",
     [](TestGrid& g) {
       g.Node(2, 1, 1).Input(2, 1).Bypass(2, 1, D).Delay(4, 1, D).Multiplier(5, 1, D, "k");
       g.Node(6, 1, 2).Output(6, 1);
     },
     {"IN    1    0", "OUT   2    0", "D     1    3", "k     3    2"},
     5,
     {{5, 1, 3}, {4, 1, 0}, {3, 1, 0}}},
    // Nothing may lead off the grid: the element is left out with a warning line, and a line
    // cell whose element does becomes a node.
    {"ElementsLeadingOffTheGrid",
     [](TestGrid& g) {
       g.Node(1, 24, 1).Input(1, 24).Line(1, 24, R).Line(1, 25, R);
       // A bypass line spans two cells, so from column 24 it would end in column 26 of 25.
       g.Node(2, 24, 3).Bypass(2, 24, R).Node(3, 1, 4).Line(3, 1, L);
       g.Node(1, 10, 5).Delay(1, 10, U).Node(24, 10, 6).Multiplier(24, 10, D, 0.5);
     },
     {"IN    1    0", "* Warning! Output Node not defined.",
      "* Warning! Line from node 4 leads off the grid, left out.",
      "* Warning! Delay from node 5 leads off the grid, left out.",
      "* Warning! Multiplier from node 6 leads off the grid, left out.",
      "M     1    2   +1.00000000E+00",
      "* Warning! Bypass line from node 3 leads off the grid, left out.",
      "* Warning! Line from node 2 leads off the grid, left out."},
     5,
     {{1, 25, 2}},
     {GraphWarning::kNoOutput, GraphWarning::kOffGrid}},
    // Node 0 is no node for the analyser: one warning however many cells carry it.
    {"NodeNumberedZero",
     [](TestGrid& g) {
       // The first line joins two different cells, but both carry the number 0, so its record runs
       // from 0 to 0 and counts as a loop.
       g.Node(1, 1, 0).Input(1, 1).Line(1, 1, R).Node(1, 2, 0).Line(1, 2, R);
       g.Node(1, 3, 2).Output(1, 3);
     },
     {"IN    0    0", "OUT   2    0", "* Warning! Node 0 takes no part in the analysis.",
      "M     0    0   +1.00000000E+00", "* Warning! Loop encountered.",
      "M     0    2   +1.00000000E+00"},
     4,
     {{1, 1, 0}, {1, 2, 0}},
     {GraphWarning::kNodeZero, GraphWarning::kLoop}},
    {"UnknownElementLetterIsSkipped",
     [](TestGrid& g) {
       // An unknown letter gives neither a record nor a warning line.
       g.Node(1, 1, 1).Input(1, 1).Put(1, 1, R, "X").Node(1, 2, 2).Output(1, 2);
     },
     {"IN    1    0", "OUT   2    0"},
     4,
     {}},
};

class BuildNetlistCases : public ::testing::TestWithParam<Case> {};

TEST_P(BuildNetlistCases, WritesTheExpectedSection) {
  const Case& c = GetParam();
  TestGrid g;
  c.build(g);
  std::vector<int> shown;
  const NetlistSection section =
      BuildNetlist(g.grid, g.nodes, [&](int n) { shown.push_back(n); });
  EXPECT_EQ(section.lines, c.lines);
  EXPECT_EQ(section.passCount, c.passCount);
  EXPECT_EQ(section.warnings, c.warnings);
  // front() and back() below are undefined on an empty vector, so the test has to stop here if no
  // pass was shown.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 1);
  EXPECT_EQ(shown.back(), c.passCount);
  for (const auto& [row, column, n] : c.numbers) {
    EXPECT_EQ(g.NumberAt(row, column), n) << "cell row " << row << " column " << column;
  }
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Grids, BuildNetlistCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildNetlist, MultiplierWithoutCoefficientGetsAWarningInsteadOfARecord) {
  TestGrid g;
  // The empty text leaves the field with the letter M and blanks. The warning takes the place of
  // the record and names both ends of the branch.
  g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, "").Node(1, 2, 2).Output(1, 2);
  const NetlistSection section = Check(g);
  EXPECT_EQ(section.lines,
            (std::vector<std::string>{
                "IN    1    0", "OUT   2    0",
                "* Warning! Multiplier without coefficient from node 1 to node 2 left out."}));
  EXPECT_EQ(section.warnings, GraphWarnings{GraphWarning::kBlankMultiplier});
}

TEST(BuildNetlist, LinePathInACircleStopsWithAWarning) {
  TestGrid g;
  // One element leads out of (1,2), so it is no fan-out cell and gets no number. The path enters
  // the circle there and never meets a node.
  g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R);
  g.Line(1, 2, D).Line(2, 2, R).Line(2, 3, U).Line(1, 3, L);  // (1,2) -> (2,2) -> (2,3) -> (1,3) -> (1,2)
  const NetlistSection section = Check(g);
  EXPECT_EQ(section.lines,
            (std::vector<std::string>{
                "IN    1    0", "* Warning! Output Node not defined.",
                "* Warning! Line path from node 1 runs in a circle and reaches no node."}));
  EXPECT_EQ(section.warnings, (GraphWarnings{GraphWarning::kNoOutput, GraphWarning::kEndlessPath}));
  EXPECT_EQ(section.passCount, 4);
  // The circle must not be broken open by a new node; the count of 4 above says the same.
  for (auto [row, column] : {std::pair{1, 2}, {2, 2}, {2, 3}, {1, 3}}) {
    EXPECT_EQ(g.NumberAt(row, column), 0);
  }
}

TEST(BuildNetlist, SecondCheckCreatesNoFurtherNodes) {
  TestGrid g;
  Ends(g);
  // The first check adds two nodes, one between multiplier and delay and one at the loose end
  // (2,1).
  g.Multiplier(1, 1, R, 0.5).Delay(1, 2, R).Line(1, 1, D);
  const NetlistSection first = Check(g);
  const SchematicGrid afterFirst = g.grid;
  const NetlistSection second = Check(g);
  EXPECT_EQ(second.lines, first.lines);
  // The numbers given by the first check now stand in the grid and count as kept, so nothing is
  // left to create and the shortest run is enough.
  EXPECT_EQ(second.passCount, 4);
  for (int column = 1; column <= kGridColumns; ++column) {
    for (int row = 1; row <= kGridRows; ++row) {
      EXPECT_EQ(g.grid.At(row, column), afterFirst.At(row, column));
    }
  }
}

TEST(BuildNetlist, NumbersPresentBeforeTheCheckAreKept) {
  TestGrid g;
  g.Node(1, 1, 5).Input(1, 1).Line(1, 1, R).Node(1, 2, 9).Output(1, 2);
  Check(g);
  EXPECT_EQ(g.nodes.role[5], kRoleKept);
  EXPECT_EQ(g.nodes.role[9], kRoleKept);
  // 0 is marked as kept although no cell here carries it. 1 stays plain: a kept number does not
  // reserve the free ones below it.
  EXPECT_EQ(g.nodes.role[0], kRoleKept);
  EXPECT_EQ(g.nodes.role[1], kRolePlain);
}

}  // namespace
}  // namespace pellan
