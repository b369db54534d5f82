/*
 * Turns the node and noise options into command-line rows and checks how they combine. Each row's
 * handler stores its value through a pointer to the caller's NodeOptions and returns an empty
 * string, or the fault in one line. CheckNodeOptions must run after parsing, since the options may
 * come in any order and a handler can't know what follows.
 */
#include "analyser/nodes/node_options.h"

#include <utility>

namespace korvel {

std::vector<AddedOption> NodeCommandOptions(NodeOptions& options) {
  // The handlers copy this pointer and run after the function has returned, so they hold no
  // reference to its locals.
  NodeOptions* o = &options;
  auto noiseOnly = [o](const char* name) {
    // Only the first name is kept: "--bits 16 --scale l1" without --noise is reported as "--bits
    // needs --noise".
    if (o->noiseOnly.empty()) o->noiseOnly = name;
  };
  return {
      {"--nodes", "",
       "F(z) from the input to every node; with values\n"
       "their norms l1, l2, Linf and the input scaling",
       [o](const std::string&) {
         o->nodes = true;
         return std::string();
       }},
      {"--noise", "",
       "round-off noise: every multiplier not 0, +-1 or a\n"
       "power of two a source; its G(z) to the output",
       [o](const std::string&) {
         o->noise = true;
         return std::string();
       }},
      {"--noise-at", "WHERE",
       "products (each product rounded, the default) or\n"
       "sums (one source a node that adds such products)",
       [o, noiseOnly](const std::string& value) -> std::string {
         noiseOnly("--noise-at");
         if (value != "products" && value != "sums") return "--noise-at needs products or sums";
         o->noiseAt = value == "sums" ? NoiseAt::kSums : NoiseAt::kProducts;
         return {};
       }},
      {"--bits", "B", "--noise: fraction bits of the signal word (1 to 62)",
       [o, noiseOnly](const std::string& value) -> std::string {
         noiseOnly("--bits");
         long bits = 0;
         // The lower limit of 1 keeps 0 free to mean that --bits was not given.
         if (!ReadWholeNumber(value, 1, 62, bits)) return "--bits needs a whole number from 1 to 62";
         o->bits = static_cast<int>(bits);
         return {};
       }},
      {"--scale", "NORM", "--noise --bits: the input scaling, l1, l2 or linf (the default)",
       [o, noiseOnly](const std::string& value) -> std::string {
         noiseOnly("--scale");
         const std::pair<const char*, ScaleNorm> norms[] = {
             {"l1", ScaleNorm::kL1}, {"l2", ScaleNorm::kL2}, {"linf", ScaleNorm::kLinf}};
         for (const auto& [name, norm] : norms) {
           if (value == name) {
             o->scale = norm;
             // linf is also the default, so scale alone can't tell whether the option was given.
             o->scaleGiven = true;
             return {};
           }
         }
         return "--scale needs l1, l2 or linf";
       }},
  };
}

std::string CheckNodeOptions(const NodeOptions& options, const OutputOptions& output,
                             bool running) {
  // Comes before the early return below, or --bits without --nodes and --noise would pass
  // unnoticed.
  if (!options.noiseOnly.empty() && !options.noise) return options.noiseOnly + " needs --noise";
  if (options.scaleGiven && options.bits == 0) return "--scale needs --bits";
  // The limits below concern only node and noise runs; without either option, csv, scipy and plots
  // stay allowed here.
  if (!options.nodes && !options.noise) return {};
  if (running) return "--nodes and --noise do not run the netlist: no --simulate, --limit-cycles or --emit";
  if (output.format == OutputFormat::kCsv) return "--nodes and --noise have no csv format";
  if (output.format == OutputFormat::kScipy) return "--nodes and --noise have no scipy format";
  if (!output.plotFile.empty()) return "--nodes and --noise draw no plot";
  return {};
}

}  // namespace korvel
