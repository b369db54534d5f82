/*
 * Tests the node options through the real command-line parser, together with the output options
 * they can clash with. Parse builds the rows, runs the parser and then the combination check, so a
 * test sees either the stored values or the one fault that comes out first.
 */
#include "analyser/nodes/node_options.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// The parsed options and the fault of the command line, as main finds it.
struct Parsed {
  NodeOptions options;
  std::string error;
};

// The rows point into parsed.options, so parsing has to finish before parsed is returned; the rows
// end with this call.
Parsed Parse(const std::vector<std::string>& arguments, bool running = false) {
  Parsed parsed;
  OutputOptions output;
  std::vector<AddedOption> rows = OutputCommandOptions(output);
  for (AddedOption& row : NodeCommandOptions(parsed.options)) rows.push_back(std::move(row));
  const CommandLine line = ParseCommandLine(arguments, rows);
  // A fault from the parser or a row hides those of the combination check, which runs only on a
  // command line that parsed.
  parsed.error = line.action == CommandAction::kBadCommandLine
                     ? line.error
                     : CheckNodeOptions(parsed.options, output, running);
  return parsed;
}

TEST(NodeOptions, ReadsEveryOption) {
  // Mixes the two ways to give a value, "--bits=12" and a separate argument; F is the file
  // operand.
  const Parsed parsed =
      Parse({"--nodes", "--noise", "--noise-at", "sums", "--bits=12", "--scale", "l2", "F"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.nodes && parsed.options.noise);
  EXPECT_EQ(parsed.options.noiseAt, NoiseAt::kSums);
  EXPECT_EQ(parsed.options.bits, 12);
  EXPECT_EQ(parsed.options.scale, ScaleNorm::kL2);
}

TEST(NodeOptions, FaultsAreNamed) {
  const struct {
    std::vector<std::string> arguments;
    // Handed straight to CheckNodeOptions, standing for --simulate, --limit-cycles or --emit
    // without putting one in the arguments.
    bool running;
    std::string error;
  } cases[] = {
      {{"--noise-at", "sums", "F"}, false, "--noise-at needs --noise"},
      {{"--nodes", "--bits", "16", "F"}, false, "--bits needs --noise"},
      {{"--noise", "--noise-at", "wires", "F"}, false, "--noise-at needs products or sums"},
      {{"--noise", "--bits", "0", "F"}, false, "--bits needs a whole number from 1 to 62"},
      {{"--noise", "--bits", "16x", "F"}, false, "--bits needs a whole number from 1 to 62"},
      {{"--noise", "--scale", "l3", "F"}, false, "--scale needs l1, l2 or linf"},
      {{"--noise", "--scale", "l1", "F"}, false, "--scale needs --bits"},
      {{"--nodes", "--plot", "p.png", "F"}, false, "--nodes and --noise draw no plot"},
      {{"--noise", "--format", "scipy", "F"}, false, "--nodes and --noise have no scipy format"},
      {{"--nodes", "F"}, true,
       "--nodes and --noise do not run the netlist: no --simulate, --limit-cycles or --emit"},
  };
  for (const auto& c : cases) {
    // The whole message is compared, so rewording a fault in node_options.cpp means changing it
    // here too.
    EXPECT_EQ(Parse(c.arguments, c.running).error, c.error) << c.arguments.front();
  }
}

}  // namespace
}  // namespace korvel
