#pragma once
// The batch form's outputs beyond the text, chosen by the output options.
#include "analyser/output/output_options.h"
#include "analyser/terms/result_model.h"

namespace korvel {

class OutputWriter : public ResultWriter {
 public:
  explicit OutputWriter(OutputOptions options) : options(std::move(options)) {}
  bool WritesText() const override { return options.format == OutputFormat::kText; }
  int Write(const std::string& file, const ResultModel& model, std::ostream& out,
            std::ostream& err) override;

 private:
  OutputOptions options;
};

}  // namespace korvel
