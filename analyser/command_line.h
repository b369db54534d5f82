#pragma once
// korvel's command line: options first or between the file names, "--" ends the options.
//
// An option is one row of the table in command_line.cpp (name, value name, help text and
// the function that stores it here); the usage text is made from that table. A new option
// adds a field below and a row there.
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
  std::string error;                       // kBadCommandLine: one line
};

// The arguments without the program name. --help and --version win over everything after
// them; the first fault ends the parsing.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What --help and --version print.
std::string UsageText();
std::string VersionText();

}  // namespace korvel
