#include "analyser/netlist/netlist_records.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(ParseRecordsTest, RecordsFieldsAndKinds) {
  BranchTable table;
  const std::vector<std::string> lines = {
      "* Warning! Loop encountered.",
      "",
      "   * indented comment",
      "in    1    0",
      "OUT   2    0",
      "M     1    2   +1.00000000E+00",
      "d     2    3",
      "A     3    2 * the feedback tap",
      "ABCEFGHIJKLMNOPQRSTU 4 5",
      "NAMEONLY",
      "IN 7 0 3.5",
  };
  ASSERT_TRUE(ParseRecords(lines, table).ok);
  ASSERT_EQ(table.count, 8);
  const Branch& in = table.entries[1];
  EXPECT_EQ(in.kind, BranchKind::kInput);
  EXPECT_EQ(in.fromNode, 1);
  EXPECT_EQ(table.entries[2].kind, BranchKind::kOutput);
  const Branch& gain = table.entries[3];
  EXPECT_EQ(gain.kind, BranchKind::kTransmittance);
  EXPECT_EQ(gain.coefficient, 1.0);
  EXPECT_EQ(table.entries[4].kind, BranchKind::kDelay);
  const Branch& tap = table.entries[5];
  EXPECT_EQ(tap.name, "A");
  EXPECT_EQ(tap.fromNode, 3);
  EXPECT_EQ(tap.toNode, 2);
  EXPECT_EQ(tap.coefficient, 0.0);
  EXPECT_EQ(table.entries[6].name, "ABCEFGHIJKLMNOPQ");
  EXPECT_EQ(table.entries[7].fromNode, 0);
  EXPECT_EQ(table.entries[7].toNode, 0);
  EXPECT_EQ(table.entries[8].kind, BranchKind::kInput);  // a 4th field leaves a marker a marker
  EXPECT_EQ(table.entries[0].coefficient, 1.0);
}

TEST(ParseRecordsTest, RefusesWhatTheAnalysisWouldGetWrong) {
  struct Case {
    std::string line;
    std::string message;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"A -3 2", "Line 2: negative node number -3"},
      {"A 3 -2", "Line 2: negative node number -2"},
      {"A 3 40000", "Line 2: node number 40000 outside -32768 to 32767"},
      {"OUT -1", "Line 2: negative node number -1"},
      {"OUT 1 -1", ""},  // a marker's second number is ignored
      // A node field that is no whole number is no node 0: the branch would be lost.
      {"B 2x 3", "Line 2: node number 2x is not a whole number"},
      {"B 2.5 3", "Line 2: node number 2.5 is not a whole number"},
      {"B x 3", "Line 2: node number x is not a whole number"},
      {"B 2 3x", "Line 2: node number 3x is not a whole number"},
      {"B 0 x", "Line 2: node number x is not a whole number"},
      {"B - 3", "Line 2: node number - is not a whole number"},
      {"OUT 5x 0", "Line 2: node number 5x is not a whole number"},
      {"IN 1.0", "Line 2: node number 1.0 is not a whole number"},
      {"OUT 5 0x", ""},   // the marker's second field, ignored as above
      {"B $1F 3", ""},    // hexadecimal
      {"B +2 3", ""},
      {"A 3", "Line 2: branch from node 3 enters no node"},
      {"D 3 0", "Line 2: branch from node 3 enters no node"},
      {"A 0 3", ""},  // takes no part in the graph
      {"M 1 2 1E999", "Line 2: coefficient 1E999 outside the range of reals"},
      {"AD 1 2", "Line 2: symbol AD contains the letter D"},
      {"xd 1 2", "Line 2: symbol xd contains the letter D"},
      {"AD 1 2 0.5", ""},  // numeric: its name does not count
      {"DAD 1 2", ""},     // a delay
      {"A*D 1 2", "Line 2: node number D is not a whole number"},  // the star ends the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    BranchTable table;
    const RecordsResult result = ParseRecords({"IN 1", c.line}, table);
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

}  // namespace
}  // namespace korvel
