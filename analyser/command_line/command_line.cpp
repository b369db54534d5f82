/*
 * Reads the arguments and words the help for the built-in options together with options that the
 * caller adds. AllOptions wraps both kinds into one sorted list with one calling form: a built-in
 * row writes into the CommandLine, while an added row gets just its value and answers with a fault
 * text. ParseCommandLine and UsageText each build that list from the same tables. Rules that join
 * several arguments are tested after the loop, since files may follow the options they belong to.
 */
#include "analyser/command_line/command_line.h"

#include <algorithm>
#include <cstdlib>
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
    {"--analyse", "NAME", "NAME's analysis on the dialogue's screen; a key then ends",
     [](CommandLine& c, const std::string& value) { c.analyseName = value; }},
    {"--help", "", "print this help and exit",
     [](CommandLine& c, const std::string&) { c.action = CommandAction::kHelp; }},
    {"--original-bounds", "",
     "the original's bounds: 200 lines, 50 nodes, 199 terms,\n"
     "50-branch delay-free paths; first-appearance term order",
     [](CommandLine& c, const std::string&) { c.originalBounds = true; }},
    {"--walk-order", "",
     "terms in the order of their first appearance also beyond\n"
     "199 terms, 50 nodes or 200 lines (else key order there)",
     [](CommandLine& c, const std::string&) { c.walkOrder = true; }},
    {"--version", "", "print the version and exit",
     [](CommandLine& c, const std::string&) { c.action = CommandAction::kVersion; }},
};

// One option, whichever table it comes from.
struct Option {
  std::string_view name;
  std::string_view valueName;
  std::string_view help;
  // Returns the fault found in the value, or an empty string when it was accepted; the built-in
  // rows accept whatever they get.
  std::function<std::string(CommandLine& commandLine, const std::string& value)> apply;
};

// The list holds references to the rows of added, so added must outlive it.
std::vector<Option> AllOptions(const std::vector<AddedOption>& added) {
  std::vector<Option> options;
  for (const OptionRow& row : kOptions) {
    options.push_back({row.name, row.valueName, row.help,
                       [&row](CommandLine& c, const std::string& value) {
                         row.apply(c, value);
                         return std::string();
                       }});
  }
  for (const AddedOption& row : added) {
    options.push_back({row.name, row.valueName, row.help,
                       [&row](CommandLine&, const std::string& value) { return row.apply(value); }});
  }
  // Two rows of one name would have no fixed order here, and FindOption takes the first it meets,
  // so names must differ across both tables.
  std::sort(options.begin(), options.end(),
            [](const Option& a, const Option& b) { return a.name < b.name; });
  return options;
}

const Option* FindOption(const std::vector<Option>& options, std::string_view name) {
  for (const Option& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Starts from a fresh result, so files and options stored before the fault are not passed on.
CommandLine Fault(std::string error) {
  CommandLine commandLine;
  commandLine.action = CommandAction::kBadCommandLine;
  commandLine.error = std::move(error);
  return commandLine;
}

}  // namespace

// Accepts text that strtol reads to its end and whose number lies in lowest..highest: "12" passes,
// "12x" stops at the x and fails. Empty text is refused first, since it would otherwise read as 0
// with nothing left over. Leading blanks and a sign are accepted. A number too large for long is
// clamped to the limit of long, so it fails unless highest reaches that far. value may be
// overwritten even when the result is false.
bool ReadWholeNumber(const std::string& text, long lowest, long highest, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' && value >= lowest && value <= highest;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<AddedOption>& added) {
  const std::vector<Option> options = AllOptions(added);
  CommandLine commandLine;
  bool optionsEnded = false;
  std::string batchOption;  // the first added option given
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      commandLine.files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const Option* option = FindOption(options, name);
    if (option == nullptr) return Fault("unknown option " + std::string(name));
    std::string value;
    // A value name in brackets, "[=N]", is optional and given only after "=".
    if (option->valueName.empty() || option->valueName[0] == '[') {
      // With a value name such as "[=N]", a following argument "5" is left to be read as a file
      // name. Leaving out "=" gives the same empty value as "=" with nothing after it.
      if (option->valueName.empty() && equals != std::string::npos) {
        return Fault(std::string(name) + " takes no value");
      }
      if (equals != std::string::npos) value = argument.substr(equals + 1);
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      return Fault(std::string(name) + " needs a " + std::string(option->valueName));
    }
    const std::string fault = option->apply(commandLine, value);
    if (!fault.empty()) return Fault(fault);
    // A name missing from the built-in rows must have come from added. The pointer into the
    // temporary list is just tested, not kept.
    if (batchOption.empty() && !FindOption(AllOptions({}), name)) batchOption = name;
    if (commandLine.action == CommandAction::kHelp || commandLine.action == CommandAction::kVersion) {
      return commandLine;
    }
  }
  if (commandLine.analyseName && !commandLine.files.empty()) {
    return Fault("--analyse starts the dialogue and takes no further file names");
  }
  if (!batchOption.empty() && commandLine.files.empty()) {
    return Fault(batchOption + " belongs to the batch form: give a netlist file");
  }
  if (!commandLine.files.empty()) commandLine.action = CommandAction::kBatch;
  return commandLine;
}

namespace {

constexpr std::size_t kUsageColumns = 80;

// An option's help text as words filled into the lines right of the option names, which take
// `indent` columns: the help fits 80 columns however wide the widest option name makes them.
std::string WrappedHelp(std::string_view help, std::size_t indent) {
  // Compared before subtracting, as the sizes are unsigned: an indent of 22 leaves 58 columns,
  // while one of 70 gets 20 and runs past the edge.
  const std::size_t room = kUsageColumns > indent + 20 ? kUsageColumns - indent : 20;
  std::string text;
  std::size_t lineLength = 0;
  std::size_t start = 0;
  while (start < help.size()) {
    // A line break in the help text counts as a blank, so breaks written in the table vanish. The
    // last word ends where the text does, as find_first_of then gives npos.
    const std::size_t end = std::min(help.find_first_of(" \n", start), help.size());
    const std::string_view word = help.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    // The 1 is the blank before the word: with room for 20, a line of 14 takes a word of 5 but not
    // one of 6. A word longer than the room is not cut and gets a line of its own.
    if (lineLength > 0 && lineLength + 1 + word.size() > room) {
      text += "\n" + std::string(indent, ' ');
      lineLength = 0;
    } else if (lineLength > 0) {
      text += ' ';
      ++lineLength;
    }
    text += word;
    lineLength += word.size();
  }
  return text;
}

}  // namespace

std::string UsageText(const std::vector<AddedOption>& added) {
  const std::vector<Option> options = AllOptions(added);
  std::string text =
      "Usage: korvel [OPTION]... [FILE]...\n"
      "Prints the transfer function H(z) of the signal-flow graph in each netlist FILE.\n"
      "Without FILE, asks for file names in a dialogue on the terminal (Q quits).\n"
      "\n"
      "Options:\n";
  std::size_t width = 0;
  for (const Option& option : options) {
    // Counts a blank before the value name even where there is none. With the built-in options
    // alone "--original-bounds" sets the width: 17 + 1 = 18.
    width = std::max(width, option.name.size() + 1 + option.valueName.size());
  }
  for (const Option& option : options) {
    std::string left = std::string(option.name);
    if (!option.valueName.empty()) {
      left += (option.valueName[0] == '[' ? "" : " ") + std::string(option.valueName);
    }
    // The help begins at width + 4, two blanks before the name and two after the widest column, so
    // wrapped lines stand under the first.
    text += "  " + left + std::string(width - left.size() + 2, ' ') +
            WrappedHelp(option.help, width + 4) + "\n";
  }
  text +=
      "\n"
      "Exit status: 0 every file analysed, or Q or Ctrl-D at the dialogue's prompt;\n"
      "1 a file missing or unreadable; 2 a bad command line, or no terminal for the\n"
      "dialogue; 3 a netlist refused; 4 a value for a symbol that none of the netlists\n"
      "has, or a plot that could not be made; 130 Ctrl-C at the dialogue's prompt.\n";
  return text;
}

std::string VersionText() { return std::string("korvel ") + KORVEL_VERSION + "\n"; }

}  // namespace korvel
