/*
 * Sorts the program's arguments into files and options and words the help. A row of kOptions
 * serves both ends: ParseCommandLine finds it by name and calls its function to write into the
 * result, and UsageText prints it. The action starts as the dialogue; help or version returns at
 * once, and the batch is chosen only after the loop, when it is known whether there are files.
 */
#include "analyser/command_line.h"

#include <algorithm>
#include <string_view>

#ifndef KORVEL_VERSION
#define KORVEL_VERSION "unknown"
#endif

namespace korvel {
namespace {

struct OptionRow {
  std::string_view name;       // with the leading "--"
  std::string_view valueName;  // empty for an option without a value
  std::string_view help;
  void (*apply)(CommandLine& commandLine, const std::string& value);
};

constexpr OptionRow kOptions[] = {
    {"--analyse", "NAME", "dialogue without title, beginning with the analysis of NAME",
     [](CommandLine& c, const std::string& value) { c.analyseName = value; }},
    {"--help", "", "print this help and exit",
     [](CommandLine& c, const std::string&) { c.action = CommandAction::kHelp; }},
    {"--version", "", "print the version and exit",
     [](CommandLine& c, const std::string&) { c.action = CommandAction::kVersion; }},
};

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

CommandLine Fault(std::string error) {
  CommandLine commandLine;
  commandLine.action = CommandAction::kBadCommandLine;
  commandLine.error = std::move(error);
  return commandLine;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine commandLine;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty argument or a lone "-" is a file name, and so is "-x" after "--". The length test
    // has to come before the look at the first character.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      commandLine.files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Without "=", find gives npos and the name is the whole argument; "--analyse=X" gives the
    // name "--analyse" and the value "X".
    const std::size_t equals = argument.find('=');
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const OptionRow* option = FindOption(name);
    if (option == nullptr) return Fault("unknown option " + std::string(name));
    std::string value;
    if (option->valueName.empty()) {
      if (equals != std::string::npos) return Fault(std::string(name) + " takes no value");
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is the value whatever it looks like: "--analyse --help" stores "--help"
      // as the name. Moving the index past it keeps it from being read again.
      value = arguments[++i];
    } else {
      return Fault(std::string(name) + " needs a " + std::string(option->valueName));
    }
    option->apply(commandLine, value);
    if (commandLine.action == CommandAction::kHelp || commandLine.action == CommandAction::kVersion) {
      return commandLine;
    }
  }
  // Tests whether a name was given, not its text, so "--analyse=" with nothing after it is refused
  // beside files as well.
  if (commandLine.analyseName && !commandLine.files.empty()) {
    return Fault("--analyse starts the dialogue and takes no further file names");
  }
  if (!commandLine.files.empty()) commandLine.action = CommandAction::kBatch;
  return commandLine;
}

std::string UsageText() {
  std::string text =
      "Usage: korvel [OPTION]... [FILE]...\n"
      "Prints the transfer function H(z) of the signal-flow graph in each netlist FILE.\n"
      "Without FILE, asks for file names in a dialogue on the terminal (Q quits).\n"
      "\n"
      "Options:\n";
  // The widest left column, with a blank between name and value name: "--analyse NAME" takes 9 + 1
  // + 4 = 14. No row is wider, so the padding below cannot go under 0; "--help" gets 14 - 6 + 2 =
  // 10 blanks.
  std::size_t width = 0;
  for (const OptionRow& option : kOptions) {
    width = std::max(width, option.name.size() + 1 + option.valueName.size());
  }
  for (const OptionRow& option : kOptions) {
    std::string left = std::string(option.name);
    if (!option.valueName.empty()) left += " " + std::string(option.valueName);
    text += "  " + left + std::string(width - left.size() + 2, ' ') + std::string(option.help) + "\n";
  }
  text +=
      "\n"
      "Exit status: 0 every file analysed, or Q or Ctrl-D at the dialogue's prompt;\n"
      "1 a file missing or unreadable; 2 a bad command line, or no terminal for the\n"
      "dialogue; 3 a netlist refused; 130 Ctrl-C at the dialogue's prompt.\n";
  return text;
}

std::string VersionText() { return std::string("korvel ") + KORVEL_VERSION + "\n"; }

}  // namespace korvel
