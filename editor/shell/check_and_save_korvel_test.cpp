// The file is where the two programs meet: schematics saved by the check are analysed by the
// built korvel in its batch form, and the printed H(z) must be what the drawing means.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/coefficients/coefficient_text.h"
#include "editor/shell/analyser_launch.h"
#include "editor/shell/check_and_save.h"
#include "editor/netlist/editor_test_support.h"
#include "editor/netlist/grid_test_support.h"

namespace pellan {
namespace {

using testing::D;
using testing::L;
using testing::R;
using testing::TestGrid;
using testing::U;

const std::string kKorvel = std::string(BIN_DIR) + "/korvel";

struct Printed {
  int status = -1;
  std::string output;
};

Printed RunKorvel(const std::string& file) {
  Printed printed;
  FILE* pipe = popen((ShellQuote(kKorvel) + " " + ShellQuote(file) + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return printed;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.output.append(buffer, n);
  const int status = pclose(pipe);
  printed.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return printed;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Numerator and denominator polynomial, then the factors in front of the fraction.
struct TransferFunction {
  std::string numerator, denominator, numeratorFactors, denominatorFactors;
  bool operator==(const TransferFunction&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TransferFunction& h) {
  return out << "(" << h.numerator << ") / (" << h.denominator << ") * (" << h.numeratorFactors
             << ") / (" << h.denominatorFactors << ")";
}

// The fraction line starts with "H(z) = ", the factor line with "    * ".
TransferFunction Parse(const std::string& output) {
  const std::vector<std::string> lines = Lines(output);
  TransferFunction h;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind("H(z) = ", 0) == 0) {
      h.numerator = Trim(lines[i - 1]);
      h.denominator = Trim(lines[i + 1]);
    } else if (lines[i].rfind("    * ", 0) == 0) {
      h.numeratorFactors = Trim(lines[i - 1]);
      h.denominatorFactors = Trim(lines[i + 1]);
    }
  }
  return h;
}

// The dot korvel prints in a product typed as one name, in UTF-8.
const std::string kDot = "\xE2\x88\x99";

// Node 1 (input), a line into a cell whose multiplier carries the coefficient typed as
// `typed`, node 2 (output): H(z) is that coefficient.
void TypedCoefficient(TestGrid& g, std::string_view typed) {
  g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Multiplier(1, 2, R, EvaluateCoefficientText(typed));
  g.Node(1, 3, 2).Output(1, 3);
}

struct Meeting {
  const char* name;
  std::function<void(TestGrid&)> build;
  TransferFunction expected;
};

void PrintTo(const Meeting& m, std::ostream* out) { *out << m.name; }

const Meeting kMeetings[] = {
    {"PlainLine",
     [](TestGrid& g) { g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Node(1, 2, 2).Output(1, 2); },
     {"+ 1", "+ 1", "1", "1"}},
    {"NumericMultiplier",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, 0.5).Node(1, 2, 2).Output(1, 2);
     },
     {"+ 0.500", "+ 1", "1", "1"}},
    {"SymbolicMultiplier",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, "a").Node(1, 2, 2).Output(1, 2);
     },
     {"+ 1", "+ 1", "A", "1"}},
    {"LineIntoMultiplierCell",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Multiplier(1, 2, R, 0.5);
       g.Node(1, 3, 2).Output(1, 3);
     },
     {"+ 0.500", "+ 1", "1", "1"}},
    {"MultiplierThenDelaySplit",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Multiplier(1, 1, R, 0.5).Delay(1, 2, R);
       g.Node(1, 3, 2).Output(1, 3);
     },
     {"+ 0.500", "+ 1", "z^(-1)", "1"}},  // the delay common to all terms is a factor
    {"DanglingLine",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Node(1, 2, 2).Output(1, 2).Line(1, 1, D);
     },
     {"+ 1", "+ 1", "1", "1"}},
    // y = w, w = x + A z^-1 w: the feedback runs round the output node back into node 2.
    {"FirstOrderRecursive",
     [](TestGrid& g) {
       g.Node(2, 1, 1).Input(2, 1).Line(2, 1, R).Node(2, 2, 2).Line(2, 2, R).Delay(2, 2, U);
       g.Node(2, 3, 4).Output(2, 3).Node(1, 2, 3).Multiplier(1, 2, R, "A");
       g.Line(1, 3, R).Line(1, 4, D).Line(2, 4, D).Line(3, 4, L).Line(3, 3, L).Line(3, 2, U);
     },
     {"+ 1", "+ 1 - A z^(-1)", "1", "1"}},
    // Direct form II: w = x + 0.5 z^-1 w - 0.25 z^-2 w, y = w + 2 z^-1 w + z^-2 w. The two
    // delay taps are line cells with several elements, so the check makes them nodes.
    {"SecondOrderDirectForm",
     [](TestGrid& g) {
       g.Node(1, 2, 1).Input(1, 2).Line(1, 2, D).Node(2, 2, 2).Line(2, 2, R).Delay(2, 2, D);
       g.Line(2, 3, R).Node(2, 4, 5).Output(2, 4);
       g.Multiplier(3, 2, L, 0.5).Multiplier(3, 2, R, 2.0).Delay(3, 2, D);
       g.Multiplier(4, 2, L, -0.25).Line(4, 2, R);
       g.Line(3, 1, U).Line(2, 1, R).Line(4, 1, U);
       g.Line(3, 3, R).Line(3, 4, U).Line(4, 3, R).Line(4, 4, U);
     },
     {"+ 1 + 2 z^(-1) + z^(-2)", "+ 1 - 0.500 z^(-1) + 0.250 z^(-2)", "1", "1"}},
    // A bypass line, then a delay and a multiplier: the save splits the branch twice, and
    // H(z) = k z^-1 all the same.
    {"BypassLineThenDelayAndMultiplier",
     [](TestGrid& g) {
       g.Node(1, 1, 1).Input(1, 1).Line(1, 1, R).Bypass(1, 2, R).Delay(1, 4, R);
       g.Multiplier(1, 5, R, "k").Node(1, 6, 2).Output(1, 6);
     },
     {"+ 1", "+ 1", "K z^(-1)", "1"}},
    // Coefficients typed with "*": a product of two numbers, a number with a name after it
    // (the name is lost), and names that hold "*" and stay one symbol.
    {"TypedProductOfNumbers", [](TestGrid& g) { TypedCoefficient(g, "3*4"); },
     {"+ 12", "+ 1", "1", "1"}},
    {"TypedNumberTimesName", [](TestGrid& g) { TypedCoefficient(g, "2*k"); },
     {"+ 2", "+ 1", "1", "1"}},
    {"TypedNameTimesDigit", [](TestGrid& g) { TypedCoefficient(g, "k*2"); },
     {"+ 1", "+ 1", "K" + kDot + "2", "1"}},
    {"TypedNameTimesNumberStartingWithOne", [](TestGrid& g) { TypedCoefficient(g, "k*12"); },
     {"+ 1", "+ 1", "K" + kDot + "12", "1"}},
    {"TypedNameTimesFraction", [](TestGrid& g) { TypedCoefficient(g, "x*1.5"); },
     {"+ 1", "+ 1", "X" + kDot + "1.5", "1"}},
};

class KorvelMeeting : public ::testing::TestWithParam<Meeting> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kKorvel)) GTEST_SKIP() << kKorvel << " is not built";
    folder = std::filesystem::temp_directory_path() /
             ("pellan_meeting_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

TEST_P(KorvelMeeting, AnalyserPrintsTheDrawnTransferFunction) {
  const Meeting& m = GetParam();
  testing::TestEditor t;
  TestGrid g;
  m.build(g);
  t.editor.grid = g.grid;
  t.editor.document.isModified = 1;
  const std::string file = (folder / (std::string(m.name) + ".PSC")).string();
  ASSERT_TRUE(CheckAndSave(file, t.editor));

  const Printed printed = RunKorvel(file);
  ASSERT_EQ(printed.status, 0) << printed.output;
  EXPECT_EQ(Parse(printed.output), m.expected) << printed.output;
}

INSTANTIATE_TEST_SUITE_P(Schematics, KorvelMeeting, ::testing::ValuesIn(kMeetings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pellan
