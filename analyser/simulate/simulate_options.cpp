/*
 * Defines the command-line rows for running a netlist and the check of their combinations. Each
 * row's function parses its own value and stores it through a pointer to the caller's
 * SimulateOptions, returning the fault as text or an empty string. Rules between options wait for
 * CheckSimulateOptions, because options may come in any order and a row cannot know what follows
 * it. For that the rows also leave traces, such as the given flags, repeated and fixedOnly.
 */
#include "analyser/simulate/simulate_options.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace korvel {
namespace {

// Notes a second action in repeated and does not refuse it here; the check does that. The same
// action given twice counts as well. The empty result lets a row return this call directly.
std::string SetAction(SimulateOptions& o, RunAction action, const std::string& name) {
  if (o.action != RunAction::kNone && o.repeated.empty()) o.repeated = name;
  o.action = action;
  return {};
}

// Takes "_a1" but refuses "1a" and the empty name. The casts are needed because the character
// functions are undefined for negative char values.
bool IsIdentifier(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

std::vector<AddedOption> SimulateCommandOptions(SimulateOptions& options) {
  // The functions outlive this call, so they copy a pointer to the caller's object; capturing
  // options by value would make them store into a copy.
  SimulateOptions* o = &options;
  // A fixed-point option given without --fixed is named by the check.
  auto fixedOnly = [o](const char* name) {
    if (o->fixedOnly.empty()) o->fixedOnly = name;
  };
  return {
      {"--simulate", "",
       "run the netlist sample by sample and print its\n"
       "output (one sample a line; --format csv or json)",
       [o](const std::string&) { return SetAction(*o, RunAction::kSimulate, "--simulate"); }},
      {"--input", "SIGNAL",
       "impulse (the default), step, sine:F (cycles per\n"
       "sample, hertz with --fs), noise:SEED, or a file: a\n"
       "number a line, or a sound file (WAV; first channel)",
       [o](const std::string& value) {
         // The default is a valid impulse, so only this flag tells the check that --input was
         // given.
         o->inputGiven = true;
         return ReadInputSpec(value, o->input);
       }},
      {"--samples", "N",
       "samples to run (64 for generated inputs, else the\n"
       "file's length; --limit-cycles: longest run, 10000)",
       [o](const std::string& value) -> std::string {
         // The lower bound of 1 keeps -1 free to mean "not given", which the check and the actions
         // test with samples > 0 or samples >= 0.
         if (ReadWholeNumber(value, 1, 100'000'000, o->samples)) return {};
         return "--samples needs a whole number from 1 to 100000000";
       }},
      {"--all-nodes", "", "--simulate, csv or json: every node's value too",
       [o](const std::string&) {
         o->allNodes = true;
         return std::string();
       }},
      {"--fixed", "W.F", "two's complement words: W <= 64 bits, F fraction bits",
       [o](const std::string& value) -> std::string {
         const std::size_t dot = value.find('.');
         long w = 0;
         long f = 0;
         // W has to be read before F because it bounds F: "16.15" passes, "16.16" does not. The
         // format is written only when both halves are good.
         if (dot == std::string::npos || !ReadWholeNumber(value.substr(0, dot), 2, 64, w) ||
             !ReadWholeNumber(value.substr(dot + 1), 0, w - 1, f)) {
           return "--fixed needs W.F with 2 <= W <= 64 and 0 <= F < W";
         }
         o->fixed = true;
         o->format.wordBits = static_cast<int>(w);
         o->format.fractionBits = static_cast<int>(f);
         // Makes the order of the two options irrelevant: "--coefficient-bits 20 --fixed 16.15"
         // keeps 20, and the other way round the later row replaces the 15 with 20.
         if (!o->coefficientBitsGiven) o->format.coefficientBits = static_cast<int>(f);
         return {};
       }},
      {"--coefficient-bits", "F", "fraction bits of the coefficients (default: --fixed F)",
       [o, fixedOnly](const std::string& value) -> std::string {
         fixedOnly("--coefficient-bits");
         long f = 0;
         if (!ReadWholeNumber(value, 0, 62, f)) return "--coefficient-bits needs 0 to 62";
         o->format.coefficientBits = static_cast<int>(f);
         o->coefficientBitsGiven = true;
         return {};
       }},
      {"--round", "MODE",
       "--fixed and --quantise: nearest (halves away from 0,\n"
       "the default), truncate (toward 0) or convergent\n"
       "(halves to even)",
       [o](const std::string& value) -> std::string {
         o->roundGiven = true;  // --quantise takes it too: the check is the caller's
         const std::pair<const char*, Rounding> modes[] = {{"nearest", Rounding::kNearest},
                                                           {"truncate", Rounding::kTruncate},
                                                           {"convergent", Rounding::kConvergent}};
         for (const auto& [name, mode] : modes) {
           if (value == name) {
             o->format.rounding = mode;
             return {};
           }
         }
         return "--round needs nearest, truncate or convergent";
       }},
      {"--overflow", "MODE", "saturate (the default) or wrap",
       [o, fixedOnly](const std::string& value) -> std::string {
         fixedOnly("--overflow");
         if (value == "saturate" || value == "wrap") {
           o->format.overflow = value == "wrap" ? Overflow::kWrap : Overflow::kSaturate;
           return {};
         }
         return "--overflow needs saturate or wrap";
       }},
      {"--quantise-at", "WHERE",
       "products (each product rounded into the word, the\n"
       "default) or sums (exact sum rounded once a node)",
       [o, fixedOnly](const std::string& value) -> std::string {
         fixedOnly("--quantise-at");
         if (value == "products" || value == "sums") {
           o->format.quantiseAt = value == "sums" ? QuantiseAt::kSums : QuantiseAt::kProducts;
           return {};
         }
         return "--quantise-at needs products or sums";
       }},
      {"--limit-cycles", "[=N]",
       "with --fixed: zero input from N (100) random states,\n"
       "each until the state repeats",
       [o](const std::string& value) -> std::string {
         // N is optional; without it the value is empty and trials keeps its default of 100.
         if (!value.empty() && !ReadWholeNumber(value, 1, 1'000'000, o->trials)) {
           return "--limit-cycles needs 1 to 1000000 trials";
         }
         return SetAction(*o, RunAction::kLimitCycles, "--limit-cycles");
       }},
      {"--seed", "SEED", "--limit-cycles: the seed of the random states (1)",
       [o](const std::string& value) -> std::string {
         long seed = 0;
         if (!ReadWholeNumber(value, 0, 2'000'000'000, seed)) return "--seed needs 0 to 2000000000";
         // The seed is read as a signed long; the bounds above make the conversion lossless.
         o->seed = static_cast<std::uint64_t>(seed);
         o->seedGiven = true;
         return {};
       }},
      {"--emit", "LANGUAGE",
       "c or python: the structure as code, in double or,\n"
       "with --fixed, in the fixed point of --simulate",
       [o](const std::string& value) -> std::string {
         // Both languages record the action under the same name, so "--emit c --emit python" is
         // caught as a repeated action.
         if (value == "c") return SetAction(*o, RunAction::kEmitC, "--emit");
         if (value == "python") return SetAction(*o, RunAction::kEmitPython, "--emit");
         return "--emit needs c or python";
       }},
      {"--name", "NAME", "--emit: the name of the code's functions (filter)",
       [o](const std::string& value) -> std::string {
         if (!IsIdentifier(value)) return "--name needs letters, digits and _";
         o->name = value;
         o->nameGiven = true;
         return {};
       }},
  };
}

// Returns the first fault found, so the order of the tests decides which message is seen when
// several rules are broken.
std::string CheckSimulateOptions(const SimulateOptions& options, const OutputOptions& output,
                                 const std::vector<std::string>& files) {
  const bool csvFormat = output.format == OutputFormat::kCsv;
  // Comes first because the tests below go by one action, and action holds only the last one
  // given.
  if (!options.repeated.empty()) {
    return "choose one of --simulate, --limit-cycles and --emit";
  }
  // fixedOnly carries the option's own name, so the message reads, for example, "--overflow needs
  // --fixed".
  if (!options.fixedOnly.empty() && !options.fixed) return options.fixedOnly + " needs --fixed";
  if (options.action == RunAction::kLimitCycles && !options.fixed) {
    return "--limit-cycles needs --fixed";
  }
  if (options.seedGiven && options.action != RunAction::kLimitCycles) {
    return "--seed needs --limit-cycles";
  }
  const bool emit = options.action == RunAction::kEmitC || options.action == RunAction::kEmitPython;
  if (options.nameGiven && !emit) return "--name needs --emit";
  // samples is positive only when the option was given. Emitted code has no run length, so
  // emitting is refused along with plain analysis.
  if (options.samples > 0 && (options.action == RunAction::kNone || emit)) {
    return "--samples needs --simulate or --limit-cycles";
  }
  // The text form prints the output alone and has no place for node values. Other actions with
  // --all-nodes get their own message further down.
  if (options.allNodes && options.action == RunAction::kSimulate &&
      output.format == OutputFormat::kText) {
    return "--all-nodes needs --format csv or json";
  }
  if (options.action == RunAction::kSimulate &&
      (output.format == OutputFormat::kLatex || output.format == OutputFormat::kPython ||
       output.format == OutputFormat::kScipy)) {
    return "--simulate writes --format text, csv or json";
  }
  // A sine above half the sampling rate has the same samples as a lower one. With --fs 48000 the
  // bound is 24000 hertz, without a rate it is 0.5 cycles per sample. The rate may follow --input
  // on the command line, so the row cannot test this.
  if (options.input.kind == InputKind::kSine) {
    const double nyquist = output.sampleRate > 0.0 ? output.sampleRate / 2 : 0.5;
    if (!(std::abs(options.input.frequency) <= nyquist)) {
      return output.sampleRate > 0.0 ? "--input sine:F needs F from 0 to half of --fs"
                                     : "--input sine:F needs F from 0 to 0.5 cycles per sample "
                                       "(or hertz with --fs)";
    }
  }
  // Applies to plain analysis too, where action is kNone.
  if (options.action != RunAction::kSimulate) {
    if (csvFormat) return "--format csv needs --simulate";
    if (options.allNodes) return "--all-nodes needs --simulate";
    if (options.inputGiven) return "--input needs --simulate";
  }
  // Plain analysis is left out because these output options are not refused for it here. The csv
  // format has been answered above, so this concerns the other formats and the plot.
  if ((options.action != RunAction::kNone && options.action != RunAction::kSimulate) &&
      (output.format != OutputFormat::kText || !output.plotFile.empty())) {
    return "--limit-cycles and --emit write text: no --format or --plot";
  }
  if (options.action == RunAction::kNone && options.fixed) {
    return "--fixed needs --simulate, --limit-cycles or --emit";
  }
  // An empty list of files passes this test.
  if (options.action != RunAction::kNone && files.size() > 1) {
    return "--simulate, --limit-cycles and --emit take one netlist file";
  }
  return {};
}

}  // namespace korvel
