/*
 * Turns a finished node report into readable text, one-line JSON, a Python script or LaTeX
 * equations. The report is read and not changed, so its problems, missing symbols and absent
 * numbers are shown or skipped here. Text, JSON and Python all take the decibel figures from
 * FindNoiseLevel and so agree on when those exist. Which sections appear follows options.nodes and
 * options.noise, not which vectors are filled, since the analysis also fills the nodes when it
 * needs them just for the scaling.
 */
#include "analyser/nodes/node_formats.h"

#include <cmath>
#include <cstdio>

#include "analyser/output/json_writer.h"
#include "analyser/output/latex_writer.h"
#include "analyser/output/python_writer.h"
#include "analyser/output/shortest_number.h"

namespace korvel {
namespace {

// Indexed by the same k as NodeReport::scale and by options.scale cast to int, so the order l1,
// l2, Linf must stay the same in all three.
constexpr const char* kNormNames[] = {"l1", "l2", "Linf"};
constexpr const char* kNormKeys[] = {"l1", "l2", "linf"};

// Six digits for the text; the machine-read formats keep every digit.
std::string Short(double x) {
  // An unstable node has infinite norms and a noise power of 0 gives minus infinite decibels, so
  // both signs occur.
  if (std::isinf(x)) return x > 0 ? "infinite" : "-infinite";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x);
  return text;
}

std::string List(const std::vector<double>& values, const char* open, const char* close) {
  std::string out;
  for (const double x : values) out += (out.empty() ? "" : ", ") + ShortestNumber(x);
  return open + out + close;
}

std::string Joined(const std::vector<std::string>& names, const char* separator) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : separator) + name;
  return out;
}

// The analysis text with its label "H(z)" as the function's own.
std::string Relabelled(std::string text, const std::string& label) {
  const std::size_t at = text.find("H(z) = ");
  // Four characters are replaced, the length of "H(z)", so the " = " of the match stays; text
  // without a match comes back unchanged.
  if (at != std::string::npos) text.replace(at, 4, label);
  return text;
}

std::string NodeRole(const NodeReport& report, int node) {
  if (node == report.input && node == report.output) return " (input and output)";
  if (node == report.input) return " (input)";
  if (node == report.output) return " (output)";
  return "";
}

// b, a and the norms below a function's text, or why there are none.
std::string NumbersText(const NodeGain& gain) {
  if (!gain.numeric) return {};
  // numeric is stored before its problem is checked, so it can be present without norms. A
  // function with symbols left has neither and has returned above.
  if (!gain.norms) return "  No numeric results: " + gain.problem + ".\n";
  std::string out = "  b = " + List(gain.numeric->b, "[", "]") + "\n" +
                    "  a = " + List(gain.numeric->a, "[", "]") + "\n";
  if (!gain.norms->bounded) {
    return out + "  Not stable (a pole on or outside the unit circle): l1, l2 and Linf infinite\n";
  }
  return out + "  l1 = " + Short(gain.norms->l1) + ", l2 = " + Short(gain.norms->l2) +
         ", Linf = " + Short(gain.norms->linf) + " at " + Short(gain.norms->peakFrequency) +
         " rad/sample\n";
}

std::string MissingText(const NodeReport& report) {
  return "No numeric results: no value for " + Joined(report.unvalued, " ") + ".\n";
}

std::string NodesText(const NodeReport& report) {
  std::string out;
  for (const NodeGain& gain : report.nodes) {
    const std::string name = "Node " + std::to_string(gain.node) + NodeRole(report, gain.node);
    // An empty text means there is no function. A problem met while computing the numbers leaves
    // the text in place, so testing problem here would drop a function that can be printed.
    if (gain.text.empty()) {
      out += name + ": " + gain.problem + "\n";
      continue;
    }
    const bool output = gain.node == report.output;
    out += name + ", X" + std::to_string(gain.node) + " / Xin:\n" +
           (output ? gain.text : Relabelled(gain.text, "F(z)")) + NumbersText(gain) + "\n";
  }
  if (!report.unvalued.empty()) return out + MissingText(report);
  // FindScaleFactors sets the three entries together or not at all, so the first one answers for
  // all.
  if (!report.scale[0]) return out;
  out += "Input scale factors so that no node exceeds 1:\n";
  for (int k = 0; k < 3; ++k) {
    out += "  " + std::string(kNormNames[k]) + ": " + Short(report.scale[k]->factor) +
           " (node " + std::to_string(report.scale[k]->node) + ")\n";
  }
  return out;
}

std::string NoiseText(const NodeReport& report, const NodeOptions& options) {
  const bool sums = options.noiseAt == NoiseAt::kSums;
  std::string out = std::string("Round-off noise, ") + (sums ? "sums" : "products") +
                    " quantised: " + std::to_string(report.sources.size()) +
                    " sources of variance q^2/12\n";
  if (!report.noiseProblem.empty()) return out + "No noise sources: " + report.noiseProblem + "\n";
  // For each entry of noiseGains, the number of the source that printed it; 0 means not yet, as
  // sources count from 1. With products A1 and A2 both into node 2, source 1 prints G(z) and
  // source 2 refers back to it.
  std::vector<int> firstSource(report.noiseGains.size(), 0);
  for (std::size_t s = 0; s < report.sources.size(); ++s) {
    const NoiseSource& source = report.sources[s];
    const NodeGain& gain = report.noiseGains[source.gain];
    out += "Source " + std::to_string(s + 1) + ": node " + std::to_string(source.node) +
           (source.multipliers.size() > 1 ? ", multipliers " : ", multiplier ") +
           Joined(source.multipliers, ", ");
    if (firstSource[source.gain] != 0) {
      out += " (G(z) as for source " + std::to_string(firstSource[source.gain]) + ")\n";
      continue;
    }
    // Set before the test for a missing function, so a second source at such a node points back to
    // the first, where the reason stands.
    firstSource[source.gain] = static_cast<int>(s + 1);
    if (gain.text.empty()) {
      out += ": " + gain.problem + "\n";
      continue;
    }
    out += ", G(z) = Y / (a signal added at node " + std::to_string(source.node) + "):\n" +
           Relabelled(gain.text, "G(z)") + NumbersText(gain);
    // This source's share of the output noise power in units of q^2/12; FindNoisePower adds up the
    // same products.
    if (gain.norms) out += "  ||G||_2^2 = " + Short(gain.norms->l2 * gain.norms->l2) + "\n";
    out += "\n";
  }
  // The power is missing when a noise gain has no norms. Either a symbol has no value, and it is
  // named here, or the problem was already printed with its source.
  if (!report.noisePower) return out + (report.unvalued.empty() ? "" : MissingText(report));
  out += "Output noise power: " + Short(*report.noisePower) + " q^2/12\n";
  if (const std::optional<NoiseLevel> level = FindNoiseLevel(report, options)) {
    const int k = static_cast<int>(options.scale);
    out += "With " + std::to_string(options.bits) + " fraction bits: " + Short(level->decibels) +
           " dB relative to full scale; a full-scale sine at the peak of |H|, the input scaled by " +
           Short(level->scale.factor) + " (" + kNormNames[k] + ", node " +
           std::to_string(level->scale.node) + "), has an SNR of " + Short(level->snr) + " dB\n";
  } else if (options.bits > 0 && !report.unvalued.empty()) {
    // The power can be known while the level is not: if B0 has no value and enters the node gains
    // but no noise gain, the noise is numeric and the scaling is not. The symbols are named then,
    // provided a bit count asked for the level.
    out += MissingText(report);
  }
  return out;
}

// Missing norms leave the members out instead of writing nulls. The leading comma relies on the
// caller having written a member before, as JsonGain does with the node.
std::string JsonNorms(const NodeGain& gain) {
  if (!gain.norms) return {};
  return ",\"bounded\":" + std::string(gain.norms->bounded ? "true" : "false") +
         ",\"l1\":" + JsonNumber(gain.norms->l1) + ",\"l2\":" + JsonNumber(gain.norms->l2) +
         ",\"linf\":" + JsonNumber(gain.norms->linf) +
         ",\"peak_frequency\":" + JsonNumber(gain.norms->peakFrequency);
}

// One function as a JSON member list: its node, its problem, the batch form's object, norms.
std::string JsonGain(const std::string& file, const NodeGain& gain) {
  std::string out = "\"node\":" + std::to_string(gain.node);
  if (!gain.problem.empty()) out += ",\"problem\":" + JsonString(gain.problem);
  if (!gain.text.empty()) {
    out += ",\"function\":" +
           JsonObject(file, gain.function, gain.numeric ? &*gain.numeric : nullptr);
  }
  return out + JsonNorms(gain);
}

// Python has no literal for infinity or not-a-number, so these are written as calls that the
// script evaluates.
std::string PythonNumber(double x) {
  if (std::isnan(x)) return "float('nan')";
  if (std::isinf(x)) return x > 0 ? "float('inf')" : "-float('inf')";
  return ShortestNumber(x);
}

std::string PythonNorms(const NodeGain& gain) {
  if (!gain.norms) return "None";
  return "{'l1': " + PythonNumber(gain.norms->l1) + ", 'l2': " + PythonNumber(gain.norms->l2) +
         ", 'linf': " + PythonNumber(gain.norms->linf) +
         ", 'peak_frequency': " + PythonNumber(gain.norms->peakFrequency) + "}";
}

std::string PythonCoefficients(const NodeGain& gain) {
  // Tests norms, not numeric: numeric also exists when computing it failed, and then b and a must
  // not pass as results.
  if (!gain.norms) return "None";
  return "(" + List(gain.numeric->b, "[", "]") + ", " + List(gain.numeric->a, "[", "]") + ")";
}

std::string PythonExpressionOf(const NodeGain& gain, const std::vector<std::string>& names) {
  return gain.text.empty() ? "None" : PythonExpression(gain.function, names);
}

std::string LatexOf(const NodeGain& gain, const std::string& label) {
  if (gain.text.empty()) return "% " + label + ": " + gain.problem + "\n";
  std::string equation = LatexEquation(gain.function);
  equation.replace(0, 4, label);  // the equation begins with "H(z)"
  return equation + "\n";
}

}  // namespace

// Takes q as 2^-bits, because the noise power is held in units of q^2/12. With 10 bits and a power
// of 12 the noise is 2^-20, or -60.2 dB. If the scaled peak gain is 1, the sine at the output has
// power 1/2 and the SNR is 10 log10(2^19), or 57.2 dB.
std::optional<NoiseLevel> FindNoiseLevel(const NodeReport& report, const NodeOptions& options) {
  const std::optional<ScaleFactor>& scale = report.scale[static_cast<int>(options.scale)];
  if (options.bits <= 0 || !report.noisePower || !scale) return std::nullopt;
  // The output node's Linf is the peak of |H|, so the level needs that node's entry in
  // report.nodes. AnalyseNodes fills it when noise and bits are asked for, even if the node
  // section is not.
  const auto output = std::find_if(report.nodes.begin(), report.nodes.end(),
                                   [&](const NodeGain& g) { return g.node == report.output; });
  if (output == report.nodes.end() || !output->norms) return std::nullopt;
  const double step = std::ldexp(1.0, -options.bits);
  const double noise = *report.noisePower * step * step / 12.0;
  const double amplitude = scale->factor * output->norms->linf;
  return NoiseLevel{10.0 * std::log10(noise),
                    10.0 * std::log10(amplitude * amplitude / 2.0 / noise), *scale};
}

std::string NodeText(const NodeReport& report, const NodeOptions& options) {
  std::string out = options.nodes ? NodesText(report) : "";
  if (options.noise) out += (out.empty() ? "" : "\n") + NoiseText(report, options);
  return out;
}

std::string NodeJson(const std::string& file, const NodeReport& report,
                     const NodeOptions& options) {
  std::string out = "{\"file\":" + JsonString(file) + ",\"input\":" +
                    std::to_string(report.input) + ",\"output\":" + std::to_string(report.output);
  if (options.nodes) {
    out += ",\"nodes\":[";
    for (std::size_t k = 0; k < report.nodes.size(); ++k) {
      out += (k ? ",{" : "{") + JsonGain(file, report.nodes[k]) + "}";
    }
    out += "]";
    if (report.scale[0]) {
      out += ",\"scale\":{";
      for (int k = 0; k < 3; ++k) {
        out += std::string(k ? "," : "") + "\"" + kNormKeys[k] + "\":{\"factor\":" +
               JsonNumber(report.scale[k]->factor) +
               ",\"node\":" + std::to_string(report.scale[k]->node) + "}";
      }
      out += "}";
    }
  }
  if (options.noise) {
    out += ",\"noise\":{\"at\":\"" +
           std::string(options.noiseAt == NoiseAt::kSums ? "sums" : "products") + "\"";
    // With a problem the sources array is still written, empty, so a reader finds the key either
    // way.
    if (!report.noiseProblem.empty()) out += ",\"problem\":" + JsonString(report.noiseProblem);
    out += ",\"sources\":[";
    for (std::size_t s = 0; s < report.sources.size(); ++s) {
      const NoiseSource& source = report.sources[s];
      const NodeGain& gain = report.noiseGains[source.gain];
      // A gain shared by several sources is repeated in full for each, so every entry stands on
      // its own, unlike in the text form.
      out += std::string(s ? "," : "") + "{" + JsonGain(file, gain) + ",\"multipliers\":[";
      for (std::size_t m = 0; m < source.multipliers.size(); ++m) {
        out += (m ? "," : "") + JsonString(source.multipliers[m]);
      }
      out += "]";
      if (gain.norms) out += ",\"l2_squared\":" + JsonNumber(gain.norms->l2 * gain.norms->l2);
      out += "}";
    }
    out += "]";
    if (report.noisePower) out += ",\"power\":" + JsonNumber(*report.noisePower);
    if (const std::optional<NoiseLevel> level = FindNoiseLevel(report, options)) {
      out += ",\"bits\":" + std::to_string(options.bits) + ",\"scale\":\"" +
             kNormKeys[static_cast<int>(options.scale)] +
             "\",\"scale_factor\":" + JsonNumber(level->scale.factor) +
             ",\"dbfs\":" + JsonNumber(level->decibels) + ",\"snr_db\":" + JsonNumber(level->snr);
    }
    out += "}";
  }
  out += ",\"symbols\":[";
  for (std::size_t k = 0; k < report.unvalued.size(); ++k) {
    out += (k ? "," : "") + JsonString(report.unvalued[k]);
  }
  return out + "]}";
}

std::string NodePython(const NodeReport& report, const NodeOptions& options) {
  const std::vector<std::string>& names = report.unvalued;
  std::string out = PythonDeclarations(names);
  if (options.nodes) {
    out += "# node_gain[k] = X_k / X_in; coefficients[k] = (b, a), ascending powers of z^-1\n";
    std::string functions;
    std::string coefficients;
    std::string norms;
    for (const NodeGain& gain : report.nodes) {
      // One key with its separator serves all three dictionaries. Only functions is tested for
      // being empty, so the three must grow in the same pass of the loop; None stands for a
      // missing value and keeps their keys equal.
      const std::string key = (functions.empty() ? "" : ",\n    ") + std::to_string(gain.node) + ": ";
      functions += key + PythonExpressionOf(gain, names);
      coefficients += key + PythonCoefficients(gain);
      norms += key + PythonNorms(gain);
    }
    out += "node_gain = {\n    " + functions + "}\ncoefficients = {\n    " + coefficients +
           "}\nnorms = {\n    " + norms + "}\n";
    if (report.scale[0]) {
      out += "scale = {";
      for (int k = 0; k < 3; ++k) {
        out += std::string(k ? ", " : "") + "'" + kNormKeys[k] + "': (" +
               PythonNumber(report.scale[k]->factor) + ", " +
               std::to_string(report.scale[k]->node) + ")";
      }
      out += "}  # norm: (input scale factor, the node that sets it)\n";
    }
  }
  if (options.noise) {
    out += "# each source: node, multipliers, G(z) from that node to the output, ||G||_2^2\n";
    out += "noise_sources = [";
    for (std::size_t s = 0; s < report.sources.size(); ++s) {
      const NoiseSource& source = report.sources[s];
      const NodeGain& gain = report.noiseGains[source.gain];
      std::string multipliers;
      for (const std::string& m : source.multipliers) {
        multipliers += (multipliers.empty() ? "" : ", ") + JsonString(m);
      }
      out += std::string(s ? ",\n    " : "\n    ") + "(" + std::to_string(source.node) + ", [" +
             multipliers + "], " + PythonExpressionOf(gain, names) + ", " +
             (gain.norms ? PythonNumber(gain.norms->l2 * gain.norms->l2) : "None") + ")";
    }
    out += "]\n";
    // Left out when unknown, unlike the norms, which become None. A script that goes on from this
    // output must expect noise_power, noise_dbfs and snr_db to be undefined.
    if (report.noisePower) out += "noise_power = " + PythonNumber(*report.noisePower) + "  # q^2/12\n";
    if (const std::optional<NoiseLevel> level = FindNoiseLevel(report, options)) {
      out += "noise_dbfs = " + PythonNumber(level->decibels) + "\nsnr_db = " +
             PythonNumber(level->snr) + "\n";
    }
  }
  return out;
}

std::string NodeLatex(const NodeReport& report, const NodeOptions& options) {
  std::string out;
  if (options.nodes) {
    for (const NodeGain& gain : report.nodes) {
      out += LatexOf(gain, "F_{" + std::to_string(gain.node) + "}(z)");
    }
  }
  if (options.noise) {
    // Goes through the distinct gains instead of the sources, so five products into two nodes give
    // two equations.
    for (const NodeGain& gain : report.noiseGains) {
      out += LatexOf(gain, "G_{" + std::to_string(gain.node) + "}(z)");
    }
  }
  return out;
}

}  // namespace korvel
