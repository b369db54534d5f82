/*
 * Writes a simulated signal graph out as source text in C or Python that computes its node sums
 * sample by sample, in double or fixed point. CodeNames first walks the simulator's terms and
 * settles the names of coefficients, nodes, states and parameters; each emitter then walks the
 * sums and delays and joins strings from those names. The helpers for rounding and fitting are
 * written once per language and have to stay equal in effect, or the two codes give different
 * words.
 */
#include "analyser/simulate/code_emitter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "analyser/output/shortest_number.h"

namespace korvel {
namespace {

// What both languages need to know of the graph: names of nodes, states and coefficients.
class CodeNames {
 public:
  CodeNames(const SignalGraph& graph, const Simulator& simulator)
      : graph(graph), simulator(simulator) {
    // The key, not the name, tells coefficients apart: # and the record number without a symbol,
    // else the symbol, with ! in front for a reciprocal. Branches that share a symbol thus share
    // one entry, which keeps the term of the first.
    std::set<std::string> taken;
    for (const Simulator::Term& term : simulator.Terms()) {
      const SignalBranch& branch = graph.branches[term.branch];
      if (IsUnitBranch(term)) continue;
      std::string key = branch.symbol.empty() ? "#" + std::to_string(branch.record)
                                              : (branch.reciprocal ? "!" : "") + branch.symbol;
      if (coefficientOf.contains(key)) continue;
      // Different symbols can fold to one identifier: X+ and X- both give X_. The second, from
      // record 7, then becomes X__7; the loop goes on until the name is new.
      std::string name =
          branch.symbol.empty() ? "k" + std::to_string(branch.record) : Identifier(branch.symbol);
      if (branch.reciprocal) name = "inv_" + name;
      while (!taken.insert(name).second) name += "_" + std::to_string(branch.record);
      coefficientOf[key] = name;
      coefficients.push_back({name, term, branch});
      const std::string parameter = Identifier(branch.symbol);
      if (!branch.valued &&
          std::find(parameters.begin(), parameters.end(), parameter) == parameters.end()) {
        parameters.push_back(parameter);
      }
    }
    // A node counts as read when it is the output, feeds a term or is delayed. Slots from
    // NodeCount() on are states and have no place in this vector, hence the bound test on term
    // sources.
    read.assign(simulator.NodeCount(), false);
    read[simulator.OutputNode()] = true;
    for (const Simulator::Term& term : simulator.Terms()) {
      if (term.source < simulator.NodeCount()) read[term.source] = true;
    }
    for (const Simulator::DelayCopy& delay : simulator.Delays()) read[delay.source] = true;
  }

  struct Coefficient {
    std::string name;
    Simulator::Term term;
    SignalBranch branch;
  };

  // A gain of exactly 1 (a line, a plain delay): the source itself.
  static bool IsUnitBranch(const Simulator::Term& term) { return term.gain == 1.0; }

  // Builds the key just as the constructor does; the two have to change together. Unit branches
  // get no entry there and at() throws for a missing key, so callers test IsUnitBranch first.
  std::string NameOf(const Simulator::Term& term) const {
    const SignalBranch& branch = graph.branches[term.branch];
    return coefficientOf.at(branch.symbol.empty() ? "#" + std::to_string(branch.record)
                                                  : (branch.reciprocal ? "!" : "") + branch.symbol);
  }
  std::string Node(int node) const { return "n" + std::to_string(graph.fileNodes[node]); }
  // Slots number the nodes first and then the delays in the order of Delays(): with 5 nodes, slot
  // 6 is the second delay. The state is called after the file number of the node it delays, so
  // node 3 has d3.
  std::string State(int slot) const {
    return "d" +
           std::to_string(graph.fileNodes[simulator.Delays()[slot - simulator.NodeCount()].source]);
  }
  bool IsState(int slot) const { return slot >= simulator.NodeCount(); }
  bool IsRead(int node) const { return read[node]; }

  std::vector<Coefficient> coefficients;  // in the order of first use
  // The symbols without a value, as the code's parameters, in the order of first use.
  std::vector<std::string> parameters;
  // The gain of a coefficient from its parameter: the symbol, or 1 / the symbol.
  static std::string GainOf(const Coefficient& k) {
    return k.branch.reciprocal ? "(1.0 / " + Identifier(k.branch.symbol) + ")"
                               : Identifier(k.branch.symbol);
  }

 private:
  // Bytes other than letters and digits become underscores, one per byte, so a two-byte UTF-8
  // letter gives two; 2R becomes _2R. The casts are needed because isalnum and isdigit are
  // undefined for a negative char.
  static std::string Identifier(const std::string& symbol) {
    std::string name;
    for (const char c : symbol) {
      name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    if (std::isdigit(static_cast<unsigned char>(name[0]))) name = "_" + name;
    return name;
  }

  const SignalGraph& graph;
  const Simulator& simulator;
  std::map<std::string, std::string> coefficientOf;
  std::vector<bool> read;
};

std::string DoubleLiteral(double x) {
  std::string text = ShortestNumber(x);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string WordType(int bits) {
  return bits <= 16 ? "int16_t" : bits <= 32 ? "int32_t" : "int64_t";
}

std::string Int64Literal(std::int64_t v) { return "INT64_C(" + std::to_string(v) + ")"; }

// The C of the rounding and overflow functions of the format.
std::string FixedHelpersC(const std::string& p, const FixedFormat& f, bool wide128) {
  std::string c;
  // The wide type holds products and sums before they are rounded. __int128 is outside standard C,
  // and __extension__ keeps GCC and Clang from complaining about it in pedantic mode.
  c += wide128 ? "__extension__ typedef __int128 " + p + "_wide;\n"
               : "typedef int64_t " + p + "_wide;\n";
  c += "typedef " + WordType(f.wordBits) + " " + p + "_word;\n\n";
  c += "/* v / 2^" + std::to_string(f.coefficientBits) + " rounded: " + RoundingName(f.rounding) +
       ". */\n";
  c += "static inline " + p + "_wide " + p + "_round(" + p + "_wide v) {\n";
  // With 0 fraction bits nothing is dropped, and half below would need a shift by -1.
  if (f.coefficientBits == 0) {
    c += "  return v;\n";
  } else {
    const std::string shift = std::to_string(f.coefficientBits);
    // Rounds the magnitude and puts the sign back, so v and -v give opposite results. With 2
    // fraction bits, v = -10 stands for -2.5: m = 10, w = 2, rest = 2, half = 2. Truncation gives
    // -2, nearest gives -3, and the remaining mode keeps -2 because w is even.
    c += "  const " + p + "_wide m = v < 0 ? -v : v;\n";
    c += "  " + p + "_wide w = m >> " + shift + ";\n";
    if (f.rounding != Rounding::kTruncate) {
      c += "  const " + p + "_wide rest = m - (w << " + shift + ");\n";
      c += "  const " + p + "_wide half = (" + p + "_wide)1 << " +
           std::to_string(f.coefficientBits - 1) + ";\n";
      c += f.rounding == Rounding::kNearest
               ? "  if (rest >= half) ++w;\n"
               : "  if (rest > half || (rest == half && (w & 1))) ++w;\n";
    }
    c += "  return v < 0 ? -w : w;\n";
  }
  c += "}\n\n";
  // This is 2^(wordBits - 1) - 1, for instance 32767 at 16 bits. The shift is unsigned so that 64
  // bits reach 2^63 without signed overflow; one less fits int64_t again.
  const std::string largest = Int64Literal(
      static_cast<std::int64_t>((static_cast<unsigned long long>(1) << (f.wordBits - 1)) - 1));
  c += "/* v in a word of " + std::to_string(f.wordBits) +
       " bits: " + (f.overflow == Overflow::kSaturate ? "saturated" : "wrapped") + ". */\n";
  c += "static inline " + p + "_word " + p + "_fit(" + p + "_wide v) {\n";
  if (f.overflow == Overflow::kSaturate) {
    c += "  const " + p + "_wide largest = " + largest + ";\n";
    c += "  if (v > largest) return (" + p + "_word)largest;\n";
    c += "  if (v < -largest - 1) return (" + p + "_word)(-largest - 1);\n";
    c += "  return (" + p + "_word)v;\n";
  } else {
    const std::string mask = f.wordBits == 64
                                 ? "~(uint64_t)0"
                                 : "(((uint64_t)1 << " + std::to_string(f.wordBits) + ") - 1)";
    // Keeps the low bits and copies the sign bit upwards. At 16 bits, 40000 has bit 15 set, so the
    // bits above it are filled and the result is 40000 - 65536 = -25536.
    c += "  const uint64_t mask = " + mask + ";\n";
    c += "  uint64_t u = (uint64_t)v & mask;\n";
    c += "  if ((u >> " + std::to_string(f.wordBits - 1) + ") & 1) u |= ~mask;\n";
    c += "  return (" + p + "_word)(int64_t)u;\n";
  }
  c += "}\n\n";
  if (f.quantiseAt == QuantiseAt::kProducts) {
    c += "static inline " + p + "_word " + p + "_add(" + p + "_word a, " + p + "_word b) {\n";
    c += "  return " + p + "_fit((" + p + "_wide)a + b);\n}\n\n";
    c += "static inline " + p + "_word " + p + "_mul(" + p + "_wide k, " + p + "_word x) {\n";
    c += "  return " + p + "_fit(" + p + "_round(k * x));\n}\n\n";
  }
  return c;
}

// Joins the C text: helpers, state struct, constants, then _init, _step and _run. Code() sets
// value, the sample type, before it calls Step() and Run(), which write it.
class CEmitter {
 public:
  CEmitter(const SignalGraph& graph, const Simulator& simulator, const EmitRequest& request)
      : graph(graph),
        simulator(simulator),
        request(request),
        names(graph, simulator),
        p(request.name) {}

  std::string Code() {
    const FixedFormat& f = simulator.Format();
    const bool parameters = HasParameters();
    // With coefficients known only at run time, no bound on the products is known either.
    const bool wide128 = request.fixed && (parameters || simulator.WideBits() > 63);
    std::string c = "/* " + p + ": the structure of " + request.source + " sample by sample,\n   ";
    c += request.fixed
             ? "in fixed point Q" + std::to_string(f.wordBits - f.fractionBits) + "." +
                   std::to_string(f.fractionBits) + " (" + std::to_string(f.wordBits) +
                   "-bit words, coefficients with " + std::to_string(f.coefficientBits) +
                   " fraction bits,\n   " + RoundingName(f.rounding) + ", " +
                   (f.overflow == Overflow::kSaturate ? "saturate" : "wrap") + ", " +
                   (f.quantiseAt == QuantiseAt::kProducts ? "products" : "sums") + " quantised)"
             : std::string("in double");
    c += ".\n   Written by korvel. */\n#include <stddef.h>\n#include <stdint.h>\n";
    if (parameters && request.fixed) c += "#include <math.h>\n";
    c += "\n";
    if (request.fixed) c += FixedHelpersC(p, f, wide128);
    value = request.fixed ? p + "_word" : "double";
    coefficientType = request.fixed ? p + "_wide" : "double";

    c += "typedef struct {\n";
    for (const Simulator::DelayCopy& delay : simulator.Delays()) {
      c += "  " + value + " " + names.State(delay.state) + ";  /* node " +
           std::to_string(graph.fileNodes[delay.source]) + " one sample earlier */\n";
    }
    // Coefficients of symbols without a value are fields, because _init computes them per state;
    // the others become file constants below.
    for (const auto& k : names.coefficients) {
      if (!k.branch.valued) c += "  " + coefficientType + " " + k.name + ";\n";
    }
    // Standard C allows no struct without members. The same condition guards the reset in _init
    // and the (void)s in _step; the three have to agree.
    if (simulator.Delays().empty() && !parameters) c += "  char none;  /* no state */\n";
    c += "} " + p + "_state;\n\n";

    for (const auto& k : names.coefficients) {
      if (!k.branch.valued) continue;
      c += "static const " + coefficientType + " " + p + "_" + k.name + " = " +
           (request.fixed ? Int64Literal(k.term.word) : DoubleLiteral(k.term.gain)) + ";  /* " +
           (k.branch.symbol.empty() ? "record " + std::to_string(k.branch.record)
                                    : (k.branch.reciprocal ? "1/" : "") + k.branch.symbol) +
           (request.fixed ? " = " + ShortestNumber(k.term.gain) : "") + " */\n";
    }
    // This is 1.0 at the scale of the coefficients, 32768 at 15 bits. Unit terms and the input are
    // multiplied by it, so that they line up with the products in a sum that is rounded only at
    // the end.
    if (request.fixed && f.quantiseAt == QuantiseAt::kSums) {
      c += "static const " + p + "_wide " + p +
           "_one = " + Int64Literal(std::int64_t{1} << f.coefficientBits) + ";\n";
    }
    c += "\n" + Init() + Step() + Run();
    return c;
  }

 private:
  bool HasParameters() const { return !names.parameters.empty(); }

  std::string Init() const {
    std::string c = "void " + p + "_init(" + p + "_state *s";
    for (const std::string& parameter : names.parameters) c += ", double " + parameter;
    c += ") {\n";
    for (const Simulator::DelayCopy& delay : simulator.Delays()) {
      c += "  s->" + names.State(delay.state) + " = 0;\n";
    }
    for (const auto& k : names.coefficients) {
      if (k.branch.valued) continue;
      const std::string gain = CodeNames::GainOf(k);
      // Scales the gain by a power of two and rounds halves away from 0: at 15 bits, 0.3 becomes
      // 9830.4 and then 9830.
      c += "  s->" + k.name + " = " +
           (request.fixed
                ? "(" + p + "_wide)round(" + gain + " * " +
                      DoubleLiteral(std::ldexp(1.0, simulator.Format().coefficientBits)) + ")"
                : gain) +
           ";\n";
    }
    if (simulator.Delays().empty() && !HasParameters()) c += "  s->none = 0;\n";
    return c + "}\n\n";
  }

  std::string Source(int slot) const {
    return names.IsState(slot) ? "s->" + names.State(slot) : names.Node(slot);
  }

  std::string CoefficientName(const Simulator::Term& term) const {
    const std::string name = names.NameOf(term);
    return graph.branches[term.branch].valued ? p + "_" + name : "s->" + name;
  }

  // One summand as C text. When sums are quantised, it stays an unrounded product at coefficient
  // scale. When products are quantised, it is a finished word, and a unit branch passes its source
  // on without rounding. In double it is the plain product.
  std::string Product(const Simulator::Term& term) const {
    if (request.fixed) {
      if (simulator.Format().quantiseAt == QuantiseAt::kSums) {
        return names.IsUnitBranch(term)
                   ? "(" + p + "_wide)" + Source(term.source) + " * " + p + "_one"
                   : CoefficientName(term) + " * " + Source(term.source);
      }
      return names.IsUnitBranch(term)
                 ? Source(term.source)
                 : p + "_mul(" + CoefficientName(term) + ", " + Source(term.source) + ")";
    }
    return names.IsUnitBranch(term) ? Source(term.source)
                                    : CoefficientName(term) + " * " + Source(term.source);
  }

  std::string Sum(const Simulator::NodeSum& sum) const {
    const std::vector<Simulator::Term>& terms = simulator.Terms();
    const bool input = sum.node == simulator.Input();
    // A node that nothing drives is constant 0. The input node holds x even without terms; past
    // this test any other node has a term, so terms[sum.first] exists.
    if (!input && sum.first == sum.last) return "0";
    const bool sums = simulator.Format().quantiseAt == QuantiseAt::kSums;
    if (request.fixed && !sums) {
      std::string e = input ? "x" : Product(terms[sum.first]);
      // Folds from the left and fits after each addition, so the order of terms matters: at 16
      // bits with saturation, 30000 + 10000 - 10000 gives 32767 and then 22767, not 30000. For the
      // input, x is the first operand, so the loop starts at the first term instead of the second.
      for (int t = sum.first + (input ? 0 : 1); t < sum.last; ++t) {
        e = p + "_add(" + e + ", " + Product(terms[t]) + ")";
      }
      return e;
    }
    std::string e = input ? (request.fixed ? "(" + p + "_wide)x * " + p + "_one" : "x") : "";
    for (int t = sum.first; t < sum.last; ++t) e += (e.empty() ? "" : " + ") + Product(terms[t]);
    return request.fixed ? p + "_fit(" + p + "_round(" + e + "))" : e;
  }

  std::string Step() const {
    std::string c = value + " " + p + "_step(" + p + "_state *s, " + value + " x) {\n";
    if (simulator.Delays().empty() && !HasParameters()) c += "  (void)s;\n";
    // Each node becomes a const local, so Sums() has to list a node before the nodes that read it
    // in the same sample; C would otherwise not know the name.
    for (const Simulator::NodeSum& sum : simulator.Sums()) {
      if (!names.IsRead(sum.node)) {
        c += "  /* node " + std::to_string(graph.fileNodes[sum.node]) + " is read by nothing */\n";
        continue;
      }
      c += "  const " + value + " " + names.Node(sum.node) + " = " + Sum(sum) + ";\n";
    }
    // Runs after the sums, which still need the old states. The copies read node locals, so their
    // own order is free.
    for (const Simulator::DelayCopy& delay : simulator.Delays()) {
      c += "  s->" + names.State(delay.state) + " = " + names.Node(delay.source) + ";\n";
    }
    c += "  return " + names.Node(simulator.OutputNode()) + ";\n}\n\n";
    return c;
  }

  // In the emitted loop in[i] is read before out[i] is written, so in and out may be the same
  // array; n = 0 leaves the state alone.
  std::string Run() const {
    return "void " + p + "_run(" + p + "_state *s, const " + value + " *in, " + value +
           " *out, size_t n) {\n  size_t i;\n  for (i = 0; i < n; ++i) out[i] = " + p +
           "_step(s, in[i]);\n}\n";
  }

  const SignalGraph& graph;
  const Simulator& simulator;
  const EmitRequest& request;
  CodeNames names;
  std::string p;
  std::string value;
  std::string coefficientType;
};

// The same in Python: words are Python integers, so the arithmetic is exact before it is
// rounded and fitted as in C.
class PythonEmitter {
 public:
  PythonEmitter(const SignalGraph& graph, const Simulator& simulator, const EmitRequest& request)
      : graph(graph), simulator(simulator), request(request), names(graph, simulator) {}

  std::string Code() const {
    const FixedFormat& f = simulator.Format();
    std::string c =
        "# " + request.name + ": the structure of " + request.source + " sample by sample, ";
    c += request.fixed
             ? std::string("in fixed point: words of ") + std::to_string(f.wordBits) +
                   " bits with " + std::to_string(f.fractionBits) +
                   " fraction bits,\n# coefficients with " + std::to_string(f.coefficientBits) +
                   " fraction bits, " + RoundingName(f.rounding) + ", " +
                   (f.overflow == Overflow::kSaturate ? "saturate" : "wrap") + ", " +
                   (f.quantiseAt == QuantiseAt::kProducts ? "products" : "sums") +
                   " quantised. Input and output are words (integers)."
             : std::string("in double.");
    c += "\n# Written by korvel.\nimport math\n\nimport numpy as np\n\n";
    for (const auto& k : names.coefficients) {
      if (!k.branch.valued) continue;
      c += k.name + " = " +
           (request.fixed ? std::to_string(k.term.word) + "  # " + ShortestNumber(k.term.gain)
                          : DoubleLiteral(k.term.gain)) +
           "\n";
    }
    if (request.fixed) c += Helpers(f);
    c += Function();
    return c;
  }

 private:
  static std::string Helpers(const FixedFormat& f) {
    const std::string shift = std::to_string(f.coefficientBits);
    const std::string bits = std::to_string(f.wordBits);
    std::string c = "\n\ndef _round(v):\n";
    if (f.coefficientBits == 0) {
      c += "    return v\n";
    } else {
      c += "    m = -v if v < 0 else v\n    w = m >> " + shift + "\n";
      if (f.rounding != Rounding::kTruncate) {
        c += "    rest = m - (w << " + shift + ")\n    half = 1 << " +
             std::to_string(f.coefficientBits - 1) + "\n";
        c += f.rounding == Rounding::kNearest ? "    if rest >= half:\n        w += 1\n"
                                              : "    if rest > half or (rest == half and w & 1):\n"
                                                "        w += 1\n";
      }
      c += "    return -w if v < 0 else w\n";
    }
    c += "\n\ndef _fit(v):\n";
    if (f.overflow == Overflow::kSaturate) {
      c += "    largest = (1 << " + std::to_string(f.wordBits - 1) + ") - 1\n";
      c += "    return largest if v > largest else -largest - 1 if v < -largest - 1 else v\n";
    } else {
      // On Python's unbounded integers & gives a value from 0 up, also for a negative v. At 16
      // bits, -40000 becomes 25536 and stays; 40000 has its top bit set and becomes -25536.
      c += "    v &= (1 << " + bits + ") - 1\n";
      c += "    return v - (1 << " + bits + ") if v >> " + std::to_string(f.wordBits - 1) +
           " else v\n";
    }
    // Matches round() of C; Python's own round() takes halves to the even neighbour, so a scaled
    // gain of 2.5 would give 2 where this gives 3.
    c += "\n\ndef _coefficient(gain):\n";
    c += "    # gain * 2^" + shift + " rounded to nearest, halves away from 0\n";
    c += "    a = abs(gain) * " + DoubleLiteral(std::ldexp(1.0, f.coefficientBits)) + "\n";
    c += "    w = math.floor(a)\n    if a - w >= 0.5:\n        w += 1\n";
    c += "    return int(-w if gain < 0 else w)\n";
    return c;
  }

  std::string Source(int slot) const {
    return names.IsState(slot) ? names.State(slot) : names.Node(slot);
  }

  std::string Product(const Simulator::Term& term) const {
    const std::string source = Source(term.source);
    if (names.IsUnitBranch(term)) {
      const bool sums = simulator.Format().quantiseAt == QuantiseAt::kSums;
      // The brackets are needed because + binds tighter than << in Python; the shift brings the
      // word to the scale of the products.
      return request.fixed && sums
                 ? "(" + source + " << " + std::to_string(simulator.Format().coefficientBits) + ")"
                 : source;
    }
    const std::string product = names.NameOf(term) + " * " + source;
    const bool rounded = request.fixed && simulator.Format().quantiseAt == QuantiseAt::kProducts;
    return rounded ? "_fit(_round(" + product + "))" : product;
  }

  std::string Sum(const Simulator::NodeSum& sum) const {
    const std::vector<Simulator::Term>& terms = simulator.Terms();
    const bool input = sum.node == simulator.Input();
    if (!input && sum.first == sum.last) return request.fixed ? "0" : "0.0";
    const bool sums = simulator.Format().quantiseAt == QuantiseAt::kSums;
    if (request.fixed && !sums) {
      std::string e = input ? "xi" : Product(terms[sum.first]);
      for (int t = sum.first + (input ? 0 : 1); t < sum.last; ++t) {
        e = "_fit(" + e + " + " + Product(terms[t]) + ")";
      }
      return e;
    }
    std::string e =
        input
            ? (request.fixed ? "(xi << " + std::to_string(simulator.Format().coefficientBits) + ")"
                             : "xi")
            : "";
    for (int t = sum.first; t < sum.last; ++t) e += (e.empty() ? "" : " + ") + Product(terms[t]);
    return request.fixed ? "_fit(_round(" + e + "))" : e;
  }

  std::string Function() const {
    std::string states;
    for (const Simulator::DelayCopy& delay : simulator.Delays()) {
      states += (states.empty() ? "" : ", ") + names.State(delay.state);
    }
    std::string parameters;
    for (const std::string& parameter : names.parameters) parameters += ", " + parameter;
    std::string c = "\n\ndef " + request.name + "(x" + parameters + ", state=None):\n";
    c += "    \"\"\"The output for the input x and the state to go on from.\"\"\"\n";
    // One assignment, so that a coefficient named as its symbol is made from the parameter.
    std::string locals;
    std::string gains;
    for (const auto& k : names.coefficients) {
      if (k.branch.valued) continue;
      const std::string gain = CodeNames::GainOf(k);
      locals += (locals.empty() ? "" : ", ") + k.name;
      gains += (gains.empty() ? "" : ", ") + (request.fixed ? "_coefficient(" + gain + ")" : gain);
    }
    // For R and !R in fixed point this writes R, inv_R = _coefficient(R), _coefficient((1.0 / R));
    // the right side is evaluated whole before R becomes a word.
    if (!locals.empty()) c += "    " + locals + " = " + gains + "\n";
    const std::string zero = request.fixed ? "0" : "0.0";
    const std::size_t count = simulator.Delays().size();
    // For a single state the commas matter: d3, = (0,) unpacks a tuple of one, while without them
    // d3 would start as a number but take a passed state as a whole tuple.
    if (count > 0) {
      std::string zeros;
      for (std::size_t k = 0; k < count; ++k) zeros += (k ? ", " : "") + zero;
      c += "    " + states + (count == 1 ? "," : "") + " = (" + zeros + (count == 1 ? "," : "") +
           ") if state is None else state\n";
    }
    // tolist() gives Python numbers. NumPy integers would keep 64 bits and could overflow in
    // products, where Python's grow as needed.
    c += request.fixed ? "    samples = [int(v) for v in np.asarray(x).tolist()]\n"
                       : "    samples = np.asarray(x, dtype=np.float64).tolist()\n";
    c += std::string("    y = np.empty(len(samples), dtype=np.") +
         (request.fixed ? "int64" : "float64") + ")\n";
    c += "    for i, xi in enumerate(samples):\n";
    for (const Simulator::NodeSum& sum : simulator.Sums()) {
      if (!names.IsRead(sum.node)) continue;
      c += "        " + names.Node(sum.node) + " = " + Sum(sum) + "\n";
    }
    for (const Simulator::DelayCopy& delay : simulator.Delays()) {
      c += "        " + names.State(delay.state) + " = " + names.Node(delay.source) + "\n";
    }
    c += "        y[i] = " + names.Node(simulator.OutputNode()) + "\n";
    // The states go back in the order they are unpacked above, so passing the tuple to the next
    // call continues the signal. Without delays it is the empty tuple.
    c += "    return y, (" + states + (count == 1 ? "," : "") + ")\n";
    return c;
  }

  const SignalGraph& graph;
  const Simulator& simulator;
  const EmitRequest& request;
  CodeNames names;
};

}  // namespace

// request.name goes into the text unchanged as the prefix of the emitted file-scope names, so it
// has to be a C identifier.
std::string EmitC(const SignalGraph& graph, const Simulator& simulator,
                  const EmitRequest& request) {
  return CEmitter(graph, simulator, request).Code();
}

std::string EmitPython(const SignalGraph& graph, const Simulator& simulator,
                       const EmitRequest& request) {
  return PythonEmitter(graph, simulator, request).Code();
}

}  // namespace korvel
