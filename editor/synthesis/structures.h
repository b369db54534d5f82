#pragma once
// The filter structures laid out on the grid from their coefficients.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/second_order_sections.h"
#include "editor/synthesis/sketch.h"

namespace pellan {

enum class Structure { kDf1, kDf2, kTdf2, kFir, kTfir, kCascade, kParallel, kLattice };

std::optional<Structure> StructureNamed(std::string_view name);
std::string StructureName(Structure structure);
// The structures that can be laid out; the others are refused by name.
bool IsBuilt(Structure structure);

// b and a in ascending powers of z^-1, a[0] = 1, no zero at the end of either.
struct TransferFunction {
  std::vector<double> b, a;
  int Order() const;
};

using common::Section;

// A coefficient named in the schematic, with its value for the values file.
struct NamedValue {
  std::string name;
  double value = 0;
};

// The magnitudes a numeric multiplier holds: the netlist writes two exponent digits.
inline constexpr double kSmallestNumeric = 1e-99, kLargestNumeric = 9.999999995e99;

// What the multipliers hold: the coefficient's name (symbolic) or its number; a numeric 0
// leaves the multiplier out. A name used twice (a lattice's Km) is named once.
class Weights {
 public:
  explicit Weights(bool symbolic) : symbolic_(symbolic) {}
  // The multiplier's parameter, empty when it is left out.
  std::string Parameter(const std::string& name, double value);
  // A numeric coefficient that the netlist cannot hold as a number, or empty.
  const std::string& Unwritable() const { return unwritable_; }
  const std::vector<NamedValue>& Named() const { return named_; }
  bool Symbolic() const { return symbolic_; }

 private:
  bool symbolic_;
  std::vector<NamedValue> named_;
  std::string unwritable_;
};

// The feedback multipliers add at the summing nodes, so each holds -a[k].
Sketch DirectForm1(const TransferFunction& f, Weights& weights);
Sketch DirectForm2(const TransferFunction& f, Weights& weights);
Sketch TransposedDirectForm2(const TransferFunction& f, Weights& weights);
Sketch TappedDelayLine(const std::vector<double>& b, Weights& weights);
Sketch TransposedTappedDelayLine(const std::vector<double>& b, Weights& weights);
// Direct-form II sections, the first at the input; section i names its coefficients Bi0,
// Bi1, Bi2, Ai1, Ai2.
Sketch Cascade(const std::vector<Section>& sections, Weights& weights);

// The sections one below the other between the input line and the output line, each a
// direct-form II section (Bi0, Bi1, Ai1, Ai2), the direct term (C0, C1 ...) a tapped delay
// line above them.
Sketch Parallel(const std::vector<double>& direct, const std::vector<Section>& sections,
                Weights& weights);

// The reflection coefficients K1 ... KM of the polynomial b / b[0] (the step-down recursion);
// fails, naming the stage, when a |Km| >= 1 or b[0] = 0. `name` names b in the message.
std::optional<std::vector<double>> ReflectionCoefficients(const std::vector<double>& b,
                                                           const std::string& name,
                                                           std::string& error);
// The FIR lattice of these reflection coefficients, with the gain `gain` (named B0) at the
// output: each stage adds Km times the delayed lower path to the upper one and Km times the
// upper path to the delayed lower one, crossing over a bypass line.
Sketch FirLattice(const std::vector<double>& k, double gain, Weights& weights);

// The ladder coefficients V0 ... VM that make b = sum of Vm z^-m A_m(1/z) over the lattice's
// polynomials A_m of these reflection coefficients; b no longer than M + 1.
std::vector<double> LadderCoefficients(const std::vector<double>& b, const std::vector<double>& k);

// The lattice of 1 / A(z) with these reflection coefficients (those of A): stage m, from
// m = M at the input down to 1, takes -Km times the delayed lower path from the upper one and
// adds Km times the upper path to the lower one, which runs back from the end of the upper
// path. Without a ladder it is the all-pole lattice gain / A(z), the gain (B0) at the input;
// with one (V0 ... VM), each lower node's share goes down to the output line. Symbolic, the
// -Km is Km then a multiplier -1.
Sketch RecursiveLattice(const std::vector<double>& k, double gain, const std::vector<double>& ladder,
                        Weights& weights);

// The highest order of the structure that fits the grid (all coefficients present).
int LargestOrder(Structure structure);

}  // namespace pellan
