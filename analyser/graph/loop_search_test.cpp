/*
 * Checks the exact text of the loop report and the flags and counts returned with it. Search
 * parses the lines, runs NormaliseNames, which sets the available flags the search depends on, and
 * collects the output as one string. Series reduction is left out, so reports show the node
 * numbers of the lines. Bundles, Chain and a fully connected graph of four nodes drive the search
 * to its limits on listed loops, path length and steps.
 */
#include "analyser/graph/loop_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "analyser/graph/graph_preparation.h"
#include "analyser/netlist/netlist_records.h"
#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

struct Report {
  LoopSearchResult result;
  std::string text;
};

Report Search(const std::vector<std::string>& lines, long maxSteps = kMaxLoopSearchSteps) {
  BranchTable table;
  EXPECT_TRUE(ParseRecords(lines, table).ok);
  NormaliseNames(table);
  std::ostringstream out;
  StreamSink sink(out);
  Report report;
  report.result = CheckDelayFreeLoops(table, sink, maxSteps);
  report.text = out.str();
  return report;
}

TEST(CheckDelayFreeLoopsTest, ReportsEachLoopOnceFromItsLowestBranch) {
  struct Case {
    std::vector<std::string> lines;
    std::string report;
  };
  // In the second case B precedes A in the records, so the loop is written from node 2.
  const std::vector<Case> cases = {
      {{"A 1 2", "B 2 1"}, "Delay free loop ->  1 2   2 1   \n"},
      {{"IN 1", "B 2 1", "A 1 2"}, "Delay free loop ->  2 1   1 2   \n"},
      {{"A 1 2", "D 2 1"}, ""},   // the loop passes a delay
      {{"A 1 1"}, ""},            // a branch to its own node
      {{"A 0 0", "B 0 0"}, ""},   // records without nodes take no part
      {{"OUT 1", "IN 1"}, ""},
      // Two loops through node 2, and their combination through it twice.
      {{"A 1 2", "B 2 1", "C 2 3", "E 3 2"},
       "Delay free loop ->  1 2   2 1   \n"
       "Delay free loop ->  1 2   2 3   3 2   2 1   \n"
       "Delay free loop ->  2 3   3 2   \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const Report report = Search(c.lines);
    EXPECT_EQ(report.text, c.report);
    EXPECT_FALSE(report.result.pathTooLong);
    EXPECT_FALSE(report.result.cutShort);
    // One line per loop and no closing line, since no case reaches a limit.
    EXPECT_EQ(report.result.loopsFound, std::count(c.report.begin(), c.report.end(), '\n'));
  }
}

// m branches from node 1 to node 2 and m back close m * m loops, all from the first group.
std::vector<std::string> Bundles(int m) {
  // With m = 2 each A closes a loop with each B, 4 in all; by the time a B is the start, every A
  // is unavailable.
  std::vector<std::string> lines(m, "A 1 2");
  lines.insert(lines.end(), m, "B 2 1");
  return lines;
}

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CheckDelayFreeLoopsTest, TheReportListsABoundedNumberOfLoopsThenCountsTheRest) {
  const std::string loop = "Delay free loop ->  1 2   2 1   \n";
  // Finds the largest m whose square is within the limit: 17 for 300, since 17 * 17 = 289 and 18 *
  // 18 = 324.
  int fits = 1;
  while ((fits + 1) * (fits + 1) <= kMaxReportedLoops) ++fits;
  // These give 289, 324 and 2601 loops: the first is listed in full, the others leave 24 and 2301
  // to the closing line.
  for (const int m : {fits, fits + 1, 3 * fits}) {
    SCOPED_TRACE(m);
    const Report report = Search(Bundles(m));
    const long loops = static_cast<long>(m) * m;
    EXPECT_EQ(report.result.loopsFound, loops);
    EXPECT_FALSE(report.result.cutShort);
    const long listed = std::min(loops, kMaxReportedLoops);
    std::string expected;
    for (long i = 0; i < listed; ++i) expected += loop;
    if (loops > kMaxReportedLoops) {
      expected += "Delay free loop report cut after " + std::to_string(kMaxReportedLoops) +
                  " loops; " + std::to_string(loops - kMaxReportedLoops) + " more were found\n";
    }
    EXPECT_EQ(report.text, expected);
  }
}

std::vector<std::string> Chain(int branches) {
  std::vector<std::string> lines;
  for (int i = 1; i <= branches; ++i) lines.push_back("A " + std::to_string(i) + " " + std::to_string(i + 1));
  return lines;
}

TEST(CheckDelayFreeLoopsTest, PathsOfFiftyBranchesFitLongerOnesAreRefused) {
  // A chain closes no loop, but the path from its first branch takes in the whole chain. The 50th
  // branch fills the path, and a 51st finds no room.
  EXPECT_FALSE(Search(Chain(50)).result.pathTooLong);
  EXPECT_TRUE(Search(Chain(51)).result.pathTooLong);
}

TEST(CheckDelayFreeLoopsTest, TheStepBoundEndsTheSearchWithALine) {
  // Twelve branches join every ordered pair of distinct nodes, enough for the full search to need
  // more than 100 steps.
  std::vector<std::string> dense;
  for (int from = 1; from <= 4; ++from) {
    for (int to = 1; to <= 4; ++to) {
      if (from != to) dense.push_back("A " + std::to_string(from) + " " + std::to_string(to));
    }
  }
  const Report full = Search(dense);
  EXPECT_FALSE(full.result.cutShort);
  const Report cut = Search(dense, 100);
  EXPECT_TRUE(cut.result.cutShort);
  EXPECT_LT(cut.text.size(), full.text.size());
  EXPECT_TRUE(cut.text.ends_with(
      "Delay free loop search stopped after 100 steps; further loops may be unreported\n"));
  // A step closes at most one loop, so 100 steps stay below the listing limit and the stop line is
  // the only extra one.
  EXPECT_EQ(LineCount(cut.text), cut.result.loopsFound + 1);
}

}  // namespace
}  // namespace korvel
