#pragma once
// Helpers of the coefficient tests: the examples with values for every symbol, analysed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/netlist/netlist_file_name.h"
#include "analyser/terms/result_model.h"
#include "analyser/text/stream_sink.h"

namespace korvel::testing {

inline std::string ExampleFile(const std::string& name) {
  return std::string(PROJECT_SOURCE_DIR_PATH) + "/examples/" + name;
}

struct ValuedExample {
  std::string file;  // under examples/
  std::map<std::string, double> values;
};

// Every example with a symbol, valued (the second-order low-pass of DF2.values where it fits),
// and one with equal sections.
inline std::vector<ValuedExample> ValuedExamples() {
  const std::map<std::string, double> lowPass = {
      {"B0", 0.0864}, {"B1", 0.1728}, {"B2", 0.0864}, {"A1", 1.2944}, {"A2", -0.64}};
  return {
      {"DF2.PSC", lowPass},
      {"TDF2.PSC", lowPass},
      {"DF1.PSC", lowPass},
      {"FIRST.PSC", {{"B0", 0.25}, {"A1", 0.75}}},
      {"FIR4.PSC", {{"B0", 0.1}, {"B1", 0.23}, {"B2", 0.34}, {"B3", 0.23}, {"B4", 0.1}}},
      {"LATTICE.PSC", {{"K1", 0.4}, {"K2", -0.3}}},
      {"CASCADE.PSC",
       {{"B10", 0.2},
        {"B11", 0.3},
        {"B12", 0.1},
        {"A11", 0.9},
        {"A12", -0.5},
        {"B20", 1.0},
        {"B21", -0.7},
        {"B22", 0.4},
        {"A21", 1.1},
        {"A22", -0.6}}},
      // Two equal sections: double poles, of which a coefficient moves one copy.
      {"CASCADE.PSC",
       {{"B10", 1.0},
        {"B11", 0.0},
        {"B12", 0.0},
        {"A11", 0.5},
        {"A12", -0.3},
        {"B20", 1.0},
        {"B21", 0.0},
        {"B22", 0.0},
        {"A21", 0.5},
        {"A22", -0.3}}},
      {"synthesised/ALLPOLE.PSC",
       {{"B0", 0.16335169265925006},
        {"K4", 0.12038959989624451},
        {"K3", -0.49466205739213126},
        {"K2", 0.80111316623156403},
        {"K1", -0.83981137949147999}}},
  };
}

inline ResultModel AnalysedModel(const std::string& file) {
  const NetlistText netlist = ReadNamedNetlist(file, kWideBounds.lines);
  EXPECT_EQ(netlist.status, ReadStatus::kOk) << file;
  std::ostringstream text;
  StreamSink sink(text);
  ResultModel model;
  EXPECT_EQ(Analyse(netlist.lines, sink, {}, &model).status, AnalysisStatus::kDone) << file;
  return model;
}

// A file of the temporary folder for this process.
inline std::filesystem::path ScratchFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("korvel-coefficients-" + std::to_string(getpid()) + "-" + name);
}

struct PythonRun {
  int status = -1;
  std::string output;  // standard output and error
};

// Debian's python3 on the arguments.
inline PythonRun RunPython(const std::string& arguments) {
  PythonRun run;
  std::FILE* pipe = popen(("/usr/bin/python3 " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
    run.output.append(chunk, got);
  }
  run.status = pclose(pipe);
  return run;
}

}  // namespace korvel::testing
