#include "analyser/analysis/analysis.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <new>

#include "analyser/netlist/branch.h"
#include "analyser/engine/polynomial_expansion.h"
#include "analyser/engine/reference_walk.h"
#include "analyser/print/factor_section.h"
#include "analyser/graph/graph_preparation.h"
#include "analyser/graph/loop_search.h"
#include "analyser/graph/marker_check.h"
#include "analyser/netlist/netlist_file.h"
#include "analyser/netlist/netlist_records.h"
#include "analyser/terms/result_model.h"
#include "analyser/print/polynomial_printer.h"
#include "analyser/graph/symbolic_matrix.h"
#include "analyser/terms/term_builder.h"
#include "analyser/terms/term_table.h"

namespace korvel {
namespace {

constexpr int kBlack = 0;
constexpr int kRed = 4;
constexpr std::string_view kPolynomialIndent = "         ";
constexpr std::string_view kZeroNumerator = "     Z E R O     N O M I N A T O R";
constexpr std::string_view kZeroDenominator = "     Z E R O     D E N O M I N A T O R";
constexpr const char* kBeyondReach =
    "The expansion of H(z) needs more minors or terms than the analyser may keep";
constexpr const char* kOutOfMemory =
    "The analysis of H(z) needs more memory than the analyser could obtain";

AnalysisResult Refuse(TextSink& sink, std::string message) {
  if (sink.Column() != 1) sink.EndLine();
  sink.Write(message);
  sink.EndLine();
  return {AnalysisStatus::kRefused, std::move(message)};
}

AnalysisResult RefuseSyntax(TextSink& sink, std::string message) {
  sink.Write("Syntax Error");
  sink.EndLine();
  return Refuse(sink, std::move(message));
}

bool AllFinite(const TermTable& table) {
  for (int t = 1; t < table.NextSlot(); ++t) {
    if (!std::isfinite(table.Slot(t).value)) return false;
  }
  return true;
}

// The work memory of one analysis: obtained after the graph is prepared, given back at the end.
struct WorkMemory {
  SymbolicMatrix matrix;
  TermTable numerator;
  TermTable denominator;
};

struct Polynomial {
  ExpansionMode mode;
  int p = 0;  // row and column left out, or 0 and 0 for the determinant
  int q = 0;
  double sign = 1.0;
};

// Expands one polynomial into the term table and closes it with the end mark. kDone when it
// fits, else the reason for refusing or the user's stop.
AnalysisResult ExpandInto(SymbolicMatrix& matrix, TermTable& terms, TermBuilder& builder,
                          TextSink& sink, const Polynomial& polynomial,
                          const AnalysisOptions& options, const ExpansionChoice& choice) {
  ExpansionStatus status = ExpansionStatus::kDone;
  if (options.referenceEngine) {
    terms.Clear();
    Expansion expansion(matrix, builder, terms, sink, polynomial.mode);
    if (!expansion.ExpandCofactor(polynomial.p, polynomial.q, polynomial.sign)) {
      status = ExpansionStatus::kTooManyTerms;
    }
  } else {
    status = ExpandPolynomial(matrix, builder, sink, polynomial.mode, polynomial.p, polynomial.q,
                              polynomial.sign, choice, terms)
                 .status;
  }
  switch (status) {
    case ExpansionStatus::kTooManyTerms:
      return {AnalysisStatus::kRefused, "A polynomial of H(z) has more than " +
                                            std::to_string(options.bounds.terms) +
                                            " distinct terms"};
    case ExpansionStatus::kBeyondReach:
      return {AnalysisStatus::kRefused, kBeyondReach};
    case ExpansionStatus::kOverBudget:
      // ExpandPolynomial finishes a walk that runs over its budget by the memoised expansion.
      assert(!"a polynomial expansion ended over its budget");
      std::abort();
    case ExpansionStatus::kStopped:
      return {AnalysisStatus::kAbandoned, "Analysis abandoned"};
    case ExpansionStatus::kDone:
      break;
  }
  if (!AllFinite(terms)) {
    return {AnalysisStatus::kRefused, "A coefficient of H(z) is beyond the range of reals"};
  }
  terms.StoreEndMark();
  return {};
}

// Where a polynomial expanded on a thread of its own reports: nothing is written, and it
// stops when told to.
class WorkerSink : public TextSink {
 public:
  explicit WorkerSink(const std::atomic<bool>& stop) : stop(stop) {}
  void Write(std::string_view) override {}
  void EndLine() override {}
  int Column() const override { return 1; }
  bool StopRequested() override { return stop.load(std::memory_order_relaxed); }

 private:
  const std::atomic<bool>& stop;
};

// How the engine goes about a netlist of this many lines. The walk's term order is sought
// only for what the original analysed, and it read at most 200 lines.
ExpansionChoice ChoiceFor(const AnalysisOptions& options, std::size_t lineCount) {
  ExpansionChoice choice;
  choice.walkAlways = options.walkAlways;
  if (options.walkOrder) {
    choice.walkOrder = kWalkOrderEverywhere;
  } else if (lineCount > static_cast<std::size_t>(kOriginalBounds.lines)) {
    choice.walkOrder = {0, 0};
  }
  return choice;
}

// A refusal is written to the sink; a stop by the user is not.
AnalysisResult Unfinished(TextSink& sink, AnalysisResult result) {
  if (result.status == AnalysisStatus::kAbandoned) return result;
  return Refuse(sink, std::move(result.message));
}

// The numerator and the fraction line; the numerator's memory is given back.
void PrintNumerator(TermTable& numerator, std::string& factors, TextSink& sink) {
  sink.SetBackground(kBlack);
  sink.Write(kPolynomialIndent);
  if (!PrintPolynomial(numerator, factors, sink)) sink.Write(kZeroNumerator);
  sink.EndLine();
  sink.Write("H(z) = " + std::string(66, '\xC4') + " *");
  sink.EndLine();
  numerator.Clear();
}

AnalysisResult AnalyseNetlist(const std::vector<std::string>& lines, TextSink& sink,
                              const AnalysisOptions& options, ResultModel* model) {
  const AnalysisBounds& bounds = options.bounds;
  if (lines.size() > static_cast<std::size_t>(bounds.lines)) {
    return Refuse(sink, "The netlist has more than " + std::to_string(bounds.lines) + " lines");
  }
  BranchTable branches;
  std::vector<std::string> cut(lines);
  for (std::string& line : cut) line.resize(std::min(line.size(), kMaxLineLength));
  const RecordsResult records = ParseRecords(cut, branches);
  if (!records.ok) return RefuseSyntax(sink, records.message);
  if (std::string missing = MissingMarkerMessage(branches); !missing.empty()) {
    return Refuse(sink, std::move(missing));
  }

  NormaliseNames(branches);
  const LoopSearchResult loops =
      CheckDelayFreeLoops(branches, sink, kMaxLoopSearchSteps, bounds.pathLength);
  if (loops.pathTooLong) {
    return Refuse(sink, "A delay-free path holds more than " + std::to_string(bounds.pathLength) +
                            " branches");
  }
  sink.EndLine();
  ApplyNumericNamesAndMarkers(branches);
  ReduceSeries(branches);
  const int nodeCount = RenumberNodes(branches);
  if (nodeCount > bounds.nodes) {
    return Refuse(sink, "The graph has more than " + std::to_string(bounds.nodes) +
                            " nodes after series reduction");
  }
  const MarkerNodes markers = FindMarkerNodes(branches);

  const auto work = std::make_unique<WorkMemory>();
  work->numerator.SetTermLimit(bounds.terms);
  work->denominator.SetTermLimit(bounds.terms);
  BuildMatrix(branches, nodeCount, work->matrix);
  TermBuilder builder(branches);
  std::string numeratorFactors;
  std::string denominatorFactors;

  const double numeratorSign = (markers.inputNode + markers.outputNode) % 2 == 0 ? 1.0 : -1.0;
  const Polynomial numerator = {ExpansionMode::kNumerator, markers.inputNode, markers.outputNode,
                                numeratorSign};
  const Polynomial denominator = {ExpansionMode::kDenominator, 0, 0, 1.0};
  const ExpansionChoice choice = ChoiceFor(options, lines.size());
  if (options.threads > 1 && options.holdUntilComplete && !options.referenceEngine) {
    // Both at once. The numerator's refusal is the one reported when both are refused, as
    // when the numerator comes first; so it stops the denominator, never the other way.
    std::atomic<bool> numeratorFailed = false;
    WorkerSink numeratorSink(numeratorFailed);
    std::future<AnalysisResult> numeratorDone = std::async(std::launch::async, [&] {
      AnalysisResult result =
          ExpandInto(work->matrix, work->numerator, builder, numeratorSink, numerator, options,
                     choice);
      if (result.status != AnalysisStatus::kDone) numeratorFailed = true;
      return result;
    });
    WorkerSink denominatorSink(numeratorFailed);
    AnalysisResult expanded;
    try {
      expanded = ExpandInto(work->matrix, work->denominator, builder, denominatorSink,
                            denominator, options, choice);
    } catch (const std::bad_alloc&) {
      // The numerator's own refusal, if it has one, comes first.
      const AnalysisResult numeratorExpanded = numeratorDone.get();
      if (numeratorExpanded.status != AnalysisStatus::kDone) {
        return Unfinished(sink, numeratorExpanded);
      }
      throw;
    }
    AnalysisResult numeratorExpanded = numeratorDone.get();
    if (numeratorExpanded.status != AnalysisStatus::kDone) {
      return Unfinished(sink, std::move(numeratorExpanded));
    }
    if (expanded.status != AnalysisStatus::kDone) return Unfinished(sink, std::move(expanded));
    if (model) *model = {CollectedTerms(work->numerator), {}, {}, {}};
  } else {
    AnalysisResult expanded =
        ExpandInto(work->matrix, work->numerator, builder, sink, numerator, options, choice);
    if (expanded.status != AnalysisStatus::kDone) return Unfinished(sink, std::move(expanded));
    if (model) *model = {CollectedTerms(work->numerator), {}, {}, {}};
    if (!options.holdUntilComplete) PrintNumerator(work->numerator, numeratorFactors, sink);

    sink.SetBackground(kRed);
    expanded =
        ExpandInto(work->matrix, work->denominator, builder, sink, denominator, options, choice);
    sink.SetBackground(kBlack);
    if (expanded.status != AnalysisStatus::kDone) return Unfinished(sink, std::move(expanded));
  }
  if (options.holdUntilComplete) PrintNumerator(work->numerator, numeratorFactors, sink);
  sink.Write(kPolynomialIndent);
  if (model) model->denominator = CollectedTerms(work->denominator);
  if (!PrintPolynomial(work->denominator, denominatorFactors, sink)) sink.Write(kZeroDenominator);
  if (model) {
    model->numeratorFactors = numeratorFactors;
    model->denominatorFactors = denominatorFactors;
  }
  PrintFactorSection(sink, numeratorFactors, denominatorFactors);
  return {};
}

}  // namespace

AnalysisOptions OriginalBoundsOptions() {
  AnalysisOptions options;
  options.bounds = kOriginalBounds;
  options.walkAlways = true;
  return options;
}

AnalysisResult Analyse(const std::vector<std::string>& lines, TextSink& sink,
                       const AnalysisOptions& options, ResultModel* model) {
  // Running out of memory anywhere is a refusal like a bound; unwinding has given back the
  // work memory by the time the message is written.
  try {
    return AnalyseNetlist(lines, sink, options, model);
  } catch (const std::bad_alloc&) {
    return Refuse(sink, kOutOfMemory);
  }
}

}  // namespace korvel
