#pragma once
// The structure as code to build into a product: C99 or Python with the simulator's
// arithmetic, one statement per node, named after the nodes and coefficients.
#include <string>

#include "analyser/simulate/signal_graph.h"
#include "analyser/simulate/simulator.h"

namespace korvel {

struct EmitRequest {
  std::string name = "filter";  // prefix of every function and type
  std::string source;           // the netlist file, for the heading comment
  bool fixed = false;           // the simulator's fixed format (UseFixed done)
};

// C99: NAME_state, NAME_init, NAME_step and NAME_run; in double, or in fixed point with words
// of int16_t, int32_t or int64_t. Symbols without a value are parameters of NAME_init.
std::string EmitC(const SignalGraph& graph, const Simulator& simulator, const EmitRequest& request);

// Python: NAME(x, [symbols without value,] state=None) over a numpy array, returning the
// output array and the state to go on from.
std::string EmitPython(const SignalGraph& graph, const Simulator& simulator,
                       const EmitRequest& request);

}  // namespace korvel
