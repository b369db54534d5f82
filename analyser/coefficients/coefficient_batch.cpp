/*
 * Adds sensitivity and quantisation results to the usual output of each netlist. RunBatch is
 * handed a writer that first lets the usual writer print, then matches the given values to the
 * symbols of H(z), computes the parts asked for and prints them in the same format. For JSON the
 * usual object is held back in a string, so that the new members go in before its closing brace.
 * The results are made anew for each netlist, while the wrapped usual writer lives through the
 * batch and also receives the curve of the rounded filter.
 */
#include "analyser/coefficients/coefficient_batch.h"

#include <map>
#include <optional>
#include <sstream>

#include "analyser/analysis/batch.h"
#include "analyser/coefficients/coefficient_formats.h"
#include "analyser/netlist/netlist_file_name.h"
#include "analyser/output/output_writer.h"
#include "analyser/output/transfer_function.h"

namespace korvel {
namespace {

// The usual outputs first (into the same JSON object), then the coefficients' own.
class CoefficientWriter : public ResultWriter {
 public:
  CoefficientWriter(const CoefficientOptions& options, const OutputOptions& output,
                    const AnalysisOptions& analysis)
      : options(options), output(output), analysis(analysis), usual(output) {}
  bool WritesText() const override { return usual.WritesText(); }
  int Write(const std::string& file, const ResultModel& model, std::ostream& out,
            std::ostream& err) override;
  int Finish(std::ostream& err) override { return usual.Finish(err); }

 private:
  QuantiseOutcome Quantise(const std::string& file, const ResultModel& model,
                           const std::map<std::string, double>& values) const;

  CoefficientOptions options;
  OutputOptions output;
  AnalysisOptions analysis;
  OutputWriter usual;
};

// Each early return leaves its reason in the outcome, as names in unvalued or as a text in
// filter.problem, and the callers test both before they use the rounded filter.
QuantiseOutcome CoefficientWriter::Quantise(const std::string& file, const ResultModel& model,
                                            const std::map<std::string, double>& values) const {
  QuantiseOutcome outcome;
  outcome.bits = options.quantiseBits;
  outcome.rounding = options.rounding;
  // Converted once here, so that the request and the formatters both hold the band in radians per
  // sample.
  if (options.band) outcome.band = BandInRadians(*options.band, output.sampleRate);
  TransferFunction function = MakeTransferFunction(model);
  ApplyValues(function, values);
  // What SymbolNames still finds after ApplyValues are the symbols without a value; a single one
  // rules out numeric results.
  outcome.unvalued = SymbolNames(function);
  if (!outcome.unvalued.empty()) return outcome;
  const NumericResults exact = ComputeNumericResults(function);
  if (!exact.problem.empty()) {
    outcome.filter.problem = "H(z) itself has no numeric results: " + exact.problem;
    return outcome;
  }
  // QuantiseFilter works from the netlist's lines, which the model does not hand over here, so the
  // file is read a second time. That read can fail although the first one succeeded, for instance
  // when the file has changed meanwhile.
  const NetlistText netlist = ReadNamedNetlist(file, analysis.bounds.lines);
  if (netlist.status != ReadStatus::kOk) {
    outcome.filter.problem = "the netlist could not be read again: " + netlist.message;
    return outcome;
  }
  QuantiseRequest request;
  request.bits = options.quantiseBits;
  request.rounding = options.rounding;
  request.band = outcome.band;
  request.analysis = analysis;
  outcome.filter = QuantiseFilter(netlist.lines, values, exact, request);
  return outcome;
}

int CoefficientWriter::Write(const std::string& file, const ResultModel& model, std::ostream& out,
                             std::ostream& err) {
  const bool json = output.format == OutputFormat::kJson;
  std::ostringstream object;  // the usual JSON object, to be continued
  const int exitCode = usual.Write(file, model, json ? object : out, err);

  const std::vector<std::string> known = SymbolNames(MakeTransferFunction(model));
  std::map<std::string, double> values;  // a later value for a name wins
  for (const auto& [name, value] : output.values) {
    // An empty result means that this H(z) has no such symbol; the value is passed over, since the
    // same values serve each file of the batch.
    const std::string knownName = KnownName(known, name);
    if (!knownName.empty()) values[knownName] = value;
  }
  std::optional<Sensitivities> sensitivities;
  // Parallel to sensitivities->coefficients: the formatters index both with the same i.
  std::vector<TransferFunction> derivatives;  // with the values, as the other formats give H
  if (options.sensitivity) {
    sensitivities = ComputeSensitivities(model, values);
    for (const CoefficientSensitivity& k : sensitivities->coefficients) {
      derivatives.push_back(MakeTransferFunction(k.derivative));
      ApplyValues(derivatives.back(), values);
    }
  }
  std::optional<QuantiseOutcome> quantised;
  // A negative count means no quantisation; 0 is a real request and rounds to whole numbers.
  if (options.quantiseBits >= 0) {
    quantised = Quantise(file, model, values);
    // Both tests are needed, because missing values are told in unvalued alone and leave
    // filter.problem empty.
    if (!output.plotFile.empty() && quantised->unvalued.empty() &&
        quantised->filter.problem.empty()) {
      usual.AddCurve({file + ", " + std::to_string(options.quantiseBits) + " bits",
                      quantised->filter.rounded, true});
    }
  }

  const FigureStyle style{output.sampleRate};
  switch (output.format) {
    case OutputFormat::kText:
      if (sensitivities) out << SensitivityText(*sensitivities, style);
      if (quantised) out << QuantiseText(*quantised, style);
      break;
    case OutputFormat::kLatex:  // the symbolic parts only; --quantise is refused
      if (sensitivities) out << SensitivityLatex(*sensitivities, derivatives);
      break;
    case OutputFormat::kJson: {
      std::string text = object.str();
      // Cuts from the last brace on, which also drops a line end after it. The parts added below
      // start with a comma, so {"x":1} goes on as {"x":1,"sensitivity":[...]} and the brace is put
      // back at the end.
      text.erase(text.find_last_of('}'));
      out << text;
      if (sensitivities) out << SensitivityJson(*sensitivities, derivatives);
      if (quantised) out << QuantiseJson(*quantised);
      out << "}\n";
      break;
    }
    case OutputFormat::kPython:
      if (sensitivities) out << SensitivityPython(*sensitivities, derivatives);
      if (quantised) out << QuantisePython(*quantised);
      break;
    case OutputFormat::kCsv:  // refused on the command line without --simulate
    case OutputFormat::kScipy:  // refused on the command line
      break;
  }
  // A sensitivity or rounding that fails is told in the output only; the exit code stays that of
  // the usual writer.
  return exitCode;
}

}  // namespace

int RunCoefficientBatch(const std::vector<std::string>& files, const CoefficientOptions& options,
                        const OutputOptions& output, const AnalysisOptions& analysis,
                        std::ostream& out, std::ostream& err) {
  CoefficientWriter writer(options, output, analysis);
  return RunBatch(files, out, err, analysis, &writer);
}

}  // namespace korvel
