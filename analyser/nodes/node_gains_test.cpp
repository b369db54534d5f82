// The gains korvel finds for the nodes and noise sources of the examples, held against a run
// of the netlist written here, and the cases where a node has no finite gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analyser/nodes/node_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;

constexpr std::size_t kSamples = 300;

void ExpectSameResponse(const std::vector<double>& expected, const NodeGain& gain,
                        const std::string& what) {
  ASSERT_TRUE(gain.norms) << what << ": " << gain.problem;
  const std::vector<double> response =
      Filtered(gain.numeric->b, gain.numeric->a, Impulse(expected.size()));
  for (std::size_t n = 0; n < expected.size(); ++n) {
    ASSERT_NEAR(response[n], expected[n], 1e-12) << what << ", sample " << n;
  }
}

TEST(NodeGains, EveryNodesImpulseResponseIsTheNetlistRunsNodeValue) {
  for (const Example& example : Examples()) {
    SCOPED_TRACE(example.file);
    const std::vector<std::string> lines = FileLines(ExamplePath(example.file));
    const NodeReport report = Report(lines, example.values);
    ASSERT_EQ(report.refusal, "");
    ASSERT_EQ(report.unvalued, std::vector<std::string>());
    NetlistRun run(lines, example.values);
    const std::map<int, std::vector<double>> values = run.Nodes(Impulse(kSamples));
    ASSERT_EQ(report.nodes.size(), values.size());
    for (const NodeGain& gain : report.nodes) {
      ExpectSameResponse(values.at(gain.node), gain, "node " + std::to_string(gain.node));
    }
  }
}

TEST(NodeGains, EveryNoiseGainIsTheResponseToASignalAddedAtItsNode) {
  for (const Example& example : Examples()) {
    SCOPED_TRACE(example.file);
    const std::vector<std::string> lines = FileLines(ExamplePath(example.file));
    const NodeReport report = Report(lines, example.values);
    NetlistRun run(lines, example.values);
    for (const NodeGain& gain : report.noiseGains) {
      const std::vector<double> output = run.Nodes(std::vector<double>(kSamples, 0.0),
                                                   {{gain.node, Impulse(kSamples)}})
                                             .at(run.outputNode);
      ExpectSameResponse(output, gain, "noise at node " + std::to_string(gain.node));
    }
  }
}

// The sources as node: multipliers, for a table of values.
std::vector<std::string> Sources(const NodeReport& report) {
  std::vector<std::string> sources;
  for (const NoiseSource& source : report.sources) {
    std::string text = std::to_string(source.node) + ":";
    for (const std::string& m : source.multipliers) text += " " + m;
    sources.push_back(text);
  }
  return sources;
}

TEST(NodeGains, NoiseSourcesAreTheProductsThatNeedRounding) {
  const std::vector<std::string> df2 = FileLines(ExamplePath("DF2.PSC"));
  const Values values = ValueFile(ExamplePath("DF2.values"));
  Values exact = values;
  exact.push_back({"B1", 0.5});    // a shift
  exact.push_back({"A2", -1.0});   // a negation
  exact.push_back({"B2", 0.0});    // no product
  const Values unvalued = {{"B1", 0.5}};  // the others stay symbols
  const struct {
    const char* name;
    Values values;
    NoiseAt at;
    std::vector<std::string> sources;
  } cases[] = {
      {"products", values, NoiseAt::kProducts, {"2: A1", "2: A2", "6: B0", "6: B1", "6: B2"}},
      {"sums", values, NoiseAt::kSums, {"2: A1 A2", "6: B0 B1 B2"}},
      {"exact products", exact, NoiseAt::kProducts, {"2: A1", "6: B0"}},
      {"exact sums", exact, NoiseAt::kSums, {"2: A1", "6: B0"}},
      {"a symbol without value rounds", unvalued, NoiseAt::kProducts,
       {"2: A1", "2: A2", "6: B0", "6: B2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sources(Report(df2, c.values, c.at)), c.sources);
  }
}

TEST(NodeGains, NodesWithoutAFiniteGainAreNamedWithTheReason) {
  const std::vector<std::string> first = FileLines(ExamplePath("FIRST.PSC"));
  // Node 5 only feeds node 3: the input never reaches it.
  std::vector<std::string> unreached = first;
  unreached.push_back("M 5 3 0.25");
  const NodeReport apart = Report(unreached, {{"B0", 0.5}, {"A1", 0.5}});
  ASSERT_EQ(apart.nodes.back().node, 5);
  EXPECT_EQ(apart.nodes.back().problem, "the input does not reach it");
  EXPECT_FALSE(apart.nodes.back().norms);
  ASSERT_TRUE(apart.scale[0]);  // the other nodes still set the scaling
  EXPECT_NE(apart.scale[0]->node, 5);

  // A pole outside the unit circle: every norm infinite, and no scaling helps.
  const NodeReport unstable = Report(first, {{"B0", 0.5}, {"A1", 1.25}});
  const NodeGain& output = unstable.nodes.at(2);
  ASSERT_TRUE(output.norms);
  EXPECT_FALSE(output.norms->bounded);
  EXPECT_TRUE(std::isinf(output.norms->l1) && std::isinf(output.norms->l2) &&
              std::isinf(output.norms->linf));
  EXPECT_EQ(unstable.scale[2]->factor, 0.0);
  ASSERT_TRUE(unstable.noisePower);
  EXPECT_TRUE(std::isinf(*unstable.noisePower));

  // A delay-free loop of gain 1: the denominator vanishes.
  const std::vector<std::string> loop = {"IN 1", "OUT 3", "M 1 2 1", "M 2 3 1", "M 3 2 1"};
  const NodeReport undefined = Report(loop, {});
  for (const NodeGain& gain : undefined.nodes) {
    if (gain.node != 1) {
      EXPECT_EQ(gain.problem, "the denominator is zero") << gain.node;
    }
  }
  EXPECT_EQ(undefined.noiseProblem, "a delay-free loop leaves no order to compute the nodes in");

  // A symbol without value: named; numbers only for the functions without it (the input
  // node, and the noise gain from node 2, which B0 does not enter), and no scaling.
  const NodeReport symbolic = Report(first, {{"A1", 0.6}});
  EXPECT_EQ(symbolic.unvalued, std::vector<std::string>{"B0"});
  EXPECT_FALSE(symbolic.scale[0]);
  for (const NodeGain& gain : symbolic.nodes) {
    EXPECT_EQ(gain.norms.has_value(), gain.node == 1) << gain.node;
  }
  ASSERT_TRUE(symbolic.noisePower);
  EXPECT_NEAR(*symbolic.noisePower, 2 / (1 - 0.36), 1e-12);  // B0 and A1, both into node 2
}

}  // namespace
}  // namespace korvel
