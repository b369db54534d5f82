#pragma once
// The cofactor and the determinant of the node matrix by the permutation formula, with a
// Heap-type exchange sequence that skips every block of permutations whose product holds a
// zero entry. The order of the products fixes the order of the printed terms. The analysis
// runs the faster engines of analyser/engine/; this first form is kept as their yardstick.
#include <string_view>
#include <vector>

#include "analyser/graph/symbolic_matrix.h"
#include "analyser/terms/term_builder.h"
#include "analyser/terms/term_table.h"
#include "analyser/text/text_sink.h"

namespace korvel {

struct Reference {
  double sign = 1.0;  // +1.0 or -1.0
  int branch = 0;     // record number; 0 is the unit branch
};

struct SumTerm {
  std::string_view term;  // a record number and its blank: "5 "
  double sign = 1.0;
};

// Takes the first signed term off a sum text such as "+0 -5 ".
SumTerm NextTerm(std::string_view& sum);

// The references of one matrix entry, in written order; an empty entry has none.
std::vector<Reference> ParseEntry(std::string_view text);

class Expansion {
 public:
  Expansion(SymbolicMatrix& matrix, TermBuilder& builder, TermTable& table, TextSink& sink,
            ExpansionMode mode)
      : matrix(matrix), builder(builder), table(table), sink(sink), mode(mode) {}

  // Adds every single product of the determinant of the matrix without row p and column q
  // (both node numbers) to the table, or of the whole matrix when p or q is 0; sign is the
  // sign of the first permutation. The matrix is left as it was. Returns false when the term
  // table overflowed and the expansion was abandoned.
  bool ExpandCofactor(int p, int q, double sign);

 private:
  void SwapRows(int r);
  void SwapColumns(int k);
  void Permute(int m);
  void FindZeroRow();
  void AddProduct();
  void ExpandProduct(int level, double x);

  SymbolicMatrix& matrix;
  TermBuilder& builder;
  TermTable& table;
  TextSink& sink;
  ExpansionMode mode;

  int size = 0;
  int stopRow = 0;
  double productSign = 1.0;
  bool overflow = false;
  std::vector<int> perm;
  // The entries of the leading size x size block, parsed once: entry (r, c) at
  // (r - 1) * size + c - 1.
  std::vector<std::vector<Reference>> references;
  // Factor k of the current product and the record numbers of its single product being built,
  // the last row's reference first.
  std::vector<const std::vector<Reference>*> factorSlots;
  std::vector<int> prefix;
};

}  // namespace korvel
