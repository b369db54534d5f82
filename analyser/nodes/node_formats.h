#pragma once
// A node report in each format of the batch form: text, JSON (one line), a Python script and
// LaTeX (the functions only).
#include <string>

#include "analyser/nodes/node_gains.h"
#include "analyser/nodes/node_options.h"

namespace korvel {

// What the noise comes to in a word of options.bits fraction bits, and the signal of a
// full-scale sine after the input scaling that options.scale asks for.
struct NoiseLevel {
  double decibels = 0.0;  // the noise power relative to full scale (1)
  double snr = 0.0;       // dB: a sine of amplitude 1 at the input, scaled, at the peak of |H|
  ScaleFactor scale;
};

// Once the noise power and the scaling are known, and --bits was given.
std::optional<NoiseLevel> FindNoiseLevel(const NodeReport& report, const NodeOptions& options);

std::string NodeText(const NodeReport& report, const NodeOptions& options);
std::string NodeJson(const std::string& file, const NodeReport& report,
                     const NodeOptions& options);
std::string NodePython(const NodeReport& report, const NodeOptions& options);
std::string NodeLatex(const NodeReport& report, const NodeOptions& options);

}  // namespace korvel
