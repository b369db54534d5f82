/*
 * Turns the text of an input choice into a description of a signal, and that description into
 * samples. ReadInputSpec only parses and opens no file; MakeInput does the file access and the
 * generation. A file is offered to libsndfile first and read as one number per line when that
 * declines, so number files work without the library. Faults come back as text, from ReadInputSpec
 * as its result and from MakeInput in problem, which callers must look at before they use the
 * samples.
 */
#include "analyser/simulate/signal_input.h"

#include <dlfcn.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>

#include "common/file_names.h"

namespace korvel {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// libsndfile, and the codec libraries it brings with it, are loaded when the first input file
// is read, not on every run of korvel.
struct SoundLibrary {
  decltype(&sf_open) open = nullptr;
  decltype(&sf_readf_double) readFrames = nullptr;
  decltype(&sf_close) close = nullptr;
};

// Null when libsndfile cannot be loaded.
const SoundLibrary* LoadSoundLibrary() {
  // The static is initialised once, so a failed load is remembered and not tried again. The handle
  // is never closed, which keeps the function pointers usable until the program ends.
  static const SoundLibrary library = [] {
    SoundLibrary found;
    void* handle = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return found;
    found.open = reinterpret_cast<decltype(&sf_open)>(dlsym(handle, "sf_open"));
    found.readFrames = reinterpret_cast<decltype(&sf_readf_double)>(dlsym(handle, "sf_readf_double"));
    found.close = reinterpret_cast<decltype(&sf_close)>(dlsym(handle, "sf_close"));
    return found;
  }();
  // A library that lacks one of the three functions counts as not loaded, so callers need no check
  // of single pointers.
  return library.open && library.readFrames && library.close ? &library : nullptr;
}

// A sound file through libsndfile; false when the file is in no format it knows (or without
// libsndfile, which leaves the number files).
bool ReadSoundFile(const std::string& file, InputSignal& signal) {
  const SoundLibrary* library = LoadSoundLibrary();
  if (library == nullptr) return false;
  // libsndfile expects a zeroed format field when it opens a file for reading, hence the braces.
  SF_INFO info{};
  SNDFILE* sound = library->open(file.c_str(), SFM_READ, &info);
  if (sound == nullptr) return false;
  // The buffer holds 4096 frames with their channels interleaved; in stereo the first channel sits
  // at 0, 2, 4 and so on, which is what k * channels picks.
  std::vector<double> frames(static_cast<std::size_t>(info.channels) * 4096);
  for (;;) {
    const sf_count_t got = library->readFrames(sound, frames.data(), 4096);
    if (got <= 0) break;
    for (sf_count_t k = 0; k < got; ++k) signal.samples.push_back(frames[k * info.channels]);
  }
  library->close(sound);
  if (info.channels > 1) {
    signal.note =
        file + " has " + std::to_string(info.channels) + " channels; the first is the input";
  }
  return true;
}

// One number per line; empty lines and lines starting with "#" are skipped.
void ReadNumberFile(const std::string& file, InputSignal& signal) {
  std::ifstream in(file);
  if (!in) {
    signal.problem = "cannot read the input file " + file;
    return;
  }
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    char* end = nullptr;
    const double value = std::strtod(line.c_str() + first, &end);
    while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
    // Refuses text where no number was converted, text left after the number, and infinities, NaN
    // or overflow such as 1e999. For "1 2" strtod stops at the blank, the loop above skips it, and
    // the "2" is left over.
    if (end == line.c_str() + first || *end != '\0' || !std::isfinite(value)) {
      signal.problem =
          file + " line " + std::to_string(number) + ": \"" + line + "\" is not one number";
      return;
    }
    signal.samples.push_back(value);
  }
}

}  // namespace

std::string ReadInputSpec(const std::string& text, InputSpec& spec) {
  // Clears what an earlier call stored; the impulse is the default kind, so it needs nothing more.
  spec = {};
  if (text == "impulse") return {};
  if (text == "step") {
    spec.kind = InputKind::kStep;
    return {};
  }
  char* end = nullptr;
  if (StartsWith(text, "sine:")) {
    spec.kind = InputKind::kSine;
    spec.frequency = std::strtod(text.c_str() + 5, &end);
    if (end == text.c_str() + 5 || *end != '\0' || !std::isfinite(spec.frequency)) {
      return "--input sine:F needs a frequency F";
    }
    return {};
  }
  if (StartsWith(text, "noise:")) {
    spec.kind = InputKind::kNoise;
    // strtoull would accept "-1" and wrap it to a huge seed, so the minus is caught first. A
    // length of 6 is "noise:" with nothing after it.
    if (text.size() == 6 || text[6] == '-') return "--input noise:SEED needs a whole number SEED";
    spec.seed = std::strtoull(text.c_str() + 6, &end, 10);
    if (*end != '\0') return "--input noise:SEED needs a whole number SEED";
    return {};
  }
  if (text.empty()) return "--input needs impulse, step, sine:F, noise:SEED or a file";
  spec.kind = InputKind::kFile;
  spec.file = text;
  return {};
}

InputSignal MakeInput(const InputSpec& spec, long samples, double sampleRate) {
  InputSignal signal;
  if (spec.kind == InputKind::kFile) {
    // An ordinary file only, so that a FIFO is not waited on nor a device read without end;
    // 256 MB is some 30 minutes of 16-bit stereo at 48 kHz.
    constexpr std::uintmax_t kLargestInput = std::uintmax_t{256} << 20;
    const std::string refusal = common::OrdinaryFileRefusal(spec.file, kLargestInput);
    // A missing file is let through to the readers, whose failure gives the plain message without
    // a reason.
    if (!refusal.empty() && std::filesystem::exists(spec.file)) {
      signal.problem = "cannot read the input file " + spec.file + ": " + refusal;
      return signal;
    }
    // ReadSoundFile returns false only before it has added a sample, so the number reader starts
    // from an empty signal.
    if (!ReadSoundFile(spec.file, signal)) ReadNumberFile(spec.file, signal);
    if (!signal.problem.empty()) return signal;
    // Cuts a longer file as well as padding a shorter one.
    if (samples >= 0) signal.samples.resize(static_cast<std::size_t>(samples), 0.0);
    return signal;
  }
  const std::size_t n = static_cast<std::size_t>(samples < 0 ? kDefaultSamples : samples);
  signal.samples.assign(n, 0.0);
  const double cycles = sampleRate > 0.0 ? spec.frequency / sampleRate : spec.frequency;
  std::mt19937_64 random(spec.seed);
  for (std::size_t k = 0; k < n; ++k) {
    double& x = signal.samples[k];
    switch (spec.kind) {
      case InputKind::kImpulse:
        x = k == 0 ? 1.0 : 0.0;
        break;
      case InputKind::kStep:
        x = 1.0;
        break;
      case InputKind::kSine:
        x = std::sin(2 * std::numbers::pi * cycles * static_cast<double>(k));
        break;
      case InputKind::kNoise:
        // The top 53 bits fit a double exactly; times 2^-52 they lie in [0, 2), so the largest
        // result is 1 - 2^-52. Engine and scaling are fully specified, so a seed gives the same
        // noise everywhere.
        x = std::ldexp(static_cast<double>(random() >> 11), -52) - 1.0;
        break;
      case InputKind::kFile:
        break;
    }
  }
  return signal;
}

}  // namespace korvel
