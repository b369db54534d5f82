/*
 * Turns the texts of the batch form's options into an OutputOptions and reports a problem as one
 * line of text, empty when there is none. OutputCommandOptions supplies a table whose actions each
 * read one value with the small readers at the top and store it. ParseOutputOptions hands that
 * table to ParseCommandLine and afterwards calls CheckOutputOptions for the rules that involve
 * several options, which cannot be judged earlier because options may come in any order.
 * Assignments from the command line and from a value file go through the same ReadAssignment.
 */
#include "analyser/output/output_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

namespace korvel {
namespace {

// Cuts blanks, tabs and carriage returns from both ends, so that a file with CR LF line ends reads
// like any other. A text of nothing else gives an empty string.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The whole text as a finite number.
bool ReadNumber(const std::string& text, double& value) {
  // strtod converts nothing from an empty text and leaves end on the terminating zero, so without
  // this line the empty text would pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // Text left over after the number, as in "0.5x", is refused, and so are "inf", "nan" and numbers
  // that overflow, such as 1e999. The value has been overwritten by then even if the text is
  // refused.
  return *end == '\0' && std::isfinite(value);
}

// The joining dot of coefficient names can be typed as "*", which no name holds.
std::string PrintedName(std::string name) {
  // Each round removes one star and puts none in, so searching from the start again comes to an
  // end.
  for (std::size_t star = name.find('*'); star != std::string::npos; star = name.find('*')) {
    name.replace(star, 1, "\u2219");
  }
  return name;
}

// "NAME=VALUE" (blanks around "=" allowed); the reason when it is not.
std::string ReadAssignment(std::string_view text,
                           std::vector<std::pair<std::string, double>>& values) {
  // The first "=" divides the text, so "A=B=1" has the name A and the number "B=1", which is then
  // refused.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return "\"" + std::string(text) + "\" is not NAME=VALUE";
  const std::string name = Trimmed(text.substr(0, equals));
  const std::string number = Trimmed(text.substr(equals + 1));
  double value = 0.0;
  if (name.empty()) return "\"" + std::string(text) + "\" has no name";
  if (!ReadNumber(number, value)) return "\"" + number + "\" is not a number for " + name;
  // Appended even if the name is already there: the list keeps the order in which the values were
  // given. Nothing is appended when the text is refused.
  values.emplace_back(PrintedName(name), value);
  return {};
}

// The names are compared letter by letter, so "JSON" is unknown, whereas ReadUnit takes any letter
// case. An unknown name leaves the format as it was.
bool ReadFormat(const std::string& text, OutputFormat& format) {
  const std::pair<const char*, OutputFormat> formats[] = {{"text", OutputFormat::kText},
                                                          {"latex", OutputFormat::kLatex},
                                                          {"json", OutputFormat::kJson},
                                                          {"python", OutputFormat::kPython},
                                                          {"scipy", OutputFormat::kScipy},
                                                          {"csv", OutputFormat::kCsv}};
  for (const auto& [name, value] : formats) {
    if (text == name) {
      format = value;
      return true;
    }
  }
  return false;
}

// "LOW:HIGH" with LOW below HIGH.
bool ReadRange(const std::string& text, ValueRange& range) {
  // The steps run from left to right and stop at the first that fails, so low may already be
  // changed when high is refused. "-80:6" gives -80 and 6; "5:5" is refused because the range
  // would be empty.
  const std::size_t colon = text.find(':');
  return colon != std::string::npos && ReadNumber(text.substr(0, colon), range.low) &&
         ReadNumber(text.substr(colon + 1), range.high) && range.low < range.high;
}

bool ReadUnit(const std::string& text, FrequencyUnit& unit) {
  std::string lower;
  // std::tolower is defined only for values of unsigned char and EOF, and a plain char may be
  // negative, hence the cast.
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::pair<const char*, FrequencyUnit> units[] = {{"rad", FrequencyUnit::kRadians},
                                                         {"hz", FrequencyUnit::kHertz},
                                                         {"khz", FrequencyUnit::kKilohertz}};
  for (const auto& [name, value] : units) {
    if (lower == name) {
      unit = value;
      return true;
    }
  }
  return false;
}

// "WxH" in pixels, each from kMinPlotSide to kMaxPlotSide.
constexpr int kMinPlotSide = 200;
constexpr int kMaxPlotSide = 8000;

bool ReadSize(const std::string& text, int& width, int& height) {
  const std::size_t cross = text.find_first_of("xX");
  double w = 0.0;
  double h = 0.0;
  if (cross == std::string::npos || !ReadNumber(text.substr(0, cross), w) ||
      !ReadNumber(text.substr(cross + 1), h)) {
    return false;
  }
  // The side is tested as a double, before the conversion to int: 600.5 is not whole, and a number
  // such as 1e12 is outside the limits and never reaches a cast that could not hold it.
  const auto fits = [](double side) {
    return side == std::floor(side) && side >= kMinPlotSide && side <= kMaxPlotSide;
  };
  if (!fits(w) || !fits(h)) return false;
  // Written only after both sides fit, so a refused size leaves the earlier one in place.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

constexpr std::size_t kMaxValueFileBytes = 1 << 20;

// The whole of an ordinary file of at most kMaxValueFileBytes into bytes; else the reason. The
// file is opened without waiting, so that a FIFO is refused rather than waited on.
std::string ReadSmallOrdinaryFile(const std::string& file, std::string& bytes) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::strerror(errno);
  // From here on a failure is kept in reason instead of being returned, so that a refused file
  // also gets to the close at the end.
  std::string reason;
  struct stat status {};
  // Asks about the open descriptor, not the name, so the answer holds for the very file that is
  // read below even if the name is given to another one meanwhile.
  if (::fstat(descriptor, &status) != 0) {
    reason = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    reason = "not an ordinary file";
  }
  // The size is counted while reading: a file may grow, and some report none.
  constexpr const char* kTooLarge = "larger than 1 MB";
  if (reason.empty() && static_cast<std::size_t>(status.st_size) > kMaxValueFileBytes) {
    reason = kTooLarge;
  }
  // 64 full chunks of 16384 bytes make exactly the limit of 1048576 and are accepted. One byte
  // more is refused before it is appended, so bytes never grows past the limit.
  char chunk[16384];
  while (reason.empty()) {
    const ssize_t got = ::read(descriptor, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      // A read interrupted by a signal leaves reason empty, and the loop simply tries again.
      if (errno != EINTR) reason = std::strerror(errno);
    } else if (bytes.size() + static_cast<std::size_t>(got) > kMaxValueFileBytes) {
      reason = kTooLarge;
    } else {
      bytes.append(chunk, static_cast<std::size_t>(got));
    }
  }
  ::close(descriptor);
  return reason;
}

}  // namespace

// The assignments before a bad line stay in values when the reason is returned, so the reason has
// to be looked at before the values are used.
std::string ReadValueFile(const std::string& file,
                          std::vector<std::pair<std::string, double>>& values) {
  try {
    std::string bytes;
    const std::string reason = ReadSmallOrdinaryFile(file, bytes);
    if (!reason.empty()) return "cannot read the value file " + file + ": " + reason;
    std::istringstream in(bytes);
    std::string line;
    // The number goes up for blank and comment lines too, so it is the line's number as an editor
    // shows it.
    for (int number = 1; std::getline(in, line); ++number) {
      // Without a "#" find gives npos, and substr then takes the whole line.
      const std::string content = Trimmed(std::string_view(line).substr(0, line.find('#')));
      if (content.empty()) continue;
      const std::string problem = ReadAssignment(content, values);
      if (!problem.empty()) return file + " line " + std::to_string(number) + ": " + problem;
    }
  } catch (const std::bad_alloc&) {
    return "cannot read the value file " + file + ": out of memory";
  }
  return {};
}

std::vector<AddedOption> OutputCommandOptions(OutputOptions& options) {
  // The actions run after this function has returned, so they hold a copy of the pointer and not a
  // reference to a local.
  OutputOptions* o = &options;
  return {
      {"--format", "FORMAT",
       "text (the default), latex, json (a line per file),\n"
       "python (SymPy), scipy (numpy and scipy.signal: b, a,\n"
       "z, p, k and sos); csv with --simulate",
       [o](const std::string& value) -> std::string {
         if (ReadFormat(value, o->format)) return {};
         return "unknown format \"" + value + "\" (text, latex, json, python, scipy or csv)";
       }},
      {"--set", "NAME=VALUE",
       "give a symbol a value, NAME as korvel prints it in any\n"
       "letter case (* for the dot); repeatable; symbols without\n"
       "one stay symbolic",
       [o](const std::string& value) {
         o->numericText = true;
         return ReadAssignment(value, o->values);
       }},
      {"--values", "FILE", "values from lines NAME = VALUE (# starts a comment)",
       [o](const std::string& value) {
         // Set by the option itself, so a value file without any assignment also asks for the
         // numeric results.
         o->numericText = true;
         return ReadValueFile(value, o->values);
       }},
      {"--numeric", "",
       "after the text: b, a, zeros, poles, stability and\n"
       "gains once every symbol has a value (implied by\n"
       "--set, --values)",
       [o](const std::string&) {
         o->numericText = true;
         return std::string();
       }},
      {"--plot", "FILE",
       "with every symbol valued: magnitude, phase, group delay\n"
       "and pole-zero diagram as FILE.png, FILE.svg or FILE.pdf;\n"
       "several netlists give one curve each",
       [o](const std::string& value) -> std::string {
         o->plotFile = value;
         if (PlotDriverFor(value) != nullptr) return {};
         return "the plot file must end in .png, .svg or .pdf";
       }},
      {"--fs", "HZ", "the plot's frequencies in hertz for this sampling rate",
       [o](const std::string& value) -> std::string {
         // A stored rate of 0 means that none was given, so 0 cannot be accepted as a rate.
         if (ReadNumber(value, o->sampleRate) && o->sampleRate > 0.0) return {};
         return "--fs needs a sampling rate in hertz above 0";
       }},
      // The plot's axes and size.
      {"--unit", "UNIT",
       "the plot's frequencies in rad (per sample), Hz or kHz\n"
       "(Hz and kHz need --fs; the default: Hz with --fs, else rad)",
       [o](const std::string& value) -> std::string {
         // Remembered so that CheckOutputOptions can name the option if no --plot turns up. It
         // cannot be refused here, because --plot may still follow.
         o->plotOnly = "--unit";
         // emplace() puts a default into the optional and hands over a reference to it for
         // ReadUnit to fill. After a refusal the optional stays set, and only the returned reason
         // tells that it is of no use.
         if (ReadUnit(value, o->unit.emplace())) return {};
         return "unknown unit \"" + value + "\" (rad, Hz or kHz)";
       }},
      {"--log-frequency", "", "the plot's frequency axis in decades",
       [o](const std::string&) {
         o->plotOnly = "--log-frequency";
         o->logFrequency = true;
         return std::string();
       }},
      {"--frequency-range", "F1:F2", "plot the frequencies from F1 to F2 only, in the unit",
       [o](const std::string& value) -> std::string {
         o->plotOnly = "--frequency-range";
         // Frequencies start at 0, unlike decibels, which may be negative. The upper limit depends
         // on the unit and the sampling rate and is left to CheckOutputOptions.
         if (ReadRange(value, o->frequencyRange.emplace()) && o->frequencyRange->low >= 0.0) {
           return {};
         }
         return "--frequency-range needs F1:F2 with 0 <= F1 < F2";
       }},
      {"--db-range", "LOW:HIGH", "the magnitude axis from LOW to HIGH dB",
       [o](const std::string& value) -> std::string {
         o->plotOnly = "--db-range";
         if (ReadRange(value, o->dbRange.emplace())) return {};
         return "--db-range needs LOW:HIGH in dB with LOW < HIGH";
       }},
      {"--size", "WxH",
       "the plot's size in pixels (points in SVG and PDF),\n"
       "each from 200 to 8000; the default 1200x900",
       [o](const std::string& value) -> std::string {
         o->plotOnly = "--size";
         if (ReadSize(value, o->plotWidth, o->plotHeight)) return {};
         return "--size needs WIDTHxHEIGHT, each a whole number from 200 to 8000";
       }},
  };
}

std::string CheckOutputOptions(const OutputOptions& options,
                               const std::vector<std::string>& /*files*/) {
  // The remaining rules concern the plot only. --fs does not set plotOnly and is therefore
  // accepted without --plot.
  if (options.plotFile.empty()) {
    return options.plotOnly.empty() ? "" : options.plotOnly + " needs --plot";
  }
  const FrequencyUnit unit = PlotUnit(options);
  // Only a unit that was asked for can fail here, since PlotUnit picks hertz by itself only when
  // there is a rate.
  if (unit != FrequencyUnit::kRadians && options.sampleRate <= 0.0) {
    return "--unit " + std::string(FrequencyUnitName(unit)) + " needs --fs";
  }
  if (const auto& range = options.frequencyRange) {
    const double nyquist = NyquistFrequency(unit, options.sampleRate);
    // The small margin lets a limit typed as the Nyquist frequency pass when rounding puts it just
    // above the computed one. With --fs 8000 the limit is 4000 Hz, so 0:5000 is refused.
    if (range->high > nyquist * (1 + 1e-12)) {
      return "--frequency-range reaches beyond the Nyquist frequency " + AxisNumber(nyquist) + " " +
             FrequencyUnitName(unit);
    }
    // Zero has no place on an axis in decades. Without a given range there is no lower end to test
    // here.
    if (options.logFrequency && range->low <= 0.0) {
      return "--log-frequency needs a frequency range above 0";
    }
  }
  return {};
}

// The answer can change while options are still being read, as it depends on both --unit and --fs;
// it is final only after the last one.
FrequencyUnit PlotUnit(const OutputOptions& options) {
  if (options.unit) return *options.unit;
  return options.sampleRate > 0.0 ? FrequencyUnit::kHertz : FrequencyUnit::kRadians;
}

ParsedArguments ParseOutputOptions(const std::vector<std::string>& arguments) {
  ParsedArguments parsed;
  const CommandLine commandLine =
      ParseCommandLine(arguments, OutputCommandOptions(parsed.options));
  parsed.files = commandLine.files;
  parsed.error = commandLine.error;
  // Checked only when every option was read without a problem, so the first reason is kept and
  // half-read options are not judged.
  if (parsed.error.empty()) parsed.error = CheckOutputOptions(parsed.options, parsed.files);
  return parsed;
}

}  // namespace korvel
