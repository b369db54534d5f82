/*
 * Checks the permutation walk against hand-written term lists and a brute-force determinant.
 * Fixture gives each matrix entry its own named branch, so a term's key shows which entries were
 * multiplied, and its Expand runs one expansion into a cleared table. CountingSink shows how many
 * permutations were visited rather than skipped. Terms fill the table's slots from 1, and NextSlot
 * is one past the last.
 */
#include "analyser/engine/reference_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace korvel {
namespace {

// Discards all text. The count is not reset between expansions, so a second Expand on one fixture
// adds to it.
class CountingSink : public TextSink {
 public:
  void Write(std::string_view) override {}
  void EndLine() override {}
  int Column() const override { return 1; }
  void CountProduct(ExpansionMode) override { ++products; }
  int products = 0;
};

// A matrix whose entry (r, c) is the single reference to its own branch.
struct Fixture {
  explicit Fixture(int n) {
    matrix = std::make_unique<SymbolicMatrix>();
    matrix->size = n;
    for (int r = 1; r <= n; ++r) {
      for (int c = 1; c <= n; ++c) {
        // Numbers run row by row from 1: n = 3 gives entry (2, 1) the number 4 and the name "E21
        // ". Number 0 is left for the unit branch.
        const int b = (r - 1) * n + c;
        branches.entries[b].name = "E" + std::to_string(r) + std::to_string(c) + " ";
        matrix->At(r, c) = {"+" + std::to_string(b) + " ", true};
      }
    }
    branches.count = n * n;
  }
  // The flag must be cleared along with the text, since the walk looks for zeros by nonZero alone.
  void Clear(int r, int c) { matrix->At(r, c) = {"", false}; }
  bool Expand(int p = 0, int q = 0, double sign = 1.0) {
    TermBuilder builder(branches);
    table.Clear();
    Expansion expansion(*matrix, builder, table, sink, ExpansionMode::kDenominator);
    return expansion.ExpandCofactor(p, q, sign);
  }
  BranchTable branches;
  std::unique_ptr<SymbolicMatrix> matrix;
  TermTable table;
  CountingSink sink;
};

TEST(ExpansionTest, SizeThreeVisitsThePermutationsInExchangeOrder) {
  Fixture fixture(3);
  ASSERT_TRUE(fixture.Expand());
  // Element r - 1 is the column taken from row r. Each permutation differs from the one before by
  // a single exchange, hence the alternating sign below.
  const std::vector<std::array<int, 3>> order = {{1, 2, 3}, {2, 1, 3}, {2, 3, 1},
                                                 {3, 2, 1}, {3, 1, 2}, {1, 3, 2}};
  ASSERT_EQ(fixture.table.NextSlot(), 7);
  for (int t = 1; t <= 6; ++t) {
    const auto& perm = order[t - 1];
    std::vector<std::string> words;
    for (int r = 1; r <= 3; ++r) words.push_back("E" + std::to_string(r) + std::to_string(perm[r - 1]) + " ");
    // The walk multiplies the last row first, but the key is expected with its words sorted.
    std::sort(words.begin(), words.end());
    SCOPED_TRACE(t);
    EXPECT_EQ(fixture.table.Slot(t).key, words[0] + words[1] + words[2]);
    EXPECT_EQ(fixture.table.Slot(t).value, t % 2 == 1 ? 1.0 : -1.0);
  }
  EXPECT_EQ(fixture.sink.products, 6);
}

TEST(ExpansionTest, FullAndTriangularMatrices) {
  Fixture full(4);
  ASSERT_TRUE(full.Expand());
  EXPECT_EQ(full.sink.products, 24);
  EXPECT_EQ(full.table.NextSlot(), 25);

  Fixture triangular(4);
  // Only the lower triangle stays, so of the 24 permutations just the identity avoids a zero.
  for (int r = 1; r <= 4; ++r) {
    for (int c = r + 1; c <= 4; ++c) triangular.Clear(r, c);
  }
  ASSERT_TRUE(triangular.Expand());
  EXPECT_EQ(triangular.sink.products, 1);
  EXPECT_EQ(triangular.table.Slot(1).key, "E11 E22 E33 E44 ");
}

TEST(ExpansionTest, CofactorMovesRowAndColumnAndRestoresTheMatrix) {
  Fixture fixture(3);
  std::vector<std::string> before;
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c) before.push_back(fixture.matrix->At(r, c).text);
  }
  // The sign passed in is (-1)^(1 + 2) and belongs to the minor's first permutation.
  ASSERT_TRUE(fixture.Expand(1, 2, -1.0));
  // Minor without row 1 and column 2: rows 2, 3 and columns 1, 3 in their old order.
  ASSERT_EQ(fixture.table.NextSlot(), 3);
  EXPECT_EQ(fixture.table.Slot(1).key, "E21 E33 ");
  EXPECT_EQ(fixture.table.Slot(1).value, -1.0);
  EXPECT_EQ(fixture.table.Slot(2).key, "E23 E31 ");
  EXPECT_EQ(fixture.table.Slot(2).value, 1.0);
  std::vector<std::string> after;
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c) after.push_back(fixture.matrix->At(r, c).text);
  }
  EXPECT_EQ(after, before);
}

TEST(ExpansionTest, EmptyMinorIsOneAndEmptyMatrixHasNoProducts) {
  Fixture one(1);
  ASSERT_TRUE(one.Expand(1, 1, 1.0));
  ASSERT_EQ(one.table.NextSlot(), 2);
  EXPECT_EQ(one.table.Slot(1).key, "");
  EXPECT_EQ(one.table.Slot(1).value, 1.0);
  EXPECT_EQ(one.sink.products, 1);

  // With no row or column dropped, the walk at size 0 reaches no leaf, so not even an empty
  // product is added.
  Fixture none(0);
  ASSERT_TRUE(none.Expand());
  EXPECT_EQ(none.table.NextSlot(), 1);
  EXPECT_EQ(none.sink.products, 0);
}

TEST(ExpansionTest, SumEntriesMultiplyOutLastRowOutermost) {
  Fixture fixture(2);
  // Reference 0 contributes the factor 1 and no word to the key.
  fixture.branches.entries[0].coefficient = 1.0;
  fixture.matrix->At(2, 2).text = "(+0 -4 )";
  // With entry (1, 2) zero only the diagonal product is left: E11 times (1 - E22).
  fixture.Clear(1, 2);
  ASSERT_TRUE(fixture.Expand());
  // Row 2's factor is expanded outermost, in written order: +0 then -4.
  ASSERT_EQ(fixture.table.NextSlot(), 3);
  EXPECT_EQ(fixture.table.Slot(1).key, "E11 ");
  EXPECT_EQ(fixture.table.Slot(1).value, 1.0);
  EXPECT_EQ(fixture.table.Slot(2).key, "E11 E22 ");
  EXPECT_EQ(fixture.table.Slot(2).value, -1.0);
}

// Sums over all permutations, each signed by the parity of its inversions: for n = 2 this is a11
// a22 - a12 a21. It shares no code with the walk, and the 6! = 720 permutations of the largest
// matrix used here stay cheap.
double Leibniz(const std::vector<std::vector<double>>& a) {
  const int n = static_cast<int>(a.size());
  std::vector<int> perm(n);
  std::iota(perm.begin(), perm.end(), 0);
  double sum = 0.0;
  do {
    double product = 1.0;
    for (int r = 0; r < n; ++r) product *= a[r][perm[r]];
    int inversions = 0;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) inversions += perm[i] > perm[j];
    }
    sum += inversions % 2 == 0 ? product : -product;
  } while (std::next_permutation(perm.begin(), perm.end()));
  return sum;
}

// Counts the permutations that meet no zero entry, which are the ones the walk has to visit.
int NonZeroProducts(const std::vector<std::vector<double>>& a) {
  const int n = static_cast<int>(a.size());
  std::vector<int> perm(n);
  std::iota(perm.begin(), perm.end(), 0);
  int count = 0;
  do {
    bool nonZero = true;
    for (int r = 0; r < n; ++r) nonZero = nonZero && a[r][perm[r]] != 0.0;
    count += nonZero;
  } while (std::next_permutation(perm.begin(), perm.end()));
  return count;
}

TEST(ExpansionTest, RandomSparseNumericMatricesGiveTheLeibnizDeterminant) {
  std::mt19937 random(20261220);
  for (int round = 0; round < 300; ++round) {
    // Sizes run from 1 to 6; at size 0 Leibniz would give 1 while the walk adds no term.
    const int n = 1 + static_cast<int>(random() % 6);
    const double density = 0.2 + 0.8 * (random() % 100) / 100.0;
    Fixture fixture(n);
    std::vector<std::vector<double>> values(n, std::vector<double>(n, 0.0));
    for (int r = 1; r <= n; ++r) {
      for (int c = 1; c <= n; ++c) {
        const int b = (r - 1) * n + c;
        // Without names all terms share the empty key and gather in slot 1, which then holds the
        // whole determinant.
        fixture.branches.entries[b].name.clear();
        if ((random() % 1000) / 1000.0 >= density) {
          fixture.Clear(r, c);
          continue;
        }
        // Values lie between 0.5 and about 2.5, so a zero in values always means a cleared entry.
        const double value = 0.5 + (random() % 1000) / 500.0;
        fixture.branches.entries[b].coefficient = value;
        values[r - 1][c - 1] = value;
      }
    }
    ASSERT_TRUE(fixture.Expand());
    const double expected = Leibniz(values);
    // When every permutation meets a zero, no slot is filled and the determinant is 0.
    const double got = fixture.table.NextSlot() > 1 ? fixture.table.Slot(1).value : 0.0;
    SCOPED_TRACE(round);
    EXPECT_NEAR(got, expected, 1e-9 * (1.0 + std::abs(expected)));
    // Wrongly skipping products that cancel each other would leave the determinant right, but not
    // this count.
    EXPECT_EQ(fixture.sink.products, NonZeroProducts(values));
  }
}

TEST(NextTermTest, TakesSignedTermsInWrittenOrder) {
  std::string_view sum = "+0 -15 +3 ";
  const SumTerm first = NextTerm(sum);
  EXPECT_EQ(first.term, "0 ");
  EXPECT_EQ(first.sign, 1.0);
  const SumTerm second = NextTerm(sum);
  EXPECT_EQ(second.term, "15 ");
  EXPECT_EQ(second.sign, -1.0);
  const SumTerm third = NextTerm(sum);
  EXPECT_EQ(third.term, "3 ");
  EXPECT_TRUE(sum.empty());
}

TEST(ParseEntryTest, ReferencesOfSingleEnclosedAndEmptyEntries) {
  EXPECT_TRUE(ParseEntry("").empty());
  const std::vector<Reference> single = ParseEntry("-3 ");
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].branch, 3);
  EXPECT_EQ(single[0].sign, -1.0);
  const std::vector<Reference> sum = ParseEntry("(+0 -5 -123 )");
  ASSERT_EQ(sum.size(), 3u);
  EXPECT_EQ(sum[2].branch, 123);
  EXPECT_EQ(sum[0].sign, 1.0);
}

}  // namespace
}  // namespace korvel
