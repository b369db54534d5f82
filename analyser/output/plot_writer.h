#pragma once
// The plots of a numeric H(z): magnitude, unwrapped phase, group delay and the pole-zero
// diagram, on one page written as PNG, SVG or PDF.
#include <string>

#include "analyser/output/numeric_results.h"

namespace korvel {

struct PlotRequest {
  std::string file;         // ends in .png, .svg or .pdf (any letter case)
  double sampleRate = 0.0;  // 0: radians per sample
  std::string title;        // above the page, e.g. the netlist's name
};

// The PLplot driver for a plot file's ending (.png, .svg or .pdf in any letter case), or null.
const char* PlotDriverFor(const std::string& file);

// Empty when the file was written, else why not.
std::string WritePlot(const PlotRequest& request, const NumericResults& numeric);

}  // namespace korvel
