#pragma once
// The batch form's outputs beyond the text, chosen by the output options.
#include <set>
#include <string>
#include <vector>

#include "analyser/output/output_options.h"
#include "analyser/output/plot_writer.h"
#include "analyser/terms/result_model.h"

namespace korvel {

class OutputWriter : public ResultWriter {
 public:
  explicit OutputWriter(OutputOptions options) : options(std::move(options)) {}
  bool WritesText() const override { return options.format == OutputFormat::kText; }
  // The plain text alone is written by the analysis itself.
  bool ReadsModel() const override {
    return options.format != OutputFormat::kText || options.numericText ||
           !options.plotFile.empty() || !options.values.empty();
  }
  int Write(const std::string& file, const ResultModel& model, std::ostream& out,
            std::ostream& err) override;
  // Names the given symbols that no analysed netlist has, and writes the plot of every
  // netlist that had its values.
  int Finish(std::ostream& err) override;
  // A curve for the plot beside those of the netlists.
  void AddCurve(PlotCurve curve) { curves.push_back(std::move(curve)); }

 private:
  int FinishPlot(std::ostream& err);

  OutputOptions options;
  std::vector<std::string> analysedFiles;
  std::set<std::string> usedNames;  // given names that some netlist has, as given
  std::vector<PlotCurve> curves;
};

}  // namespace korvel
