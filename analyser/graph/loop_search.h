#pragma once
// The report of directed loops that pass no delay: such a graph has no causal realisation,
// so the user is warned, but the analysis goes on with the same graph.
#include "analyser/netlist/branch.h"
#include "analyser/text/text_sink.h"

namespace korvel {

constexpr int kMaxPathLength = 50;
// Far above the search of any real filter; a dense graph of multipliers could otherwise
// keep the search busy for hours.
constexpr long kMaxLoopSearchSteps = 1'000'000;

// The report lists this many loops at most and then says how many more it found: a dense
// graph of multipliers has millions of them, which nobody reads.
constexpr long kMaxReportedLoops = 300;

struct LoopSearchResult {
  long loopsFound = 0;       // listed or not
  bool pathTooLong = false;  // a path would hold more than maxPathLength branches; abandoned
  bool cutShort = false;     // the step bound ended the search; a line says so
};

// Writes one "Delay free loop ->  " line per loop found (up to kMaxReportedLoops, then one line
// with the number of the others), each loop reported from its lowest-numbered branch. Uses the
// file's node numbers and the branches' available flags.
// maxPathLength: the most branches a path may hold before the search is abandoned.
LoopSearchResult CheckDelayFreeLoops(BranchTable& table, TextSink& sink,
                                     long maxSteps = kMaxLoopSearchSteps,
                                     int maxPathLength = kMaxPathLength);

}  // namespace korvel
