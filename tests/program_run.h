#pragma once
// Runs a program with pipes for its standard streams (no terminal) and collects its output.
#include <string>
#include <vector>

namespace e2e {

// The built programs and the examples folder (ending in a slash).
inline const std::string kKorvel = std::string(BIN_DIR) + "/korvel";
inline const std::string kPellan = std::string(BIN_DIR) + "/pellan";
inline const std::string kExamples = std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/";

// pellan's keys from anywhere to (column, row) of the grid.
inline std::string KeysTo(int column, int row) {
  std::string keys = "<Home>";
  for (int c = 1; c < column; ++c) keys += "<Right>";
  for (int r = 1; r < row; ++r) keys += "<Down>";
  return keys;
}

struct ProgramResult {
  int exitCode = -1;  // 128 + signal number when a signal ended it
  std::string out;
  std::string err;
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = "", const std::string& workingDirectory = "");

// The same with standard output going to a file (/dev/full, say) instead of a pipe; out stays
// empty.
ProgramResult RunProgramWritingTo(const std::string& outputFile, const std::string& program,
                                  const std::vector<std::string>& arguments);

}  // namespace e2e
