#pragma once
// The batch form's options for the gains to the nodes and the round-off noise: --nodes,
// --noise with --noise-at, --bits and --scale.
#include <string>
#include <vector>

#include "analyser/command_line/command_line.h"
#include "analyser/output/output_options.h"

namespace korvel {

enum class NoiseAt { kProducts, kSums };
enum class ScaleNorm { kL1, kL2, kLinf };

struct NodeOptions {
  bool nodes = false;  // --nodes: F_k(z) for every node
  bool noise = false;  // --noise: the round-off noise sources and their output power
  NoiseAt noiseAt = NoiseAt::kProducts;
  int bits = 0;  // --bits: fraction bits of the signal word; 0 when not given
  ScaleNorm scale = ScaleNorm::kLinf;
  bool scaleGiven = false;
  std::string noiseOnly;  // the first option given that needs --noise
  // The zeros of every function too (only the JSON shows them; solving for them costs most).
  bool zeros = true;
};

// The command-line rows; they store into options, which must outlive them.
std::vector<AddedOption> NodeCommandOptions(NodeOptions& options);

// What the rows cannot see alone; the fault in one line, empty when fine. running: one of
// --simulate, --limit-cycles and --emit was given.
std::string CheckNodeOptions(const NodeOptions& options, const OutputOptions& output,
                             bool running);

}  // namespace korvel
