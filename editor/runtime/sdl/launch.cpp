/*
 * Turns the command line into LaunchOptions and those into a backend. Parsing goes left to right
 * and stops at the first error; the checks that need the whole line, such as --headless without
 * --keys, come after the loop. MakeBackend then loads the key script, if one is named, and gives
 * it to the headless backend or to the window.
 */
#include "editor/runtime/sdl/launch.h"

#include <optional>
#include <string_view>

#include "editor/runtime/headless/headless_backend.h"
#include "editor/runtime/script/key_script.h"
#include "editor/runtime/sdl/sdl_backend.h"
#include "editor/runtime/text_file.h"

namespace pellan {

namespace {
// "--keys FILE" or "--keys=FILE"; advances i past the value.
std::optional<std::string> OptionValue(std::string_view argument, std::string_view name, int& i,
                                       int argc, char** argv, std::string& error) {
  // A result of nothing has two meanings: with error still empty the argument is another option,
  // with error set the value is missing.
  if (argument == name) {
    if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
      error = std::string(name) + " needs a file name";
      return std::nullopt;
    }
    // Moves the caller's loop index too, so that the value is not read as an argument of its own.
    return std::string(argv[++i]);
  }
  const std::string prefix = std::string(name) + "=";
  if (argument.substr(0, prefix.size()) == prefix) {
    if (argument.size() == prefix.size()) error = std::string(name) + " needs a file name";
    return std::string(argument.substr(prefix.size()));
  }
  return std::nullopt;
}
}  // namespace

LaunchOptions ParseLaunchOptions(int argc, char** argv) {
  LaunchOptions options;
  bool optionsEnded = false;
  std::string_view schematic;  // as the command line spells it
  for (int i = 1; i < argc && options.error.empty(); ++i) {
    const std::string_view argument = argv[i];
    // A lone "-" counts as a file name, and so does whatever follows "--".
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      if (!schematic.empty()) {
        options.error = "only one schematic file can be named (\"" + std::string(schematic) +
                        "\" and \"" + std::string(argument) + "\")";
      }
      schematic = argument;
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--headless") {
      options.headless = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (auto keys = OptionValue(argument, "--keys", i, argc, argv, options.error)) {
      options.keysPath = *keys;
    } else if (auto shot = OptionValue(argument, "--screenshot", i, argc, argv, options.error)) {
      options.screenshotPath = *shot;
    } else if (options.error.empty()) {
      // Reached only when OptionValue left no message of its own, so "--keys" without a value is
      // not called unknown.
      options.error = "unknown option " + std::string(argument);
    }
  }
  if (options.error.empty() && options.headless && options.keysPath.empty()) {
    options.error = "--headless needs --keys SCRIPT (the keys of the session)";
  }
  if (options.error.empty() && !schematic.empty()) {
    // The editor's form of the name, by the rule that F3's file list follows.
    if (const auto name = EditorName(schematic)) {
      options.schematic = *name;
    } else {
      options.error = std::string(schematic) + ": the editor cannot spell this name";
    }
  }
  return options;
}

std::unique_ptr<Backend> MakeBackend(const LaunchOptions& options, std::string& error) {
  std::optional<KeyScript> script;
  if (!options.keysPath.empty()) {
    script = LoadKeyScript(options.keysPath, error);
    if (!script) return nullptr;
  }
  // Relies on the check in ParseLaunchOptions: --headless comes with a keysPath, so script holds a
  // value here.
  if (options.headless) return std::make_unique<HeadlessBackend>(std::move(*script));
  return SdlBackend::Open(std::move(script), error);
}

}  // namespace pellan
