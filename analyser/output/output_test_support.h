/*
 * Runs the batch analysis inside the test process and hands back what it would have printed, so a
 * test can check output, errors and exit code without starting a program. A test gets a path from
 * Fixture or ExamplePath, passes it to Korvel with the options, and then searches the returned
 * text or parses it with ReadJson.
 */
#pragma once
// Helpers of the output tests: korvel's batch form in memory, fixture files, a JSON reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "analyser/analysis/batch.h"
#include "analyser/output/output_writer.h"

namespace korvel::testing {

// Just enough JSON for the writer's objects.
struct Json {
  std::variant<std::nullptr_t, bool, double, std::string, std::vector<Json>,
               std::map<std::string, Json>>
      value;
  const Json& operator[](const std::string& key) const {
    return std::get<std::map<std::string, Json>>(value).at(key);
  }
  const std::vector<Json>& Array() const { return std::get<std::vector<Json>>(value); }
  double Number() const { return std::get<double>(value); }
  const std::string& String() const { return std::get<std::string>(value); }
};

// Recursive descent: i stands on the first character of a value and is left just behind it, where
// the caller goes on. The text is expected to be compact, and a string ends at the next quote,
// with no escapes. For "[1,-0.5]" i is 2 after the first number, 7 after the second and 8 at the
// end.
inline Json ReadJson(const std::string& text, std::size_t& i) {
  const char c = text.at(i);
  if (c == '{' || c == '[') {
    std::map<std::string, Json> object;
    std::vector<Json> array;
    ++i;
    while (text.at(i) != '}' && text.at(i) != ']') {
      if (c == '{') {
        const std::string key = ReadJson(text, i).String();
        EXPECT_EQ(text.at(i++), ':');
        object[key] = ReadJson(text, i);
      } else {
        array.push_back(ReadJson(text, i));
      }
      if (text.at(i) == ',') ++i;
    }
    ++i;
    return c == '{' ? Json{object} : Json{array};
  }
  if (c == '"') {
    const std::size_t end = text.find('"', i + 1);
    const std::string s = text.substr(i + 1, end - i - 1);
    i = end + 1;
    return {s};
  }
  for (const auto& [word, json] : {std::pair{"true", Json{true}}, std::pair{"false", Json{false}},
                                   std::pair{"null", Json{nullptr}}}) {
    if (text.compare(i, std::strlen(word), word) == 0) {
      i += std::strlen(word);
      return json;
    }
  }
  std::size_t length = 0;
  // stod stops at the first character that cannot belong to the number, so the comma or bracket
  // after it is left for the caller. Text that is no number at all throws.
  const double number = std::stod(text.substr(i), &length);
  i += length;
  return {number};
}

struct KorvelRun {
  std::string out;
  std::string err;
  int exitCode = 0;
};

inline KorvelRun Korvel(const std::vector<std::string>& arguments) {
  const ParsedArguments parsed = ParseOutputOptions(arguments);
  // A rejected option marks the test as failed, but the run still goes on.
  EXPECT_EQ(parsed.error, "");
  OutputWriter writer(parsed.options);
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunBatch(parsed.files, out, err, {}, &writer);
  return {out.str(), err.str(), code};
}

// A file in the temporary folder; "\n" becomes the CR LF that ends a netlist line.
inline std::string Fixture(const std::string& name, const std::string& text) {
  // Per process: the test programs run side by side.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("korvel-" + std::to_string(getpid()) + "-" + name);
  std::string lines;
  for (const char c : text) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // Binary mode keeps the CR LF pairs as built. The unnamed stream closes at the end of the
  // statement, so the text is written out before the path is returned.
  std::ofstream(path, std::ios::binary) << lines;
  return path.string();
}

inline std::string ExamplePath(const std::string& name) {
  return std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/" + name;
}

}  // namespace korvel::testing
