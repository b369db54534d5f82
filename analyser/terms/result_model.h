#pragma once
// What one analysis found, kept for the outputs beyond the printed text: the collected terms
// of both polynomials before printing consumed them, and the words the printer took out as
// common to all terms of each. Every other output is written from this.
#include <iosfwd>
#include <string>
#include <vector>

#include "analyser/terms/term_table.h"

namespace korvel {

struct CollectedTerm {
  std::string key;  // symbol words in code-page bytes, each followed by a blank; D is z^-1
  double value = 0.0;
};

struct ResultModel {
  // Whole terms, common factors still inside.
  std::vector<CollectedTerm> numerator;
  std::vector<CollectedTerm> denominator;
  // The common words as the printer took them, before reciprocals moved and factors cancelled.
  std::string numeratorFactors;
  std::string denominatorFactors;
};

// The live terms of a table, in slot order.
inline std::vector<CollectedTerm> CollectedTerms(const TermTable& table) {
  std::vector<CollectedTerm> terms;
  for (int t = 1; t < table.NextSlot(); ++t) {
    if (table.Slot(t).value != 0.0) terms.push_back({table.Slot(t).key, table.Slot(t).value});
  }
  return terms;
}

// What the batch form does with each analysed netlist beyond the text.
class ResultWriter {
 public:
  virtual ~ResultWriter() = default;
  // Whether the analysis text itself goes to the output.
  virtual bool WritesText() const = 0;
  // Whether Write reads the model; when not, the analysis keeps no copy of the terms for it.
  virtual bool ReadsModel() const { return true; }
  // Called after each netlist that was analysed; returns the exit code it deserves (0 if fine).
  virtual int Write(const std::string& file, const ResultModel& model, std::ostream& out,
                    std::ostream& err) = 0;
  // Called once after the last netlist, for what covers them all; returns an exit code too.
  virtual int Finish(std::ostream& /*err*/) { return 0; }
};

}  // namespace korvel
