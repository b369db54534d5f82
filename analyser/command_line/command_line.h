#pragma once
// korvel's command line: options first or between the file names, "--" ends the options.
//
// An option is one row of the table in command_line.cpp (name, value name, help text and
// the function that stores it here); the usage text is made from that table. A new option
// adds a field below and a row there. The batch form's outputs, a library above this one,
// bring their options as AddedOption rows that store into their own settings.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

constexpr int kExitBadCommandLine = 2;

enum class CommandAction { kDialogue, kBatch, kHelp, kVersion, kBadCommandLine };

struct CommandLine {
  CommandAction action = CommandAction::kDialogue;
  std::vector<std::string> files;          // kBatch: in the order given
  std::optional<std::string> analyseName;  // kDialogue: the first answer, given by --analyse
  bool originalBounds = false;             // the original's bounds and term order
  bool walkOrder = false;                  // the walk's term order beyond the original's bounds
  std::string error;                       // kBadCommandLine: one line
};

struct AddedOption {
  std::string name;       // with the leading "--"
  std::string valueName;  // empty for an option without a value
  std::string help;       // may run on over lines joined by "\n"
  // Stores the value; the fault in one line, empty when the value was fine.
  std::function<std::string(const std::string& value)> apply;
};

// The arguments without the program name. --help and --version win over everything after
// them; the first fault ends the parsing. Added options belong to the batch form: given
// without a file, they are a fault.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<AddedOption>& added = {});

// An option's value as a whole number in [lowest, highest]: all of the text, as strtol reads
// it. False, with value unspecified, otherwise.
bool ReadWholeNumber(const std::string& text, long lowest, long highest, long& value);

// What --help and --version print.
std::string UsageText(const std::vector<AddedOption>& added = {});
std::string VersionText();

}  // namespace korvel
