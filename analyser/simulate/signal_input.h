#pragma once
// The input signal of a simulation: a generated one or the samples of a file.
#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

enum class InputKind { kImpulse, kStep, kSine, kNoise, kFile };

struct InputSpec {
  InputKind kind = InputKind::kImpulse;
  double frequency = 0.0;  // kSine: cycles per sample, or hertz with a sampling rate
  std::uint64_t seed = 0;  // kNoise
  std::string file;        // kFile
};

// "impulse", "step", "sine:F", "noise:SEED" or a file name; the fault in one line.
std::string ReadInputSpec(const std::string& text, InputSpec& spec);

struct InputSignal {
  std::vector<double> samples;
  std::string problem;  // the file could not be read
  std::string note;     // e.g. that the first of several channels was taken
};

constexpr long kDefaultSamples = 64;

// samples: the length, or -1 for the default (a file's own length, else kDefaultSamples); a
// file shorter than that is followed by zeros. sampleRate: 0 when frequencies are in cycles
// per sample. Noise is uniform in [-1, 1).
InputSignal MakeInput(const InputSpec& spec, long samples, double sampleRate);

}  // namespace korvel
