/*
 * Checks how argument lists turn into an action, file names, a first answer or a fault, and how
 * the usage text is laid out. The parser tests pass plain string lists without a program name and
 * compare the fields of the returned struct. Added options are tried with a callback that records
 * what it is handed, so the parser's calls can be checked as well as its result.
 */
#include "analyser/command_line/command_line.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(ParseCommandLineTest, ActionsFilesAndTheFirstAnswer) {
  struct Case {
    std::vector<std::string> arguments;
    CommandAction action;
    std::vector<std::string> files;
    std::optional<std::string> analyseName;
  };
  // In the --version row the parsing stops before --bogus, so that is no fault, yet the file "A"
  // read earlier stays in the list.
  const Case cases[] = {
      {{}, CommandAction::kDialogue, {}, std::nullopt},
      {{"A.PSC", "b"}, CommandAction::kBatch, {"A.PSC", "b"}, std::nullopt},
      {{"-", "x"}, CommandAction::kBatch, {"-", "x"}, std::nullopt},  // "-" is a name
      {{"--", "--version", "-x"}, CommandAction::kBatch, {"--version", "-x"}, std::nullopt},
      {{"--analyse", "DF2"}, CommandAction::kDialogue, {}, "DF2"},
      {{"--analyse=../work/DF2"}, CommandAction::kDialogue, {}, "../work/DF2"},
      {{"--analyse", "--help"}, CommandAction::kDialogue, {}, "--help"},  // the value, not an option
      {{"--analyse="}, CommandAction::kDialogue, {}, ""},
      {{"A", "--version", "--bogus"}, CommandAction::kVersion, {"A"}, std::nullopt},
      {{"--help", "--version"}, CommandAction::kHelp, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    // front() on an empty vector is undefined, so the case without arguments needs its own label.
    SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
    const CommandLine parsed = ParseCommandLine(c.arguments);
    EXPECT_EQ(parsed.action, c.action) << parsed.error;
    EXPECT_EQ(parsed.files, c.files);
    EXPECT_EQ(parsed.analyseName, c.analyseName);
  }
}

TEST(ParseCommandLineTest, FaultsAreOneLineEach) {
  // The last list is a fault although --analyse has its value: a first answer cannot go with a
  // file name.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--bogus"}, {"-x"}, {"--version=2"}, {"--analyse"},
                                             {"A", "--analyse", "B"}}) {
    SCOPED_TRACE(arguments.front());
    const CommandLine parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.action, CommandAction::kBadCommandLine);
    EXPECT_FALSE(parsed.error.empty());
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

TEST(ParseCommandLineTest, AnOptionalValueComesOnlyAfterTheEqualsSign) {
  // The callback holds a reference to this vector, which must therefore outlive the parse.
  std::vector<std::string> seen;
  const std::vector<AddedOption> added = {
      {"--trials", "[=N]", "help", [&seen](const std::string& value) {
         seen.push_back(value);
         // An empty string reports the value as fine; other text would be a fault.
         return std::string();
       }}};
  const CommandLine parsed = ParseCommandLine({"--trials", "A.PSC", "--trials=7", "B"}, added);
  EXPECT_EQ(parsed.action, CommandAction::kBatch) << parsed.error;
  EXPECT_EQ(parsed.files, (std::vector<std::string>{"A.PSC", "B"}));
  // The bare --trials hands over "" and leaves A.PSC as a file; --trials=7 hands over "7".
  EXPECT_EQ(seen, (std::vector<std::string>{"", "7"}));
  EXPECT_NE(UsageText(added).find("\n  --trials[=N]  "), std::string::npos);
}

TEST(UsageTextTest, ListsEveryOptionWithinEightyColumns) {
  const std::string usage = UsageText();
  for (const char* option : {"--analyse NAME", "--help", "--version"}) {
    EXPECT_NE(usage.find("\n  " + std::string(option) + " "), std::string::npos) << option;
  }
  std::size_t start = 0;
  // The newline is not counted: a line of 80 bytes passes, one of 81 fails.
  for (std::size_t end = usage.find('\n'); end != std::string::npos; end = usage.find('\n', start)) {
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace korvel
