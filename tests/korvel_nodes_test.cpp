// korvel --nodes --noise through the built program: every example in every format, the
// Python scripts run, and the refusals with their exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace e2e {
namespace {

// Every example netlist with its values file, if it has one: the synthesised ones their own,
// the hand-drawn second-order structures DF2.values.
std::vector<std::pair<std::string, std::string>> ExamplesWithValues() {
  std::vector<std::pair<std::string, std::string>> examples;
  // The empty name stands for the examples folder itself; its subfolder is listed separately
  // because the iterator does not descend.
  for (const std::string folder : {"", "synthesised/"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kExamples + folder)) {
      if (entry.path().extension() != ".PSC") continue;
      const std::string stem = entry.path().stem().string();
      std::filesystem::path values = entry.path();
      values.replace_extension(".values");
      // Only files directly in the examples folder share DF2.values; a synthesised netlist with
      // the same stem keeps the file beside it.
      if (folder.empty() && (stem == "DF1" || stem == "DF2" || stem == "TDF2")) {
        values = kExamples + "DF2.values";
      }
      // An empty second string means that there is no values file, and the caller then leaves out
      // --values.
      examples.emplace_back(entry.path().string(),
                            std::filesystem::exists(values) ? values.string() : "");
    }
  }
  return examples;
}

// Runs each example in four formats, stores the Python output as scripts and executes them all
// together at the end. A script must define coefficients, node_gain, sympy and z, since the check
// reads these names from it.
TEST(KorvelNodesTest, EveryExampleInEveryFormat) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("korvel_nodes_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> scripts;
  for (const auto& [file, values] : ExamplesWithValues()) {
    SCOPED_TRACE(file);
    std::vector<std::string> arguments = {"--nodes", "--noise", "--bits", "16"};
    if (!values.empty()) arguments.insert(arguments.end(), {"--values", values});
    arguments.push_back(file);
    for (const std::string format : {"text", "json", "python", "latex"}) {
      std::vector<std::string> formatted = arguments;
      // Works on a copy, so that the options of one format do not pile up in the next run.
      formatted.insert(formatted.begin(), {"--format", format});
      const ProgramResult run = RunProgram(kKorvel, formatted);
      EXPECT_EQ(run.exitCode, 0) << format << ": " << run.err;
      EXPECT_EQ(run.err, "") << format;
      if (format == "text") {
        // Without values the text has to say which numbers are lacking; with them it must give
        // noise levels.
        EXPECT_NE(run.out.find(values.empty() ? "No numeric results: no value for"
                                              : "dB relative to full scale"),
                  std::string::npos)
            << run.out;
      }
      if (format == "python") {
        // The number of scripts so far makes the name, s0.py, then s1.py, so none overwrites
        // another.
        scripts.push_back((folder / ("s" + std::to_string(scripts.size()) + ".py")).string());
        std::ofstream(scripts.back()) << run.out;
      }
    }
  }
  // Every script runs, and where its numbers are given, each function's expression at a point
  // of the z-plane is b/a there.
  std::string command =
      "/usr/bin/python3 -c '\nimport sys\nfor f in sys.argv[1:]:\n    g = {}\n"
      "    exec(open(f).read(), g)\n    z0 = 0.7 + 0.2j\n"
      "    for k, ba in g[\"coefficients\"].items():\n        if ba is None: continue\n"
      "        b, a = ba\n        w = sum(c * z0 ** -i for i, c in enumerate(b)) / "
      "sum(c * z0 ** -i for i, c in enumerate(a))\n"
      "        v = complex(g[\"sympy\"].sympify(g[\"node_gain\"][k]).subs(g[\"z\"], z0))\n"
      "        assert abs(v - w) <= 1e-9 * max(1, abs(w)), (f, k, v, w)\n'";
  // The file names become sys.argv[1:] of the Python program above. It evaluates each gain at z =
  // 0.7+0.2j and compares it with b/a there, within 1e-9 relative to the larger of 1 and |b/a|;
  // entries whose coefficients are None are passed over.
  for (const std::string& script : scripts) command += " " + script;
  // The scripts need sympy; where Python cannot import it, they are written but not run.
  if (std::system("/usr/bin/python3 -c 'import sympy' >/dev/null 2>&1") == 0) {
    // A failed assertion or an exception in a script makes Python exit with a nonzero status,
    // which ends up here.
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  std::filesystem::remove_all(folder);
}

// Code 2 marks a command line that korvel refuses, and only there does the hint about --help
// follow. A missing file gives 1, and a symbol that the netlist does not have gives 4; both
// messages name the netlist.
TEST(KorvelNodesTest, RefusalsHaveTheirExitCodes) {
  const std::string df2 = kExamples + "DF2.PSC";
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"--nodes", "--set", "Q1=2", df2}, 4, "korvel: " + df2 + ": no symbol Q1 in this netlist\n"},
      {{"--nodes", kExamples + "NONE.PSC"}, 1, "korvel: " + kExamples + "NONE.PSC: File not found\n"},
      {{"--noise-at", "sums", df2}, 2, "korvel: --noise-at needs --noise\nTry 'korvel --help'.\n"},
      {{"--nodes", "--format", "csv", df2}, 2,
       "korvel: --format csv needs --simulate\nTry 'korvel --help'.\n"},
      {{"--noise", "--quantise", "12", df2}, 2,
       "korvel: --nodes and --noise go in a run of their own, without --sensitivity or "
       "--quantise\nTry 'korvel --help'.\n"},
  };
  for (const auto& c : cases) {
    const ProgramResult run = RunProgram(kKorvel, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.front();
    EXPECT_EQ(run.err, c.message);
  }
}

}  // namespace
}  // namespace e2e
