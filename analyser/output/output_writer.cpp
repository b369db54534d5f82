/*
 * Turns each analysed netlist into the chosen output format and gathers what can only be settled
 * once all netlists are through. Write runs once per netlist: it puts the given values into the
 * transfer function, prints the result, and records the file, the names it could use and, for a
 * plot, a curve. Finish comes after the last Write, because it judges unused names and draws the
 * shared plot from those records.
 */
#include "analyser/output/output_writer.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "analyser/output/json_writer.h"
#include "analyser/output/latex_writer.h"
#include "analyser/output/numeric_results.h"
#include "analyser/output/numeric_text.h"
#include "analyser/output/plot_module.h"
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
  // Large polynomials would otherwise be taken apart for nothing.
  if (!ReadsModel()) return 0;
  int exitCode = 0;
  TransferFunction function = MakeTransferFunction(model);
  // Taken before ApplyValues, since a symbol that has received its value no longer counts among
  // the function's symbols.
  const std::vector<std::string> known = SymbolNames(function);
  std::map<std::string, double> values;  // a later value for a name wins
  for (const auto& [name, value] : options.values) {
    const std::string knownName = KnownName(known, name);
    if (knownName.empty()) continue;
    // Keyed by the netlist's own spelling, so A1=0.5 followed by a1=1 fills one entry, which ends
    // as 1.
    values[knownName] = value;
    // Kept in the spelling given, because Finish looks the names up as they stand in the options.
    usedNames.insert(name);
  }
  analysedFiles.push_back(file);
  ApplyValues(function, values);
  const std::vector<std::string> unvalued = SymbolNames(function);
  std::optional<NumericResults> numeric;
  // Numbers exist only when no symbol is left; from here on an empty numeric means that unvalued
  // has at least one name.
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
    case OutputFormat::kScipy:
      out << ScipyScript(file, numeric ? &*numeric : nullptr, unvalued);
      break;
    case OutputFormat::kCsv:  // refused on the command line without --simulate
      break;
  }

  if (!options.plotFile.empty()) {
    if (!numeric) {
      err << "korvel: " << file << ": --plot needs a value for " << Joined(unvalued) << "\n";
      // Only the plot is refused: the text, JSON or script has already gone to out by now.
      exitCode = kBatchBadOption;
    } else if (!numeric->problem.empty()) {
      err << "korvel: " << file << ": no plot: " << numeric->problem << "\n";
      exitCode = kBatchBadOption;
    } else {
      curves.push_back({file, *numeric});
    }
  }
  return exitCode;
}

int OutputWriter::Finish(std::ostream& err) {
  int exitCode = 0;
  // A value file may serve several netlists: a name is wrong only where none of them has it.
  std::set<std::string> reported;
  for (const auto& [name, value] : options.values) {
    // With no analysed netlist there is nothing to judge a name against. The insert comes last, so
    // only names about to be reported enter the set and a repeated one is reported once; Q9 and q9
    // count as two names.
    if (analysedFiles.empty() || usedNames.contains(name) || !reported.insert(name).second) {
      continue;
    }
    if (analysedFiles.size() == 1) {
      err << "korvel: " << analysedFiles.front() << ": no symbol " << name << " in this netlist\n";
    } else {
      err << "korvel: no symbol " << name << " in any of the " << analysedFiles.size()
          << " netlists\n";
    }
    exitCode = kBatchBadOption;
  }
  // The plot is drawn even when a name was unknown, and the larger exit code of the two is
  // returned.
  return std::max(exitCode, FinishPlot(err));
}

int OutputWriter::FinishPlot(std::ostream& err) {
  if (curves.empty()) return 0;  // nothing to plot, and each netlist has said why
  // One netlist keeps its name as given in the title; several are told apart by file name.
  if (curves.size() > 1) {
    for (PlotCurve& curve : curves) curve.name = std::filesystem::path(curve.name).filename();
  }
  PlotRequest request;
  request.file = options.plotFile;
  request.sampleRate = options.sampleRate;
  request.unit = PlotUnit(options);
  request.logFrequency = options.logFrequency;
  request.frequencyRange = options.frequencyRange;
  request.dbRange = options.dbRange;
  request.width = options.plotWidth;
  request.height = options.plotHeight;
  std::string problem;
  // On a failed load problem already holds the reason; on success the drawing call replaces it
  // with its own, empty when the plot was written.
  if (const PlotModule* module = LoadPlotModule(problem)) {
    problem = module->writePlot(request, curves, nullptr);
  }
  // Cleared whether or not the drawing worked, so another call would not plot the same curves
  // again.
  curves.clear();
  if (problem.empty()) return 0;
  err << "korvel: " << problem << "\n";
  return kBatchBadOption;
}

}  // namespace korvel
