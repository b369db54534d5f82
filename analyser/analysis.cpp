/*
 * Turns the lines of a netlist into the printed transfer function H(z). Parsing fills one branch
 * table, which the later graph steps rework in place until its nodes can index a symbolic matrix.
 * The numerator is then expanded as a cofactor of that matrix and the denominator as its
 * determinant. Both pass through the same term table, so the numerator has to be printed before
 * the denominator is expanded. A refusal at any stage writes its reason to the sink and ends the
 * analysis.
 */
#include "analyser/analysis.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analyser/branch.h"
#include "analyser/expansion.h"
#include "analyser/factor_section.h"
#include "analyser/graph_preparation.h"
#include "analyser/loop_search.h"
#include "analyser/netlist_file.h"
#include "analyser/netlist_records.h"
#include "analyser/polynomial_printer.h"
#include "analyser/symbolic_matrix.h"
#include "analyser/term_builder.h"
#include "analyser/term_table.h"

namespace korvel {
namespace {

constexpr int kBlack = 0;
constexpr int kRed = 4;
constexpr std::string_view kPolynomialIndent = "         ";
constexpr std::string_view kZeroNumerator = "     Z E R O     N O M I N A T O R";
constexpr std::string_view kZeroDenominator = "     Z E R O     D E N O M I N A T O R";

AnalysisResult Refuse(TextSink& sink, std::string message) {
  // A column other than 1 means a line is still open; closing it gives the reason a line of its
  // own.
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
  // Slots in use run from 1 to NextSlot() - 1, so an empty table passes.
  for (int t = 1; t < table.NextSlot(); ++t) {
    if (!std::isfinite(table.Slot(t).value)) return false;
  }
  return true;
}

// The work memory of one analysis: obtained after the graph is prepared, given back at the end.
struct WorkMemory {
  SymbolicMatrix matrix;
  TermTable terms;
};

// Expands one polynomial into the term table and closes it with the end mark. Empty when
// it fits, else the reason for refusing.
std::string ExpandInto(Expansion& expansion, TermTable& terms, int p, int q, double sign,
                       int termLimit) {
  terms.Clear();
  // The expansion fills the table it was constructed with, so the caller must pass that same table
  // as terms.
  if (!expansion.ExpandCofactor(p, q, sign)) {
    return "A polynomial of H(z) has more than " + std::to_string(termLimit) + " distinct terms";
  }
  // Products can overflow although each factor is finite: 1E300 times 1E300 becomes infinity and
  // is refused here, before anything is printed.
  if (!AllFinite(terms)) return "A coefficient of H(z) is beyond the range of reals";
  terms.StoreEndMark();
  return {};
}

}  // namespace

AnalysisResult Analyse(const std::vector<std::string>& lines, TextSink& sink,
                       const AnalysisOptions& options) {
  const AnalysisBounds& bounds = options.bounds;
  if (lines.size() > static_cast<std::size_t>(bounds.lines)) {
    return Refuse(sink, "The netlist has more than " + std::to_string(bounds.lines) + " lines");
  }
  BranchTable branches;
  std::vector<std::string> cut(lines);
  // The minimum keeps resize from padding shorter lines; it only ever cuts.
  for (std::string& line : cut) line.resize(std::min(line.size(), kMaxLineLength));
  const RecordsResult records = ParseRecords(cut, branches);
  if (!records.ok) return RefuseSyntax(sink, records.message);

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
  // The bound applies to the nodes left after reduction, so a larger netlist passes if its series
  // branches collapse far enough.
  if (nodeCount > bounds.nodes) {
    return Refuse(sink, "The graph has more than " + std::to_string(bounds.nodes) +
                            " nodes after series reduction");
  }
  // Looked up after renumbering, because these numbers select the row and column of the matrix.
  const MarkerNodes markers = FindMarkerNodes(branches);

  const auto work = std::make_unique<WorkMemory>();
  work->terms.SetTermLimit(bounds.terms);
  BuildMatrix(branches, nodeCount, work->matrix);
  TermBuilder builder(branches);
  std::string numeratorFactors;
  std::string denominatorFactors;

  Expansion numerator(work->matrix, builder, work->terms, sink, ExpansionMode::kNumerator);
  // The cofactor's checkerboard sign: nodes 1 and 2 add up to 3, giving -1; nodes 1 and 3 add up
  // to 4, giving +1.
  const double numeratorSign = (markers.inputNode + markers.outputNode) % 2 == 0 ? 1.0 : -1.0;
  std::string fault =
      ExpandInto(numerator, work->terms, markers.inputNode, markers.outputNode, numeratorSign,
                 bounds.terms);
  if (!fault.empty()) return Refuse(sink, fault);
  sink.SetBackground(kBlack);
  sink.Write(kPolynomialIndent);
  if (!PrintPolynomial(work->terms, numeratorFactors, sink)) sink.Write(kZeroNumerator);
  sink.EndLine();
  sink.Write("H(z) = " + std::string(66, '\xC4') + " *");
  sink.EndLine();

  sink.SetBackground(kRed);
  Expansion denominator(work->matrix, builder, work->terms, sink, ExpansionMode::kDenominator);
  // Row and column 0 leave nothing out, which yields the whole determinant.
  fault = ExpandInto(denominator, work->terms, 0, 0, 1.0, bounds.terms);
  // Reset before the fault is examined, so that a refusal is also written on black.
  sink.SetBackground(kBlack);
  if (!fault.empty()) return Refuse(sink, fault);
  sink.Write(kPolynomialIndent);
  if (!PrintPolynomial(work->terms, denominatorFactors, sink)) sink.Write(kZeroDenominator);
  PrintFactorSection(sink, numeratorFactors, denominatorFactors);
  return {};
}

}  // namespace korvel
