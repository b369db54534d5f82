// The entry point of the plot module.
#include "analyser/output/plot_module.h"
#include "analyser/output/signal_plot.h"

extern "C" __attribute__((visibility("default"))) const korvel::PlotModule* korvel_plot_module() {
  static const korvel::PlotModule module = {KORVEL_VERSION, korvel::WritePlot, korvel::WriteSignalPlot};
  return &module;
}
