#include "analyser/output/output_writer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>

#include "analyser/output/json_writer.h"
#include "analyser/output/latex_writer.h"
#include "analyser/output/numeric_results.h"
#include "analyser/output/numeric_text.h"
#include "analyser/output/plot_writer.h"
#include "analyser/output/python_writer.h"
#include "analyser/output/transfer_function.h"

namespace korvel {
namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

}  // namespace

int OutputWriter::Write(const std::string& file, const ResultModel& model, std::ostream& out,
                        std::ostream& err) {
  // The plain text is written by the analysis itself; nothing more to do (large polynomials
  // would otherwise be taken apart for nothing).
  if (options.format == OutputFormat::kText && !options.numericText && options.plotFile.empty() &&
      options.values.empty()) {
    return 0;
  }
  int exitCode = 0;
  TransferFunction function = MakeTransferFunction(model);
  const std::vector<std::string> known = SymbolNames(function);
  const std::map<std::string, double> values(options.values.rbegin(), options.values.rend());
  for (const auto& [name, value] : values) {
    if (!std::binary_search(known.begin(), known.end(), name)) {
      err << "korvel: " << file << ": no symbol " << name << " in this netlist\n";
      exitCode = kBatchBadOption;
    }
  }
  ApplyValues(function, values);
  const std::vector<std::string> unvalued = SymbolNames(function);
  std::optional<NumericResults> numeric;
  if (unvalued.empty()) numeric = ComputeNumericResults(function);

  switch (options.format) {
    case OutputFormat::kText:
      if (!options.numericText) break;
      if (numeric) {
        out << NumericText(*numeric);
      } else {
        out << "\nNo numeric results: no value for " << Joined(unvalued) << ".\n";
      }
      break;
    case OutputFormat::kLatex:
      out << LatexEquation(function) << "\n";
      break;
    case OutputFormat::kJson:
      out << JsonObject(file, function, numeric ? &*numeric : nullptr) << "\n";
      break;
    case OutputFormat::kPython:
      out << PythonScript(function);
      break;
    case OutputFormat::kCsv:  // refused on the command line without --simulate
      break;
  }

  if (!options.plotFile.empty()) {
    std::string problem;
    if (!numeric) {
      problem = "--plot needs a value for " + Joined(unvalued);
    } else {
      problem = WritePlot({options.plotFile, options.sampleRate, file}, *numeric);
    }
    if (!problem.empty()) {
      err << "korvel: " << file << ": " << problem << "\n";
      exitCode = kBatchBadOption;
    }
  }
  return exitCode;
}

}  // namespace korvel
