#pragma once
// Turning one single product of branches into a value and a canonical key for the term table.
#include <span>
#include <string>
#include <vector>

#include "analyser/netlist/branch.h"
#include "analyser/terms/term_table.h"

namespace korvel {

class TermBuilder {
 public:
  // Cuts every branch name into its words once, so that the keys of the millions of products
  // of a large expansion are built by sorting small numbers rather than texts.
  explicit TermBuilder(const BranchTable& table);

  // prefix: the record numbers of one single product; x: the product of the signs of its
  // factor terms; sign: the sign of the permutation. The value is sign * x times every
  // coefficient that is not 0.0, in prefix order; the key is the branch names' words sorted
  // by character codes. Returns false when the table has no room for a new key.
  bool AddTerm(TermTable& table, std::span<const int> prefix, double x, double sign);

  // What AddTerm reads of a branch: its factor (0.0: none) and its words as ranks in the
  // ascending list of distinct words, so that sorted ranks spell a key.
  double CoefficientOf(int branch) const { return branches[branch].coefficient; }
  const std::vector<int>& WordsOf(int branch) const { return branches[branch].words; }
  const std::string& Word(int rank) const { return distinctWords[rank]; }
  int WordCount() const { return static_cast<int>(distinctWords.size()); }

 private:
  struct BranchWords {
    double coefficient = 0.0;
    std::vector<int> words;  // ranks in the sorted list of distinct words
  };

  std::vector<std::string> distinctWords;  // ascending
  std::vector<BranchWords> branches;       // by record number
  // Reused for every product.
  std::vector<int> keyWords;
  std::string key;
};

}  // namespace korvel
