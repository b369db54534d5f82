#pragma once
// Runs a program with pipes for its standard streams (no terminal) and collects its output.
#include <string>
#include <vector>

namespace e2e {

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
