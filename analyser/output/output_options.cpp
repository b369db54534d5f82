#include "analyser/output/output_options.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace korvel {
namespace {

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The whole text as a finite number.
bool ReadNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(value);
}

// The joining dot of coefficient names can be typed as "*", which no name holds.
std::string PrintedName(std::string name) {
  for (std::size_t star = name.find('*'); star != std::string::npos; star = name.find('*')) {
    name.replace(star, 1, "\u2219");
  }
  return name;
}

// "NAME=VALUE" (blanks around "=" allowed); the reason when it is not.
std::string ReadAssignment(std::string_view text,
                           std::vector<std::pair<std::string, double>>& values) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return "\"" + std::string(text) + "\" is not NAME=VALUE";
  const std::string name = Trimmed(text.substr(0, equals));
  const std::string number = Trimmed(text.substr(equals + 1));
  double value = 0.0;
  if (name.empty()) return "\"" + std::string(text) + "\" has no name";
  if (!ReadNumber(number, value)) return "\"" + number + "\" is not a number for " + name;
  values.emplace_back(PrintedName(name), value);
  return {};
}

bool ReadFormat(const std::string& text, OutputFormat& format) {
  const std::pair<const char*, OutputFormat> formats[] = {{"text", OutputFormat::kText},
                                                          {"latex", OutputFormat::kLatex},
                                                          {"json", OutputFormat::kJson},
                                                          {"python", OutputFormat::kPython}};
  for (const auto& [name, value] : formats) {
    if (text == name) {
      format = value;
      return true;
    }
  }
  return false;
}

bool HasPlotExtension(const std::string& file) {
  for (const char* extension : {".png", ".svg", ".pdf"}) {
    const std::string e(extension);
    if (file.size() > e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ReadValueFile(const std::string& file,
                          std::vector<std::pair<std::string, double>>& values) {
  std::ifstream in(file);
  if (!in) return "cannot read the value file " + file;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string content = Trimmed(std::string_view(line).substr(0, line.find('#')));
    if (content.empty()) continue;
    const std::string problem = ReadAssignment(content, values);
    if (!problem.empty()) return file + " line " + std::to_string(number) + ": " + problem;
  }
  return {};
}

ParsedArguments ParseOutputOptions(const std::vector<std::string>& arguments) {
  ParsedArguments parsed;
  OutputOptions& options = parsed.options;
  const char* names[] = {"--set", "--values", "--format", "--plot", "--fs"};
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    std::string option;
    std::string value;
    for (const char* name : names) {
      const std::string n(name);
      if (argument == n) {
        if (i + 1 == arguments.size()) {
          parsed.error = n + " needs a value";
          return parsed;
        }
        option = n;
        value = arguments[++i];
      } else if (argument.rfind(n + "=", 0) == 0) {
        option = n;
        value = argument.substr(n.size() + 1);
      }
    }
    if (option.empty() && argument == "--numeric") {
      options.numericText = true;
    } else if (option.empty()) {
      parsed.files.push_back(argument);
    } else if (option == "--set") {
      parsed.error = ReadAssignment(value, options.values);
      options.numericText = true;
    } else if (option == "--values") {
      parsed.error = ReadValueFile(value, options.values);
      options.numericText = true;
    } else if (option == "--format") {
      if (!ReadFormat(value, options.format)) {
        parsed.error = "unknown format \"" + value + "\" (text, latex, json or python)";
      }
    } else if (option == "--plot") {
      options.plotFile = value;
      if (!HasPlotExtension(value)) parsed.error = "the plot file must end in .png, .svg or .pdf";
    } else if (!ReadNumber(value, options.sampleRate) || options.sampleRate <= 0.0) {
      parsed.error = "--fs needs a sampling rate in hertz above 0";
    }
  }
  const bool optionsGiven = parsed.files.size() < arguments.size();
  if (parsed.error.empty() && optionsGiven && parsed.files.empty()) {
    parsed.error = "no netlist file given";
  }
  if (parsed.error.empty() && !options.plotFile.empty() && parsed.files.size() > 1) {
    parsed.error = "--plot takes one netlist file";
  }
  return parsed;
}

std::vector<std::string> OutputOptionHelp() {
  return {
      "  --format FORMAT   text (the default), latex, json (one line per file) or python",
      "  --set NAME=VALUE  give a symbol a value, NAME as korvel prints it (* for the dot);",
      "                    repeatable; symbols without a value stay symbolic",
      "  --values FILE     values from lines NAME = VALUE (# starts a comment)",
      "  --numeric         after the text: b, a, zeros, poles, stability and gains once",
      "                    every symbol has a value (implied by --set and --values)",
      "  --plot FILE       with every symbol valued: magnitude, phase, group delay and",
      "                    pole-zero diagram as FILE.png, FILE.svg or FILE.pdf",
      "  --fs HZ           frequencies of the plot in hertz for this sampling rate",
  };
}

}  // namespace korvel
