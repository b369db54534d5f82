#pragma once
// One analysis of a netlist file, from its lines to the factor section: the work that the
// dialogue runs between the analysis screen and the closing prompt, and that the batch form
// runs for each file.
#include <string>
#include <vector>

#include "analyser/netlist/netlist_file.h"
#include "analyser/text/text_sink.h"

namespace korvel {

struct ResultModel;

struct AnalysisOptions {
  AnalysisBounds bounds = kWideBounds;
  // The permutation walk as first written, product by single product: the yardstick that the
  // faster paths are held to, and nothing else.
  bool referenceEngine = false;
  // The permutation walk however long it takes: terms in the order of their first appearance
  // (the original's) also where the memoised expansion would be faster.
  bool walkAlways = false;
  // Terms in the walk's order of first appearance also beyond what the original analysed
  // (more than 199 terms, 50 nodes or 200 lines), as far as that search fits its budget;
  // without it such polynomials print in key order (--walk-order).
  bool walkOrder = false;
  // H(z) is printed only once both polynomials are expanded, so that a refusal leaves no part
  // of it (the batch form); else the numerator is shown while the denominator is expanded.
  bool holdUntilComplete = false;
  // More than 1, with holdUntilComplete: the numerator is expanded on a thread of its own
  // beside the denominator (--threads). The text and every refusal are as with one.
  int threads = 1;
};

// The original's refusals and term order: --original-bounds.
AnalysisOptions OriginalBoundsOptions();

enum class AnalysisStatus { kDone, kRefused, kAbandoned };

struct AnalysisResult {
  AnalysisStatus status = AnalysisStatus::kDone;
  // For kRefused: the reason, one line (a syntax error with its line number, or the bound of
  // the analyser that the netlist exceeds). It has been written to the sink already.
  // kAbandoned: the user stopped the expansion; nothing more was written.
  std::string message;
};

// Parses the lines and writes everything the work window shows from its second row on:
// loop reports, numerator, fraction line, denominator and factor section; or, when the
// netlist cannot be analysed, "Syntax Error" and a line with the reason. Memory running out
// is a refusal too.
// When model is given, it receives the collected terms and common factors of a finished
// analysis.
AnalysisResult Analyse(const std::vector<std::string>& lines, TextSink& sink,
                       const AnalysisOptions& options = {}, ResultModel* model = nullptr);

}  // namespace korvel
