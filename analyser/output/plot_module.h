#pragma once
// The plots are drawn by a module of their own (korvel_plot.so, built from plot_writer.cpp and
// signal_plot.cpp), loaded when the first plot is asked for: the plot library and the many
// libraries it needs stay out of every other run. A program linked with the drawing code
// itself (the tests) uses that instead.
#include <string>
#include <vector>

#include "analyser/output/plot_writer.h"

namespace korvel {

struct PlotModule {
  const char* version;  // the toolset's, which must be korvel's own
  std::string (*writePlot)(const PlotRequest& request, const std::vector<PlotCurve>& curves,
                           PlotFrame* frame);
  std::string (*writeSignalPlot)(const std::string& file, const std::string& title,
                                 const std::vector<double>& input, const std::vector<double>& output);
};

// The drawing functions; null when the module cannot be loaded, with the reason in problem.
// The module is looked for beside the program, then in the installed library folder.
const PlotModule* LoadPlotModule(std::string& problem);

}  // namespace korvel

// The module's one entry point.
extern "C" const korvel::PlotModule* korvel_plot_module();
