#pragma once
// One analysis of a netlist file, from its lines to the factor section: the work that the
// dialogue runs between the analysis screen and the closing prompt, and that the batch form
// runs for each file.
#include <string>
#include <vector>

#include "analyser/text_sink.h"

namespace korvel {

struct ResultModel;

enum class ReadStatus { kOk, kNotFound, kTooManyLines, kUnreadable };

struct NetlistText {
  ReadStatus status = ReadStatus::kOk;
  std::vector<std::string> lines;  // each cut to 255 characters
  std::string message;             // for every status but kOk: a one-line reason
};

// The existence test: no "?" or "*" in the name, and an entry that is not a directory.
bool FileExists(const std::string& name);

// Reads all lines of a file that passed the existence test.
NetlistText ReadNetlistLines(const std::string& name);

enum class AnalysisStatus { kDone, kRefused };

struct AnalysisResult {
  AnalysisStatus status = AnalysisStatus::kDone;
  // For kRefused: the reason, one line (a syntax error with its line number, or the bound of
  // the analyser that the netlist exceeds). It has been written to the sink already.
  std::string message;
};

// Parses the lines and writes everything the work window shows from its second row on:
// loop reports, numerator, fraction line, denominator and factor section; or, when the
// netlist cannot be analysed, "Syntax Error" and a line with the reason.
// When model is given, it receives the collected terms and common factors of a finished
// analysis.
AnalysisResult Analyse(const std::vector<std::string>& lines, TextSink& sink,
                       ResultModel* model = nullptr);

}  // namespace korvel
