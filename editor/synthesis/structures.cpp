#include "editor/synthesis/structures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/coefficients/conversions.h"

namespace pellan {
namespace {

constexpr Direction kL = Direction::kLeft, kR = Direction::kRight, kU = Direction::kUp,
                    kD = Direction::kDown;

struct Named {
  std::string_view name;
  Structure structure;
  bool built;
};
constexpr Named kStructures[] = {
    {"df1", Structure::kDf1, true},           {"df2", Structure::kDf2, true},
    {"tdf2", Structure::kTdf2, true},         {"fir", Structure::kFir, true},
    {"tfir", Structure::kTfir, true},         {"cascade", Structure::kCascade, true},
    {"parallel", Structure::kParallel, true}, {"lattice", Structure::kLattice, true},
};

// A multiplier in the field, unless its coefficient is left out; says whether it is there.
bool Multiply(Sketch& sketch, int column, int row, Direction d, Weights& weights,
              const std::string& name, double value) {
  const std::string parameter = weights.Parameter(name, value);
  if (parameter.empty()) return false;
  sketch.Put(column, row, d, 'M', parameter);
  return true;
}

// A line up the column from `lowestRow` to the summing node in the first row.
void LineUp(Sketch& sketch, int column, int lowestRow) {
  for (int row = kSketchFirst + 1; row <= lowestRow; ++row) sketch.Put(column, row, kU, 'A');
}

std::vector<double> Ones(int order) { return std::vector<double>(order + 1, 1.0); }

}  // namespace

std::optional<Structure> StructureNamed(std::string_view name) {
  for (const Named& s : kStructures) {
    if (s.name == name) return s.structure;
  }
  return std::nullopt;
}

std::string StructureName(Structure structure) {
  for (const Named& s : kStructures) {
    if (s.structure == structure) return std::string(s.name);
  }
  return "";
}

bool IsBuilt(Structure structure) {
  for (const Named& s : kStructures) {
    if (s.structure == structure) return s.built;
  }
  return false;
}

int TransferFunction::Order() const {
  return static_cast<int>(std::max(b.size(), a.size())) - 1;
}

std::string Weights::Parameter(const std::string& name, double value) {
  if (symbolic_) {
    const bool known = std::any_of(named_.begin(), named_.end(),
                                   [&](const NamedValue& v) { return v.name == name; });
    if (!known) named_.push_back({name, value});
    return name;
  }
  if (value == 0) return "";
  if ((std::abs(value) < kSmallestNumeric || std::abs(value) > kLargestNumeric) &&
      unwritable_.empty()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    unwritable_ = name + " = " + text;
  }
  return FormatCoefficient(value);
}

// Input, the summing node w, the delay column with the feedback to the left and the
// feed-forward to the right, the output summing column.
Sketch DirectForm2(const TransferFunction& f, Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  Sketch s;
  s.Input(x, y);
  s.Put(x, y, kR, 'A');
  s.Node(x + 1, y);
  s.Put(x + 1, y, kR, 'A');
  int lowestA = y, lowestB = y;
  const int n = f.Order();
  for (int k = 0; k <= n; ++k) {
    const int row = y + k;
    s.Node(x + 2, row);
    if (k < n) s.Put(x + 2, row, kD, 'D');
    if (k > 0 && k < static_cast<int>(f.a.size()) &&
        Multiply(s, x + 2, row, kL, weights, "A" + std::to_string(k), -f.a[k])) {
      lowestA = row;
    }
    if (k < static_cast<int>(f.b.size()) &&
        Multiply(s, x + 2, row, kR, weights, "B" + std::to_string(k), f.b[k])) {
      lowestB = row;
    }
  }
  LineUp(s, x + 1, lowestA);
  s.Output(x + 3, y);
  LineUp(s, x + 3, lowestB);
  return s;
}

// The input's delay column with the feed-forward to the right, the summing column, the
// output's delay column with the feedback to the left.
Sketch DirectForm1(const TransferFunction& f, Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  Sketch s;
  s.Input(x, y);
  int lowest = y;
  const int nb = static_cast<int>(f.b.size()) - 1, na = static_cast<int>(f.a.size()) - 1;
  for (int k = 0; k <= nb; ++k) {
    s.Node(x, y + k);
    if (k < nb) s.Put(x, y + k, kD, 'D');
    if (Multiply(s, x, y + k, kR, weights, "B" + std::to_string(k), f.b[k])) {
      lowest = std::max(lowest, y + k);
    }
  }
  s.Node(x + 1, y);
  s.Put(x + 1, y, kR, 'A');
  s.Output(x + 2, y);
  for (int k = 1; k <= na; ++k) {
    s.Node(x + 2, y + k);
    s.Put(x + 2, y + k - 1, kD, 'D');
    if (Multiply(s, x + 2, y + k, kL, weights, "A" + std::to_string(k), -f.a[k])) {
      lowest = std::max(lowest, y + k);
    }
  }
  LineUp(s, x + 1, lowest);
  return s;
}

// The input line down the first column with the feed-forward to the right, the column of
// delays up to the output's summing node, the output line with the feedback to the left.
Sketch TransposedDirectForm2(const TransferFunction& f, Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  const int n = f.Order();
  Sketch s;
  int lowestB = y, lowestA = y;
  for (int k = 0; k <= n; ++k) {
    if (k < static_cast<int>(f.b.size()) &&
        Multiply(s, x, y + k, kR, weights, "B" + std::to_string(k), f.b[k])) {
      lowestB = y + k;
    }
    s.Node(x + 1, y + k);
    if (k > 0) s.Put(x + 1, y + k, kU, 'D');
    if (k > 0 && k < static_cast<int>(f.a.size()) &&
        Multiply(s, x + 2, y + k, kL, weights, "A" + std::to_string(k), -f.a[k])) {
      lowestA = y + k;
    }
  }
  s.Input(x, y);
  for (int row = y; row <= lowestB; ++row) {
    s.Node(x, row);
    if (row < lowestB) s.Put(x, row, kD, 'A');
  }
  s.Put(x + 1, y, kR, 'A');
  s.Output(x + 2, y);
  for (int row = y; row <= lowestA; ++row) {
    s.Node(x + 2, row);
    if (row < lowestA) s.Put(x + 2, row, kD, 'A');
  }
  return s;
}

// The delays along the first row, each tap down to the summing line of the second row.
Sketch TappedDelayLine(const std::vector<double>& b, Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  const int n = static_cast<int>(b.size()) - 1;
  Sketch s;
  s.Input(x, y);
  int first = x + n + 1;
  for (int k = n; k >= 0; --k) {
    s.Node(x + k, y);
    if (k < n) s.Put(x + k, y, kR, 'D');
    if (Multiply(s, x + k, y, kD, weights, "B" + std::to_string(k), b[k])) first = x + k;
  }
  for (int column = first; column <= x + n; ++column) s.Put(column, y + 1, kR, 'A');
  s.Output(x + n + 1, y + 1);
  return s;
}

// The input line along the first row, from b[N] at the left to b[0], each tap down to the
// chain of delays in the second row that ends at the output.
Sketch TransposedTappedDelayLine(const std::vector<double>& b, Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  const int n = static_cast<int>(b.size()) - 1;
  Sketch s;
  int last = x;
  for (int j = 0; j <= n; ++j) {
    if (Multiply(s, x + j, y, kD, weights, "B" + std::to_string(n - j), b[n - j])) last = x + j;
    s.Node(x + j, y + 1);
    if (j < n) s.Put(x + j, y + 1, kR, 'D');
  }
  s.Input(x, y);
  for (int column = x; column <= last; ++column) {
    s.Node(column, y);
    if (column < last) s.Put(column, y, kR, 'A');
  }
  s.Output(x + n, y + 1);
  return s;
}

// Each section is a summing column and a delay column; the summing column after a section
// adds its feed-forward and the next section's feedback at once.
Sketch Cascade(const std::vector<Section>& sections, Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  Sketch s;
  s.Input(x, y);
  s.Put(x, y, kR, 'A');
  int lowestB = y;  // of the section before
  int column = x + 1;
  for (std::size_t i = 0; i < sections.size(); ++i, column += 2) {
    const Section& section = sections[i];
    const std::string number = std::to_string(i + 1);
    const int n = section.Order();
    s.Node(column, y);
    s.Put(column, y, kR, 'A');
    int lowestA = y, nextLowestB = y;
    for (int k = 0; k <= n; ++k) {
      const std::string index = number + std::to_string(k);
      s.Node(column + 1, y + k);
      if (k < n) s.Put(column + 1, y + k, kD, 'D');
      if (k > 0 && Multiply(s, column + 1, y + k, kL, weights, "A" + index, -section.a[k])) {
        lowestA = y + k;
      }
      if (Multiply(s, column + 1, y + k, kR, weights, "B" + index, section.b[k])) {
        nextLowestB = y + k;
      }
    }
    LineUp(s, column, std::max(lowestA, lowestB));
    lowestB = nextLowestB;
  }
  s.Output(column, y);
  LineUp(s, column, lowestB);
  return s;
}

Sketch Parallel(const std::vector<double>& direct, const std::vector<Section>& sections,
                Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  Sketch s;
  s.Input(x, y);
  s.Output(x + 3, y);
  int row = y, lowest = y;
  std::vector<int> bandRows;
  // A band: the input line's node, a summing node (a line for the direct term), a delay
  // column with the feedback to the left and the outputs to the right; a section's numerator
  // is one shorter than its denominator.
  auto band = [&](int size, bool recursive, const std::string& prefix, auto weight) {
    bandRows.push_back(row);
    s.Node(x, row);
    s.Put(x, row, kR, 'A');
    if (recursive) s.Node(x + 1, row);
    s.Put(x + 1, row, kR, 'A');
    int lowestA = row;
    for (int k = 0; k < size; ++k) {
      s.Node(x + 2, row + k);
      if (k + 1 < size) s.Put(x + 2, row + k, kD, 'D');
      const auto [b, a] = weight(k);
      if (recursive && k > 0 &&
          Multiply(s, x + 2, row + k, kL, weights, "A" + prefix + std::to_string(k), -a)) {
        lowestA = row + k;
      }
      const std::string name = (recursive ? "B" : "C") + prefix + std::to_string(k);
      if ((!recursive || k + 1 < size) && Multiply(s, x + 2, row + k, kR, weights, name, b)) {
        lowest = std::max(lowest, row + k);
      }
    }
    for (int r = row + 1; r <= lowestA; ++r) s.Put(x + 1, r, kU, 'A');
    row += size;
  };
  if (!direct.empty()) {
    band(static_cast<int>(direct.size()), false, "",
         [&](int k) { return std::pair{direct[k], 0.0}; });
  }
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& section = sections[i];
    band(section.Order() == 2 ? 3 : 2, true, std::to_string(i + 1),
         [&](int k) { return std::pair{section.b[k], section.a[k]}; });
  }
  for (int r = y; r < bandRows.back(); ++r) s.Put(x, r, kD, 'A');
  for (int r = y + 1; r <= lowest; ++r) s.Put(x + 3, r, kU, 'A');
  return s;
}

std::optional<std::vector<double>> ReflectionCoefficients(const std::vector<double>& b,
                                                           const std::string& name,
                                                           std::string& error) {
  if (b.empty() || b[0] == 0) {
    error = name + "[0] is 0: the lattice's polynomial starts with 1";
    return std::nullopt;
  }
  std::vector<double> a;
  for (double x : b) a.push_back(x / b[0]);
  std::vector<double> k(a.size() - 1);
  for (int m = static_cast<int>(a.size()) - 1; m >= 1; --m) {
    k[m - 1] = a[m];
    if (std::abs(k[m - 1]) >= 1) {
      char value[32];
      std::snprintf(value, sizeof value, "%.6g", k[m - 1]);
      error = "the reflection coefficient K" + std::to_string(m) + " = " + value +
              " is not inside (-1, 1): " + name +
              " has a root on or outside the unit circle";
      return std::nullopt;
    }
    std::vector<double> lower(m);
    for (int i = 0; i < m; ++i) lower[i] = (a[i] - k[m - 1] * a[m - i]) / (1 - k[m - 1] * k[m - 1]);
    a = lower;
  }
  return k;
}

Sketch FirLattice(const std::vector<double>& k, double gain, Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  Sketch s;
  // The input feeds the upper path f and, down the first column, the lower path g.
  s.Input(x, y);
  s.Put(x, y, kR, 'A');
  s.Put(x, y, kD, 'A');
  s.Put(x, y + 1, kD, 'A');
  s.Put(x, y + 2, kR, 'A');
  // Stage m over three columns: the delayed lower path goes up through the second, the upper
  // path's share goes down and hops over it to the third.
  int column = x + 1;
  for (std::size_t m = 0; m < k.size(); ++m, column += 3) {
    const std::string name = "K" + std::to_string(m + 1);
    s.Node(column, y);
    s.Node(column, y + 2);
    for (int i = 0; i < 3; ++i) s.Put(column + i, y, kR, 'A');
    s.Put(column, y + 2, kR, 'D');
    s.Node(column + 1, y + 2);
    if (Multiply(s, column + 1, y + 2, kU, weights, name, k[m])) s.Put(column + 1, y + 1, kU, 'A');
    if (m + 1 == k.size()) continue;  // no lower path after the last stage
    s.Put(column + 1, y + 2, kR, 'A');
    s.Put(column + 2, y + 2, kR, 'A');
    if (Multiply(s, column, y, kD, weights, name, k[m])) {
      s.Put(column, y + 1, kR, 'J');
      s.Put(column + 2, y + 1, kD, 'A');
    }
  }
  s.Node(column, y);
  Multiply(s, column, y, kR, weights, "B0", gain);
  s.Output(column + 1, y);
  return s;
}

std::vector<double> LadderCoefficients(const std::vector<double>& b, const std::vector<double>& k) {
  // A_m = A_m-1 + Km z^-m A_m-1(1/z), from A_0 = 1.
  std::vector<std::vector<double>> polynomials{{1.0}};
  for (std::size_t m = 1; m <= k.size(); ++m) {
    std::vector<double> lower = polynomials.back();
    lower.push_back(0.0);
    std::vector<double> next(m + 1);
    for (std::size_t i = 0; i <= m; ++i) next[i] = lower[i] + k[m - 1] * lower[m - i];
    polynomials.push_back(next);
  }
  // b = sum of Vm z^-m A_m(1/z), the highest m first.
  std::vector<double> rest = b, v(k.size() + 1);
  rest.resize(k.size() + 1, 0.0);
  for (std::size_t m = k.size() + 1; m-- > 0;) {
    v[m] = rest[m];
    for (std::size_t i = 0; i <= m; ++i) rest[i] -= v[m] * polynomials[m][m - i];
  }
  return v;
}

Sketch RecursiveLattice(const std::vector<double>& k, double gain, const std::vector<double>& ladder,
                        Weights& weights) {
  const int x = kSketchFirst, y = kSketchFirst;
  const int stages = static_cast<int>(k.size());
  const bool allPole = ladder.empty();
  Sketch s;
  s.Input(x, y);
  if (allPole) {
    Multiply(s, x, y, kR, weights, "B0", gain);
  } else {
    s.Put(x, y, kR, 'A');
  }
  int column = x + 1;
  for (int m = stages; m >= 1; --m, column += 3) {
    const std::string name = "K" + std::to_string(m);
    s.Node(column, y);
    for (int i = 0; i < 3; ++i) s.Put(column + i, y, kR, 'A');
    s.Node(column + 3, y + 2);
    s.Put(column + 3, y + 2, kL, 'D');
    s.Node(column + 2, y + 2);
    if (weights.Symbolic()) {
      Multiply(s, column + 2, y + 2, kU, weights, name, k[m - 1]);
      s.Node(column + 2, y + 1);
      s.Put(column + 2, y + 1, kU, 'M', FormatCoefficient(-1));
    } else if (Multiply(s, column + 2, y + 2, kU, weights, name, -k[m - 1])) {
      s.Put(column + 2, y + 1, kU, 'A');
    }
    if (allPole && m == stages) continue;  // no one takes the lower path before the last delay
    s.Node(column, y + 2);
    s.Put(column + 2, y + 2, kL, 'A');
    s.Put(column + 1, y + 2, kL, 'A');
    if (Multiply(s, column + 3, y, kD, weights, name, k[m - 1])) {
      s.Put(column + 3, y + 1, kL, 'J');
      s.Put(column + 1, y + 1, kD, 'A');
    }
  }
  // The end of the upper path, from which the lower one starts.
  s.Node(column, y);
  s.Put(column, y, kR, 'A');
  if (allPole) {
    s.Output(column + 1, y);
  } else {
    s.Node(column + 1, y);
  }
  s.Put(column + 1, y, kD, 'A');
  s.Put(column + 1, y + 1, kD, 'A');
  s.Put(column + 1, y + 2, kL, 'A');
  if (allPole) return s;
  // The ladder: each lower node's share down to the output line.
  int first = column + 1;
  for (int m = stages; m >= 0; --m) {
    const int tap = x + 1 + 3 * (stages - m);
    if (Multiply(s, tap, y + 2, kD, weights, "V" + std::to_string(m), ladder[m])) {
      first = std::min(first, tap);
    }
  }
  for (int c = first; c <= column; ++c) s.Put(c, y + 3, kR, 'A');
  s.Output(column + 1, y + 3);
  return s;
}

int LargestOrder(Structure structure) {
  for (int order = kGridColumns + kGridRows; order >= 0; --order) {
    Weights weights(true);
    const TransferFunction f{Ones(order), Ones(order)};
    std::vector<Section> sections((order + 1) / 2, Section{{1, 1, 1}, {1, 1, 1}});
    if (order % 2 == 1) sections.back() = Section{{1, 1, 0}, {1, 1, 0}};
    Sketch sketch;
    switch (structure) {
      case Structure::kDf1: sketch = DirectForm1(f, weights); break;
      case Structure::kDf2: sketch = DirectForm2(f, weights); break;
      case Structure::kTdf2: sketch = TransposedDirectForm2(f, weights); break;
      case Structure::kFir: sketch = TappedDelayLine(f.b, weights); break;
      case Structure::kTfir: sketch = TransposedTappedDelayLine(f.b, weights); break;
      case Structure::kCascade: sketch = Cascade(sections, weights); break;
      case Structure::kLattice: sketch = FirLattice(std::vector<double>(order, 0.5), 1, weights); break;
      case Structure::kParallel:
        // With the one real pole an odd order has: the complex pairs take the most rows.
        if (order % 2 == 1) sections.back() = Section{{1, 0, 0}, {1, 1, 0}};
        sketch = Parallel({}, sections, weights);
        break;
    }
    if (sketch.Fits()) return order;
  }
  return 0;
}

}  // namespace pellan
