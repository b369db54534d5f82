// H(z) of a netlist with FLINT: cofactor and determinant of the node matrix I - T, whose entries
// are polynomials over the rationals (fmpq_mpoly) in the symbols and Q = z^-1, by the method
// named on the command line:
//   bareiss   fraction-free elimination, every division exact; suits dense matrices
//   fraction  sparse elimination over fractions of polynomials kept in lowest terms, the
//             pivot chosen for the least fill (Markowitz); touches only the rows and columns
//             of each pivot, so suits sparse ones (chains, cascades)
//
//   flint_transfer bareiss|fraction FILE [NAME=VALUE ...]
//   flint_transfer --version
//
// Prints the numerator and the denominator, expanded, in powers of Q first; with NAME=VALUE
// pairs (Q included) also "H = <value>" at that point. Numeric coefficients are taken as exact
// rationals. A symbol written with '!' (its inverse) is a variable of its own, named 1/NAME,
// which the point gives 1/value.
#include <flint/fmpq.h>
#include <flint/fmpq_mpoly.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peer_netlist.h"

namespace {

// The polynomial ring of one netlist: Q, then each symbol (or inverse) in the order it
// first appears.
class Ring {
 public:
  explicit Ring(const peers::Netlist& netlist) {
    Add("Q");
    for (const peers::Branch& branch : netlist.branches) {
      if (branch.kind == peers::Branch::Kind::kSymbol) Add(branch.symbol);
      if (branch.kind == peers::Branch::Kind::kInverseSymbol) Add("1/" + branch.symbol);
    }
    fmpq_mpoly_ctx_init(context, static_cast<slong>(names.size()), ORD_LEX);
  }
  ~Ring() { fmpq_mpoly_ctx_clear(context); }
  Ring(const Ring&) = delete;
  Ring& operator=(const Ring&) = delete;

  // The variable's number; -1 for a name the netlist does not have.
  slong Variable(const std::string& name) const {
    const auto found = numbers.find(name);
    return found == numbers.end() ? -1 : found->second;
  }

  std::vector<std::string> names;
  fmpq_mpoly_ctx_t context;

 private:
  void Add(const std::string& name) {
    if (numbers.emplace(name, static_cast<slong>(names.size())).second) names.push_back(name);
  }
  std::map<std::string, slong> numbers;
};

void SetDecimal(fmpq_t value, const peers::Decimal& decimal) {
  fmpz_t power;
  fmpz_init(power);
  fmpz_set_str(fmpq_numref(value), decimal.digits.c_str(), 10);
  fmpz_one(fmpq_denref(value));
  fmpz_set_ui(power, 10);
  fmpz_pow_ui(power, power, static_cast<ulong>(decimal.exponent < 0 ? -decimal.exponent : decimal.exponent));
  if (decimal.exponent < 0) {
    fmpz_set(fmpq_denref(value), power);
  } else {
    fmpz_mul(fmpq_numref(value), fmpq_numref(value), power);
  }
  fmpq_canonicalise(value);
  if (decimal.negative) fmpq_neg(value, value);
  fmpz_clear(power);
}

// A square matrix of polynomials, row by row.
class Matrix {
 public:
  Matrix(std::size_t size, const Ring& ring) : size(size), ring(ring), entries(size * size) {
    for (fmpq_mpoly_struct& entry : entries) fmpq_mpoly_init(&entry, ring.context);
  }
  ~Matrix() {
    for (fmpq_mpoly_struct& entry : entries) fmpq_mpoly_clear(&entry, ring.context);
  }
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;

  fmpq_mpoly_struct* At(std::size_t row, std::size_t column) { return &entries[row * size + column]; }
  std::size_t Size() const { return size; }
  const Ring& Of() const { return ring; }

  // The determinant into result, by Bareiss's elimination: after step k every entry below
  // and right of the pivot is a minor of order k + 1, so the division by the previous pivot
  // is exact. The pivot is the shortest non-zero entry of its column. Destroys the matrix.
  void Bareiss(fmpq_mpoly_t result) {
    const fmpq_mpoly_ctx_struct* context = ring.context;
    fmpq_mpoly_t previous, product, term;
    fmpq_mpoly_init(previous, context);
    fmpq_mpoly_init(product, context);
    fmpq_mpoly_init(term, context);
    fmpq_mpoly_one(previous, context);
    bool negative = false;
    bool singular = false;
    for (std::size_t k = 0; k < size && !singular; ++k) {
      std::size_t pivot = size;
      for (std::size_t row = k; row < size; ++row) {
        if (fmpq_mpoly_is_zero(At(row, k), context)) continue;
        if (pivot == size || fmpq_mpoly_length(At(row, k), context) < fmpq_mpoly_length(At(pivot, k), context)) {
          pivot = row;
        }
      }
      if (pivot == size) {
        singular = true;
        break;
      }
      if (pivot != k) {
        for (std::size_t column = k; column < size; ++column) fmpq_mpoly_swap(At(k, column), At(pivot, column), context);
        negative = !negative;
      }
      const bool samePivot = fmpq_mpoly_equal(At(k, k), previous, context);
      for (std::size_t row = k + 1; row < size; ++row) {
        const bool zeroBelow = fmpq_mpoly_is_zero(At(row, k), context);
        if (zeroBelow && samePivot) continue;  // the row stays as it is
        for (std::size_t column = k + 1; column < size; ++column) {
          fmpq_mpoly_struct* entry = At(row, column);
          if (zeroBelow && fmpq_mpoly_is_zero(entry, context)) continue;
          fmpq_mpoly_mul(product, At(k, k), entry, context);
          if (!zeroBelow) {
            fmpq_mpoly_mul(term, At(row, k), At(k, column), context);
            fmpq_mpoly_sub(product, product, term, context);
          }
          if (!fmpq_mpoly_divides(entry, product, previous, context)) {
            std::fprintf(stderr, "flint_transfer: an elimination step did not divide exactly\n");
            std::exit(1);
          }
        }
        fmpq_mpoly_zero(At(row, k), context);
      }
      fmpq_mpoly_set(previous, At(k, k), context);
    }
    if (singular) {
      fmpq_mpoly_zero(result, context);
    } else if (size == 0) {
      fmpq_mpoly_one(result, context);
    } else {
      fmpq_mpoly_set(result, At(size - 1, size - 1), context);
      if (negative) fmpq_mpoly_neg(result, result, context);
    }
    fmpq_mpoly_clear(previous, context);
    fmpq_mpoly_clear(product, context);
    fmpq_mpoly_clear(term, context);
  }

 private:
  std::size_t size;
  const Ring& ring;
  std::vector<fmpq_mpoly_struct> entries;
};

// A fraction of polynomials in lowest terms, its denominator's leading coefficient 1.
class Fraction {
 public:
  explicit Fraction(const fmpq_mpoly_ctx_struct* context) : context(context) {
    fmpq_mpoly_init(top, context);
    fmpq_mpoly_init(bottom, context);
    fmpq_mpoly_one(bottom, context);
  }
  ~Fraction() {
    fmpq_mpoly_clear(top, context);
    fmpq_mpoly_clear(bottom, context);
  }
  Fraction(const Fraction&) = delete;
  Fraction& operator=(const Fraction&) = delete;

  bool IsZero() const { return fmpq_mpoly_is_zero(top, context); }
  slong Length() const { return fmpq_mpoly_length(top, context) + fmpq_mpoly_length(bottom, context); }

  // this = a * b
  void Multiply(const Fraction& a, const Fraction& b) {
    if (fmpq_mpoly_is_one(a.bottom, context) && fmpq_mpoly_is_one(b.bottom, context)) {
      fmpq_mpoly_mul(top, a.top, b.top, context);
      fmpq_mpoly_one(bottom, context);
      return;
    }
    fmpq_mpoly_mul(top, a.top, b.top, context);
    fmpq_mpoly_mul(bottom, a.bottom, b.bottom, context);
    Reduce();
  }

  // this = a / b, b not zero
  void Divide(const Fraction& a, const Fraction& b) {
    fmpq_mpoly_t t;
    fmpq_mpoly_init(t, context);
    fmpq_mpoly_mul(t, a.top, b.bottom, context);
    fmpq_mpoly_mul(bottom, a.bottom, b.top, context);
    fmpq_mpoly_swap(top, t, context);
    fmpq_mpoly_clear(t, context);
    Reduce();
  }

  // this -= b
  void Subtract(const Fraction& b) {
    if (fmpq_mpoly_equal(bottom, b.bottom, context)) {
      fmpq_mpoly_sub(top, top, b.top, context);
      if (!fmpq_mpoly_is_one(bottom, context)) Reduce();
      return;
    }
    fmpq_mpoly_t t;
    fmpq_mpoly_init(t, context);
    fmpq_mpoly_mul(top, top, b.bottom, context);
    fmpq_mpoly_mul(t, b.top, bottom, context);
    fmpq_mpoly_sub(top, top, t, context);
    fmpq_mpoly_mul(bottom, bottom, b.bottom, context);
    fmpq_mpoly_clear(t, context);
    Reduce();
  }

  fmpq_mpoly_t top;
  fmpq_mpoly_t bottom;

 private:
  void Reduce() {
    if (fmpq_mpoly_is_zero(top, context)) {
      fmpq_mpoly_one(bottom, context);
      return;
    }
    fmpq_mpoly_t common;
    fmpq_mpoly_init(common, context);
    fmpq_mpoly_gcd(common, top, bottom, context);
    if (!fmpq_mpoly_is_one(common, context)) {
      fmpq_mpoly_divides(top, top, common, context);
      fmpq_mpoly_divides(bottom, bottom, common, context);
    }
    fmpq_t lead;
    fmpq_init(lead);
    fmpq_mpoly_get_term_coeff_fmpq(lead, bottom, 0, context);
    if (!fmpq_is_one(lead)) {
      fmpq_mpoly_scalar_div_fmpq(top, top, lead, context);
      fmpq_mpoly_scalar_div_fmpq(bottom, bottom, lead, context);
    }
    fmpq_clear(lead);
    fmpq_mpoly_clear(common, context);
  }

  const fmpq_mpoly_ctx_struct* context;
};

// The sign of the permutation that takes position i to image[i].
bool OddPermutation(std::vector<std::size_t> image) {
  bool odd = false;
  for (std::size_t i = 0; i < image.size(); ++i) {
    while (image[i] != i) {
      std::swap(image[i], image[image[i]]);
      odd = !odd;
    }
  }
  return odd;
}

// The determinant into result by Gaussian elimination over fractions: each step takes the
// pivot of least Markowitz cost (fewest other entries in its row times its column), of the
// shortest among those, and updates only the entries in its rows and columns. The product of
// the pivots is the determinant, a polynomial.
void FractionDeterminant(fmpq_mpoly_t result, Matrix& polynomials) {
  const fmpq_mpoly_ctx_struct* context = polynomials.Of().context;
  const std::size_t size = polynomials.Size();
  std::vector<std::unique_ptr<Fraction>> entries;
  std::vector<std::size_t> rowCount(size, 0), columnCount(size, 0);
  for (std::size_t row = 0; row < size; ++row) {
    for (std::size_t column = 0; column < size; ++column) {
      entries.push_back(std::make_unique<Fraction>(context));
      fmpq_mpoly_swap(entries.back()->top, polynomials.At(row, column), context);
      if (!entries.back()->IsZero()) ++rowCount[row], ++columnCount[column];
    }
  }
  const auto at = [&](std::size_t row, std::size_t column) -> Fraction& { return *entries[row * size + column]; };
  std::vector<bool> rowDone(size, false), columnDone(size, false);
  std::vector<std::size_t> image(size);
  Fraction determinant(context), factor(context), change(context);
  fmpq_mpoly_one(determinant.top, context);
  for (std::size_t step = 0; step < size; ++step) {
    std::size_t pivotRow = size, pivotColumn = size;
    std::size_t bestCost = 0;
    slong bestLength = 0;
    for (std::size_t row = 0; row < size; ++row) {
      if (rowDone[row]) continue;
      for (std::size_t column = 0; column < size; ++column) {
        if (columnDone[column] || at(row, column).IsZero()) continue;
        const std::size_t cost = (rowCount[row] - 1) * (columnCount[column] - 1);
        const slong length = at(row, column).Length();
        if (pivotRow == size || cost < bestCost || (cost == bestCost && length < bestLength)) {
          pivotRow = row, pivotColumn = column, bestCost = cost, bestLength = length;
        }
      }
    }
    if (pivotRow == size) {  // a zero column left: singular
      fmpq_mpoly_zero(result, context);
      return;
    }
    rowDone[pivotRow] = columnDone[pivotColumn] = true;
    image[pivotRow] = pivotColumn;
    const Fraction& pivot = at(pivotRow, pivotColumn);
    for (std::size_t row = 0; row < size; ++row) {
      if (rowDone[row] || at(row, pivotColumn).IsZero()) continue;
      factor.Divide(at(row, pivotColumn), pivot);
      for (std::size_t column = 0; column < size; ++column) {
        if (columnDone[column] || at(pivotRow, column).IsZero()) continue;
        Fraction& entry = at(row, column);
        const bool wasZero = entry.IsZero();
        change.Multiply(factor, at(pivotRow, column));
        entry.Subtract(change);
        if (wasZero != entry.IsZero()) {
          const int delta = wasZero ? 1 : -1;
          rowCount[row] += delta, columnCount[column] += delta;
        }
      }
      fmpq_mpoly_zero(at(row, pivotColumn).top, context);
      --rowCount[row];
    }
    for (std::size_t column = 0; column < size; ++column) {
      if (!at(pivotRow, column).IsZero()) --columnCount[column];
    }
    determinant.Multiply(determinant, pivot);
  }
  if (!fmpq_mpoly_is_one(determinant.bottom, context)) {
    std::fprintf(stderr, "flint_transfer: the product of the pivots is no polynomial\n");
    std::exit(1);
  }
  fmpq_mpoly_swap(result, determinant.top, context);
  if (OddPermutation(image)) fmpq_mpoly_neg(result, result, context);
}

// The branch's transmittance as a polynomial.
void SetBranchValue(fmpq_mpoly_t value, const peers::Branch& branch, const Ring& ring) {
  switch (branch.kind) {
    case peers::Branch::Kind::kNumber: {
      fmpq_t number;
      fmpq_init(number);
      SetDecimal(number, branch.number);
      fmpq_mpoly_set_fmpq(value, number, ring.context);
      fmpq_clear(number);
      return;
    }
    case peers::Branch::Kind::kDelay:
      fmpq_mpoly_gen(value, ring.Variable("Q"), ring.context);
      return;
    case peers::Branch::Kind::kInverseSymbol:
      fmpq_mpoly_gen(value, ring.Variable("1/" + branch.symbol), ring.context);
      return;
    case peers::Branch::Kind::kSymbol:
      fmpq_mpoly_gen(value, ring.Variable(branch.symbol), ring.context);
      return;
  }
}

// The determinant of I - T without the given row and column (none where they are -1).
void NodeDeterminant(fmpq_mpoly_t result, bool bareiss, const peers::Netlist& netlist,
                     const std::map<int, unsigned>& index, const Ring& ring, int skipRow, int skipColumn) {
  const std::size_t size = index.size() - (skipRow >= 0 ? 1 : 0);
  Matrix matrix(size, ring);
  const auto place = [](int i, int skip) { return skip >= 0 && i > skip ? i - 1 : i; };
  for (std::size_t i = 0; i < index.size(); ++i) {
    const int at = static_cast<int>(i);
    if (at != skipRow && at != skipColumn) fmpq_mpoly_one(matrix.At(place(at, skipRow), place(at, skipColumn)), ring.context);
  }
  fmpq_mpoly_t value;
  fmpq_mpoly_init(value, ring.context);
  for (const peers::Branch& branch : netlist.branches) {
    const int row = static_cast<int>(index.at(branch.toNode));
    const int column = static_cast<int>(index.at(branch.fromNode));
    if (row == skipRow || column == skipColumn) continue;
    SetBranchValue(value, branch, ring);
    fmpq_mpoly_struct* entry = matrix.At(place(row, skipRow), place(column, skipColumn));
    fmpq_mpoly_sub(entry, entry, value, ring.context);
  }
  fmpq_mpoly_clear(value, ring.context);
  if (bareiss) {
    matrix.Bareiss(result);
  } else {
    FractionDeterminant(result, matrix);
  }
}

void Print(const fmpq_mpoly_t polynomial, const Ring& ring) {
  std::vector<const char*> names;
  for (const std::string& name : ring.names) names.push_back(name.c_str());
  char* text = fmpq_mpoly_get_str_pretty(polynomial, names.data(), ring.context);
  std::cout << text << '\n';
  flint_free(text);
}

// H at the point of NAME=VALUE pairs; false when the point leaves a variable open or the
// denominator is zero there.
bool Evaluate(double& h, const fmpq_mpoly_t numerator, const fmpq_mpoly_t denominator, const Ring& ring,
              int count, char** pairs) {
  const std::size_t variables = ring.names.size();
  std::vector<fmpq> values(variables);
  std::vector<bool> given(variables, false);
  for (fmpq& value : values) fmpq_init(&value);
  for (int i = 0; i < count; ++i) {
    const std::string pair = pairs[i];
    const std::size_t equals = pair.find('=');
    const std::string name = pair.substr(0, equals);
    fmpq_t value;
    fmpq_init(value);
    SetDecimal(value, peers::DecimalOf(pair.substr(equals + 1)));
    for (const auto& [variable, inverse] : {std::pair{ring.Variable(name), false}, {ring.Variable("1/" + name), true}}) {
      if (variable < 0 || (inverse && fmpq_is_zero(value))) continue;
      fmpq_set(&values[variable], value);
      if (inverse) fmpq_inv(&values[variable], value);
      given[variable] = true;
    }
    fmpq_clear(value);
  }
  bool complete = true;
  for (std::size_t v = 0; v < variables; ++v) {
    if (!given[v]) {
      std::fprintf(stderr, "flint_transfer: the point leaves %s open\n", ring.names[v].c_str());
      complete = false;
    }
  }
  std::vector<fmpq*> pointers;
  for (fmpq& value : values) pointers.push_back(&value);
  fmpq_t top, bottom;
  fmpq_init(top);
  fmpq_init(bottom);
  if (complete) {
    fmpq_mpoly_evaluate_all_fmpq(top, numerator, pointers.data(), ring.context);
    fmpq_mpoly_evaluate_all_fmpq(bottom, denominator, pointers.data(), ring.context);
    complete = !fmpq_is_zero(bottom);
    if (complete) {
      fmpq_div(top, top, bottom);
      h = fmpq_get_d(top);
    }
  }
  fmpq_clear(top);
  fmpq_clear(bottom);
  for (fmpq& value : values) fmpq_clear(&value);
  return complete;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("FLINT %s\n", FLINT_VERSION);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: flint_transfer bareiss|fraction FILE [NAME=VALUE ...]\n");
    return 2;
  }
  const std::string method = argv[1];
  if (method != "bareiss" && method != "fraction") {
    std::fprintf(stderr, "flint_transfer: unknown method %s\n", argv[1]);
    return 2;
  }
  const bool bareiss = method == "bareiss";
  const std::optional<peers::Netlist> netlist = peers::ReadNetlist(argv[2]);
  if (!netlist) {
    std::fprintf(stderr, "flint_transfer: cannot read %s\n", argv[2]);
    return 1;
  }
  const std::map<int, unsigned> index = peers::NodeIndex(*netlist);
  const Ring ring(*netlist);
  fmpq_mpoly_t numerator, denominator;
  fmpq_mpoly_init(numerator, ring.context);
  fmpq_mpoly_init(denominator, ring.context);
  NodeDeterminant(denominator, bareiss, *netlist, index, ring, -1, -1);
  if (netlist->inputNode > 0 && netlist->outputNode > 0) {
    const int row = static_cast<int>(index.at(netlist->inputNode));
    const int column = static_cast<int>(index.at(netlist->outputNode));
    NodeDeterminant(numerator, bareiss, *netlist, index, ring, row, column);
    if ((row + column) % 2 != 0) fmpq_mpoly_neg(numerator, numerator, ring.context);
  } else {
    fmpq_mpoly_set(numerator, denominator, ring.context);
  }
  Print(numerator, ring);
  Print(denominator, ring);
  int status = 0;
  if (argc > 3) {
    double h = 0.0;
    if (Evaluate(h, numerator, denominator, ring, argc - 3, argv + 3)) {
      std::cout.precision(17);
      std::cout << "H = " << h << '\n';
    } else {
      status = 1;
    }
  }
  fmpq_mpoly_clear(numerator, ring.context);
  fmpq_mpoly_clear(denominator, ring.context);
  return status;
}
