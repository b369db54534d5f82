#pragma once
// The batch form's options for formats, symbol values and plots.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analyser/command_line/command_line.h"
#include "analyser/output/plot_writer.h"

namespace korvel {

// Exit code for a symbol name the netlist lacks, or a plot that could not be made.
constexpr int kBatchBadOption = 4;

enum class OutputFormat { kText, kLatex, kJson, kPython, kScipy, kCsv };  // kCsv: --simulate only

struct OutputOptions {
  OutputFormat format = OutputFormat::kText;
  // In command-line order; a later value for a name wins. Names as korvel prints them.
  std::vector<std::pair<std::string, double>> values;
  bool numericText = false;  // the text goes on with the numeric results
  std::string plotFile;     // empty: no plot
  double sampleRate = 0.0;  // 0: frequencies in radians per sample
  // The plot's axes and size; plotOnly names the last of these options given.
  std::optional<FrequencyUnit> unit;  // else hertz with --fs, radians without
  bool logFrequency = false;
  std::optional<ValueRange> frequencyRange;
  std::optional<ValueRange> dbRange;
  int plotWidth = 1200;
  int plotHeight = 900;
  std::string plotOnly;
};

struct ParsedArguments {
  OutputOptions options;
  std::vector<std::string> files;  // everything that is not one of these options
  std::string error;               // empty when the options were fine
};

// The command-line rows of these options; they store into options, which must outlive them.
std::vector<AddedOption> OutputCommandOptions(OutputOptions& options);

// The plot's frequency unit: the one asked for, else hertz with --fs, radians without.
FrequencyUnit PlotUnit(const OutputOptions& options);

// What the rows cannot see alone; the fault in one line, empty when fine.
std::string CheckOutputOptions(const OutputOptions& options, const std::vector<std::string>& files);

// The whole command line with these options (for the tests: main parses the same way).
ParsedArguments ParseOutputOptions(const std::vector<std::string>& arguments);

// Reads lines "NAME = VALUE" ("#" starts a comment) into values; the reason when it cannot.
// Only an ordinary file of at most 1 MB is read: a FIFO, a device, a folder, a larger file or
// a read that fails is refused with the reason.
std::string ReadValueFile(const std::string& file,
                          std::vector<std::pair<std::string, double>>& values);

}  // namespace korvel
