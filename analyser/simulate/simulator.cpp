/*
 * Compiles a signal graph into node sums over one slot array, nodes first and delay states after
 * them, and runs the sums in graph order for each sample. The constructor builds the schedule that
 * both step functions share, but Step keeps its slots in values and StepFixed in words, so the two
 * runs have separate states. UseFixed must have returned an empty string before StepFixed runs,
 * since it sets the format and the coefficient words.
 */
#include "analyser/simulate/simulator.h"

#include <algorithm>
#include <cmath>

#include "analyser/output/shortest_number.h"

namespace korvel {

Simulator::Simulator(const SignalGraph& graph)
    : nodeCount(static_cast<int>(graph.fileNodes.size())),
      input(graph.input),
      output(graph.output) {
  // One state per node that a delay reads.
  std::vector<int> stateOf(nodeCount, -1);
  for (const SignalBranch& branch : graph.branches) {
    // Delayed branches that leave the same node share one state, made at the first of them. With 3
    // nodes the first state gets slot 3 and the next slot 4.
    if (branch.delayed && stateOf[branch.from] < 0) {
      stateOf[branch.from] = nodeCount + static_cast<int>(delays.size());
      delays.push_back({stateOf[branch.from], branch.from});
    }
  }
  std::vector<std::vector<int>> entering(nodeCount);
  for (std::size_t b = 0; b < graph.branches.size(); ++b) {
    entering[graph.branches[b].to].push_back(static_cast<int>(b));
  }
  for (const int node : graph.order) {
    const int first = static_cast<int>(terms.size());
    for (const int b : entering[node]) {
      const SignalBranch& branch = graph.branches[b];
      terms.push_back({branch.gain, 0, branch.delayed ? stateOf[branch.from] : branch.from, b});
    }
    sums.push_back({node, first, static_cast<int>(terms.size())});
  }
  values.assign(nodeCount + delays.size(), 0.0);
  words.assign(values.size(), 0);
  overflowed.assign(nodeCount, 0);
}

std::string Simulator::UseFixed(const FixedFormat& fixed) {
  if (fixed.wordBits < 2 || fixed.wordBits > 64) return "--fixed needs a word of 2 to 64 bits";
  if (fixed.fractionBits < 0 || fixed.fractionBits >= fixed.wordBits) {
    return "--fixed W.F needs 0 <= F < W";
  }
  if (fixed.coefficientBits < 0 || fixed.coefficientBits > 62) {
    return "--coefficient-bits needs 0 to 62 fraction bits";
  }
  format = fixed;
  const double scale = std::ldexp(1.0, fixed.coefficientBits);
  double largest = 1.0;
  coefficientWords.clear();
  for (Term& term : terms) {
    if (std::isnan(term.gain)) continue;  // a symbol without value: code sets it at run time
    const double scaled = std::round(term.gain * scale);
    // Written as a negated comparison so that an infinite product is refused too, before the cast
    // to an integer that could not hold it.
    if (!(std::abs(scaled) < 0x1p62)) {
      return "a coefficient " + ShortestNumber(term.gain) + " does not fit " +
             std::to_string(fixed.coefficientBits) + " fraction bits in 63 bits";
    }
    term.word = static_cast<std::int64_t>(scaled);
    largest = std::max(largest, std::abs(scaled));
  }
  // Every product and every exact sum must fit the wide accumulator.
  int maxTerms = 1;
  for (const NodeSum& sum : sums) maxTerms = std::max(maxTerms, sum.last - sum.first + 1);
  // For an 8-bit word and three terms of at most 96 this gives 8 + 7 + 2 + 1 = 18 bits; maxTerms
  // is 4 there, the input counted as one more addend.
  wideBits = fixed.wordBits +
             static_cast<int>(std::ceil(std::log2(largest + 1)) + std::ceil(std::log2(maxTerms))) +
             1;
  if (wideBits > 127) return "the products of these coefficients do not fit 128 bits";
  for (const Term& term : terms) coefficientWords.push_back(term.word);
  Reset();
  return {};
}

void Simulator::Reset() {
  std::fill(values.begin(), values.end(), 0.0);
  std::fill(words.begin(), words.end(), 0);
}

double Simulator::Step(double x) {
  double* const slot = values.data();
  const Term* const term = terms.data();
  for (const NodeSum& sum : sums) {
    // -0.0 + y is y for every y, signed zeros included, as in code that starts from the
    // first term.
    double v = sum.node == input ? x : sum.first == sum.last ? 0.0 : -0.0;
    for (int t = sum.first; t < sum.last; ++t) v += term[t].gain * slot[term[t].source];
    slot[sum.node] = v;
  }
  // The copies wait until all sums are done, so that each sum reads the states of the previous
  // sample. Their sources are nodes, not states, so their own order does not matter.
  for (const DelayCopy& delay : delays) slot[delay.state] = slot[delay.source];
  return slot[output];
}

std::int64_t Simulator::StepFixed(std::int64_t x) {
  std::int64_t* const slot = words.data();
  const Term* const term = terms.data();
  const int shift = format.coefficientBits;
  const int bits = format.wordBits;
  for (const NodeSum& sum : sums) {
    bool over = false;
    std::int64_t v = 0;
    if (format.quantiseAt == QuantiseAt::kProducts) {
      v = sum.node == input ? x : 0;
      // One flag goes through all the calls for a node, so an overflow in a partial sum still
      // marks the node when later terms bring the sum back into range.
      for (int t = sum.first; t < sum.last; ++t) {
        const Wide product = Wide(term[t].word) * slot[term[t].source];
        const std::int64_t rounded =
            IntoWord(RoundShift(product, shift, format.rounding), bits, format.overflow, over);
        v = IntoWord(Wide(v) + rounded, bits, format.overflow, over);
      }
    } else {
      // The input is raised to the scale of the products: with 7 coefficient bits the word 96
      // enters as 12288, as if it came through a gain of 1.0. The sum is then rounded just once.
      Wide accumulator = sum.node == input ? Wide(x) << shift : 0;
      for (int t = sum.first; t < sum.last; ++t) {
        accumulator += Wide(term[t].word) * slot[term[t].source];
      }
      v = IntoWord(RoundShift(accumulator, shift, format.rounding), bits, format.overflow, over);
    }
    slot[sum.node] = v;
    overflowed[sum.node] = over;
  }
  for (const DelayCopy& delay : delays) slot[delay.state] = slot[delay.source];
  return slot[output];
}

}  // namespace korvel
