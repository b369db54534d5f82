#pragma once
// The signal graph compiled once into a schedule of node sums, then run sample by sample in
// double or in fixed point, without allocation or look-up per sample.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analyser/simulate/fixed_point.h"
#include "analyser/simulate/signal_graph.h"

namespace korvel {

class Simulator {
 public:
  explicit Simulator(const SignalGraph& graph);

  // Turns to fixed point: the coefficients rounded to the format's coefficient bits. The
  // reason when the format cannot be used for this graph, else empty.
  std::string UseFixed(const FixedFormat& format);

  int NodeCount() const { return nodeCount; }
  int StateCount() const { return static_cast<int>(delays.size()); }
  int BranchCount() const { return static_cast<int>(terms.size()); }
  int OutputNode() const { return output; }

  // Every node's value and the states to zero.
  void Reset();

  // One sample in double; the output node's value.
  double Step(double input);
  std::span<const double> Values() const { return {values.data(), values.size()}; }

  // One sample in fixed point (input a word of the format); the output node's word. The
  // nodes that overflowed in this sample are marked in Overflowed().
  std::int64_t StepFixed(std::int64_t input);
  std::span<const std::int64_t> Words() const { return {words.data(), words.size()}; }
  std::span<const char> Overflowed() const { return {overflowed.data(), overflowed.size()}; }
  // The delay states (the words the delays hold), to read and to set.
  std::span<std::int64_t> States() { return {words.data() + nodeCount, delays.size()}; }

  // The coefficient words of the branches in record order (after UseFixed).
  const std::vector<std::int64_t>& CoefficientWords() const { return coefficientWords; }
  const FixedFormat& Format() const { return format; }
  // The bits that every product and exact node sum fits in, sign included (after UseFixed).
  int WideBits() const { return wideBits; }

  struct Term {
    double gain;
    std::int64_t word;  // the gain in fixed point
    int source;         // a node, or nodeCount + k for the k-th delay state
    int branch;         // index into the graph's branches
  };
  struct NodeSum {
    int node;
    int first;  // terms [first, last)
    int last;
  };
  struct DelayCopy {
    int state;   // slot of the state
    int source;  // node whose value it keeps
  };
  const std::vector<NodeSum>& Sums() const { return sums; }
  const std::vector<Term>& Terms() const { return terms; }
  const std::vector<DelayCopy>& Delays() const { return delays; }
  int Input() const { return input; }

 private:
  int nodeCount = 0;
  int input = 0;
  int output = 0;
  std::vector<NodeSum> sums;  // in evaluation order
  std::vector<Term> terms;
  std::vector<DelayCopy> delays;
  std::vector<double> values;       // nodes, then states
  std::vector<std::int64_t> words;  // the same in fixed point
  std::vector<char> overflowed;     // per node, this sample
  std::vector<std::int64_t> coefficientWords;
  FixedFormat format;
  int wideBits = 0;
};

}  // namespace korvel
