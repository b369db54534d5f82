// Cascades of symbolic second-order sections, chains and all-pole lattices
// (filter_families.h) against their transfer functions in closed form: both polynomials
// evaluated at random integer points (symbols and z^-1 small integers). Every coefficient the
// analyser finds for these is an integer below 2^53, so it is exact; the evaluation is exact
// arithmetic modulo the prime 2^61 - 1, where equal polynomials agree at every point and
// different ones at a random point only with a chance of about degree / 2^61. H(z) is compared
// by cross-multiplication.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "analyser/engine/engine_test_support.h"
#include "analyser/engine/filter_families.h"
#include "analyser/engine/polynomial_expansion.h"

namespace korvel {
namespace {

using families::ChainSymbol;

// An integer modulo 2^61 - 1.
class Integer {
 public:
  Integer(long long value = 0) : value(Reduce(static_cast<__int128>(value))) {}  // NOLINT
  friend Integer operator+(Integer a, Integer b) { return FromReduced(Reduce(a.value + b.value)); }
  friend Integer operator-(Integer a, Integer b) { return FromReduced(Reduce(a.value - b.value)); }
  friend Integer operator*(Integer a, Integer b) {
    return FromReduced(Reduce(static_cast<__int128>(a.value) * b.value));
  }
  Integer& operator*=(Integer b) { return *this = *this * b; }
  Integer& operator+=(Integer b) { return *this = *this + b; }
  friend bool operator==(Integer a, Integer b) { return a.value == b.value; }

 private:
  static constexpr long long kPrime = (1LL << 61) - 1;
  static long long Reduce(__int128 x) {
    const long long r = static_cast<long long>(x % kPrime);
    return r < 0 ? r + kPrime : r;
  }
  static Integer FromReduced(long long r) {
    Integer result;
    result.value = r;
    return result;
  }
  long long value = 0;
};

using Point = std::map<std::string, Integer>;  // symbol name to value; "D" is z^-1

// The polynomial of a table at a point; fails the test for a value that is not an integer.
Integer Evaluate(const TermTable& table, const Point& point) {
  Integer sum = 0;
  for (int t = 1; t < table.NextSlot(); ++t) {
    const TermSlot& slot = table.Slot(t);
    if (slot.value == 0.0) continue;
    EXPECT_EQ(std::floor(slot.value), slot.value) << slot.key;
    EXPECT_LT(std::abs(slot.value), 0x1p53) << slot.key;
    Integer term(static_cast<long long>(slot.value));
    std::size_t start = 0;
    while (start < slot.key.size()) {
      const std::size_t blank = slot.key.find(' ', start);
      term *= point.at(slot.key.substr(start, blank - start));
      start = blank + 1;
    }
    sum += term;
  }
  return sum;
}

struct Family {
  std::string name;
  std::function<std::vector<std::string>(int)> netlist;
  std::function<std::vector<std::string>(int)> symbols;
  // Numerator and denominator of H(z) at a point.
  std::function<std::pair<Integer, Integer>(int, const Point&)> closedForm;
};

// Section s: input x, adder w, delayed w1 and w2, output y (the next section's input);
// H_s = (B0 + B1 z^-1 + B2 z^-2) / (1 - A1 z^-1 - A2 z^-2).
std::pair<Integer, Integer> CascadeForm(int sections, const Point& p) {
  const Integer w = p.at("D");
  Integer numerator = 1;
  Integer denominator = 1;
  for (int s = 1; s <= sections; ++s) {
    const std::string tag = "_" + std::to_string(s);
    numerator *= p.at("B0" + tag) + p.at("B1" + tag) * w + p.at("B2" + tag) * w * w;
    denominator *= 1 - p.at("A1" + tag) * w - p.at("A2" + tag) * w * w;
  }
  return {numerator, denominator};
}

// Nodes 1 .. n, A<i> (or the one symbol A) forward from i to i + 1, a delay back:
// H = A1 ... A(n-1) / D_n with D_k = D_(k-1) - A(k-1) z^-1 D_(k-2), D_0 = D_1 = 1. With n
// symbols the polynomials have Fibonacci-many terms, with one symbol about n / 2.
std::pair<Integer, Integer> ChainForm(int nodes, bool oneSymbol, const Point& p) {
  const Integer w = p.at("D");
  Integer numerator = 1;
  Integer before = 1;  // D_(k-2)
  Integer last = 1;    // D_(k-1)
  for (int k = 2; k <= nodes; ++k) {
    const Integer a = p.at(ChainSymbol(k - 1, oneSymbol));
    numerator *= a;
    const Integer next = last - a * w * before;
    before = last;
    last = next;
  }
  return {numerator, last};
}

// f_m = f_(m+1) - K_m z^-1 g_(m-1), g_m = K_m f_(m-1) + z^-1 g_(m-1), input f_N, output
// f_0 = g_0: H = 1 / A_N with A_m = A_(m-1) + K_m z^-1 B_(m-1), B_m = z^-1 B_(m-1) + K_m A_(m-1),
// A_0 = B_0 = 1 (B_m is A_m with its coefficients reversed).
std::pair<Integer, Integer> LatticeForm(int order, const Point& p) {
  const Integer w = p.at("D");
  Integer a = 1;
  Integer b = 1;
  for (int m = 1; m <= order; ++m) {
    const Integer k = p.at("K" + std::to_string(m));
    const Integer nextA = a + k * w * b;
    b = w * b + k * a;
    a = nextA;
  }
  return {1, a};
}

std::vector<std::string> Numbered(const std::vector<std::string>& stems, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    for (const std::string& stem : stems) names.push_back(stem + std::to_string(i));
  }
  return names;
}

struct Case {
  int family;  // index into the families
  int size;
  bool walk;  // also by the permutation walk (the memoised expansion always)
};

TEST(ClosedFormTest, FamiliesMatchTheirTransferFunctionsAtRandomPoints) {
  const std::vector<Family> families = {
      {"cascade", [](int n) { return families::Cascade(n, true); },
       [](int n) {
         return Numbered({"A1_", "A2_", "B0_", "B1_", "B2_"}, n);
       },
       CascadeForm},
      {"chain", [](int n) { return families::Chain(n, false); }, [](int n) { return Numbered({"A"}, n); },
       [](int n, const Point& p) { return ChainForm(n, false, p); }},
      {"chain of one symbol", [](int n) { return families::Chain(n, true); },
       [](int) { return std::vector<std::string>{"A"}; },
       [](int n, const Point& p) { return ChainForm(n, true, p); }},
      {"lattice", families::Lattice, [](int n) { return Numbered({"K"}, n); }, LatticeForm},
  };
  const std::vector<Case> cases = {
      {0, 1, true},   {0, 2, true},  {0, 3, true},   {0, 4, true},   {0, 6, false},
      {0, 8, false},  {1, 2, true},  {1, 3, true},   {1, 7, true},   {1, 16, true},
      {1, 20, false}, {2, 16, true}, {2, 30, false}, {2, 50, false}, {3, 1, true},
      {3, 2, true},   {3, 4, true},  {3, 7, true},   {3, 10, false}, {3, 12, false},
  };
  std::mt19937 random(31);
  std::uniform_int_distribution<int> value(-3, 3);
  std::uniform_int_distribution<int> delay(-2, 2);
  for (const Case& c : cases) {
    const Family& family = families[c.family];
    SCOPED_TRACE(family.name + " " + std::to_string(c.size));
    const auto netlist = Prepare(family.netlist(c.size));
    ASSERT_NE(netlist, nullptr);
    std::vector<ExpansionChoice> choices(1);
    choices[0].walkBudget = 0;  // the memoised expansion
    if (c.walk) {
      choices.emplace_back();
      choices.back().walkAlways = true;
    }
    for (const ExpansionChoice& choice : choices) {
      SilentSink sink;
      TermTable numerator(kNoTermLimit);
      TermTable denominator(kNoTermLimit);
      ASSERT_EQ(
          ExpandPolynomial(netlist->matrix, *netlist->builder, sink, ExpansionMode::kNumerator,
                           netlist->markers.inputNode, netlist->markers.outputNode,
                           netlist->NumeratorSign(), choice, numerator)
              .status,
          ExpansionStatus::kDone);
      ASSERT_EQ(ExpandPolynomial(netlist->matrix, *netlist->builder, sink,
                                 ExpansionMode::kDenominator, 0, 0, 1.0, choice, denominator)
                    .status,
                ExpansionStatus::kDone);
      for (int trial = 0; trial < 20; ++trial) {
        Point point;
        for (const std::string& symbol : family.symbols(c.size)) point[symbol] = value(random);
        point["D"] = delay(random);
        const auto [n, d] = family.closedForm(c.size, point);
        const Integer gotN = Evaluate(numerator, point);
        const Integer gotD = Evaluate(denominator, point);
        // The graph's determinant is the closed-form denominator itself.
        EXPECT_TRUE(gotD == d) << "walk " << choice.walkAlways << " trial " << trial;
        EXPECT_TRUE(gotN * d == n * gotD) << "walk " << choice.walkAlways << " trial " << trial;
      }
    }
  }
}

}  // namespace
}  // namespace korvel
