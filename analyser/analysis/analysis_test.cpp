#include "analyser/analysis/analysis.h"

#include <gtest/gtest.h>

#include <complex>
#include <fstream>
#include <map>
#include <new>
#include <random>
#include <sstream>

#include "analyser/text/stream_sink.h"

namespace korvel {
namespace {

using Complex = std::complex<double>;

std::string Fixture(const std::string& name) {
  return std::string(TEST_FIXTURES_DIR) + "/korvel/" + name;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Outcome {
  AnalysisResult result;
  std::string text;
};

Outcome AnalyseLines(const std::vector<std::string>& lines, const AnalysisOptions& options = {}) {
  std::ostringstream out;
  StreamSink sink(out);
  Outcome outcome;
  outcome.result = Analyse(lines, sink, options);
  outcome.text = out.str();
  return outcome;
}

std::string Rule(int count) {
  std::string rule;
  for (int i = 0; i < count; ++i) rule += "\u2500";
  return rule;
}

std::string Screen(const std::string& numerator, const std::string& denominator,
                   const std::string& numeratorFactors = "1",
                   const std::string& denominatorFactors = "1") {
  return "\n         " + numerator + "\nH(z) = " + Rule(66) + " *\n         " + denominator +
         "\n\n       " + numeratorFactors + "\n    * " + Rule(28) + "\n       " +
         denominatorFactors + "\n";
}

// The two worked examples, and direct form II filters of order 4 and 8, whose feedback taps
// merge into one diagonal entry of more than 20 characters and, at order 8, into names of
// more than 16 characters (A8 and eight delays).
TEST(AnalyseTest, FixturesPrintExactlyTheExpectedScreen) {
  for (const std::string name :
       {"first_order", "kg_example", "direct_form_two", "direct_form_two_order8"}) {
    SCOPED_TRACE(name);
    const NetlistText netlist = ReadNetlistLines(Fixture(name + ".psc"));
    ASSERT_EQ(netlist.status, ReadStatus::kOk);
    const Outcome outcome = AnalyseLines(netlist.lines);
    EXPECT_EQ(outcome.result.status, AnalysisStatus::kDone);
    EXPECT_EQ(outcome.text, ReadText(Fixture(name + ".expected")));
  }
}

TEST(AnalyseTest, SmallGraphsAndTheirScreens) {
  struct Case {
    std::vector<std::string> lines;
    std::string screen;
  };
  const std::vector<Case> cases = {
      // One node carrying both markers: the empty minor is 1.
      {{"IN 1", "OUT 1"}, Screen("+ 1 ", "+ 1 ")},
      {{"IN 1", "OUT 1", "A 1 1"}, Screen("+ 1 ", "(+ 1 - A ) ")},
      {{"IN 1", "OUT 2", "A 1 2", "A 1 2"}, Screen("+ 2 ", "+ 1 ", "A ")},
      // Markers in any case and abbreviated: only the first letter counts.
      {{"in 1", "o 2", "A 1 2"}, Screen("+ 1 ", "+ 1 ", "A ")},
      {{"IN 1", "OUT 2", "!R 1 2", "K 1 2 3"}, Screen("(+ !R + 3 ) ", "+ 1 ")},
      {{"IN 1", "OUT 2", "!R 1 2"}, Screen("+ 1 ", "+ 1 ", "1", "R ")},
      {{"IN 1", "OUT 2", "A 1 2", "B 2 1"},
       "Delay free loop ->  1 2   2 1   \n" + Screen("+ 1 ", "(+ 1 - A B ) ", "A ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    const Outcome outcome = AnalyseLines(c.lines);
    EXPECT_EQ(outcome.result.status, AnalysisStatus::kDone);
    EXPECT_EQ(outcome.text, c.screen);
  }
}

// A chain of `length` delay-free multipliers closed into a loop by one more.
std::vector<std::string> DelayFreeLoop(int length) {
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(length + 1)};
  for (int i = 1; i <= length; ++i) {
    lines.push_back("A " + std::to_string(i) + " " + std::to_string(i + 1));
  }
  lines.push_back("B " + std::to_string(length + 1) + " 1");
  return lines;
}

// links + 1 nodes that no series reduction removes: each joined to the next by two parallel
// branches. Input and output at node 1 leave a triangular minor: one product each.
std::vector<std::string> ParallelLinks(int links) {
  std::vector<std::string> lines = {"IN 1", "OUT 1"};
  for (int i = 1; i <= links; ++i) {
    for (const char* name : {"A ", "B "}) {
      lines.push_back(name + std::to_string(i) + " " + std::to_string(i + 1));
    }
  }
  return lines;
}

// Sections of parallel symbols in a chain: symbols^sections distinct terms in the numerator.
std::vector<std::string> ParallelSections(int sections, int symbols) {
  std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(sections + 1)};
  for (int i = 1; i <= sections; ++i) {
    for (int s = 0; s < symbols; ++s) {
      lines.push_back(std::string(1, static_cast<char>('A' + s)) + std::to_string(i) + " " +
                      std::to_string(i) + " " + std::to_string(i + 1));
    }
  }
  return lines;
}

TEST(AnalyseTest, RefusesWhatItCannotAnalyseWithAClearMessage) {
  struct Case {
    std::vector<std::string> lines;
    std::string message;
    bool syntax;
  };
  const std::vector<Case> cases = {
      {{"IN 1", "A 1 -2"}, "Line 2: negative node number -2", true},
      {{"IN 1", "", "D 1 0"}, "Line 3: branch from node 1 enters no node", true},
      {{"IN 1", "AD 1 2"}, "Line 2: symbol AD contains the letter D", true},
      {{"IN 1", "OUT 3", "M 1 2 1E300", "M 2 3 1E300"},
       "A coefficient of H(z) is beyond the range of reals", false},
      // Without both markers there is no H(z) to speak of; nothing is printed before the refusal.
      {{"* only a comment", ""}, "The netlist has no input node", false},
      {{"OUT 2", "A 1 2"}, "The netlist has no input node", false},
      {{"IN 1", "A 1 2", "B 2 1"}, "The netlist has no output node", false},
      {{"IN 1", "OUT 2", "IN 0", "A 1 2"}, "The netlist has no input node", false},  // last counts
      {{"IN 1", "OUT", "A 1 2"}, "The netlist has no output node", false},
      {std::vector<std::string>(10'001, "* comment"), "The netlist has more than 10000 lines",
       false},
      {ParallelLinks(1000), "The graph has more than 1000 nodes after series reduction", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome outcome = AnalyseLines(c.lines);
    EXPECT_EQ(outcome.result.status, AnalysisStatus::kRefused);
    EXPECT_EQ(outcome.result.message, c.message);
    EXPECT_TRUE(outcome.text.ends_with(c.message + "\n"));
    if (c.message.starts_with("The netlist has no ")) {
      EXPECT_EQ(outcome.text, c.message + "\n");
    }
    EXPECT_EQ(outcome.text.starts_with("Syntax Error\n" + c.message), c.syntax);
  }
}

// A sink whose memory runs out while the given polynomial is being expanded: an allocation
// that fails anywhere in the analysis, also where no address-space limit can be set.
class ExhaustedSink : public StreamSink {
 public:
  ExhaustedSink(std::ostream& out, ExpansionMode failing) : StreamSink(out), failing(failing) {}
  void CountProduct(ExpansionMode mode) override {
    if (mode == failing) throw std::bad_alloc();
  }

 private:
  ExpansionMode failing;
};

// Memory running out is a refusal, in the dialogue as in the batch form (both analyse so), by
// every engine; the work window keeps what it showed before.
TEST(AnalyseTest, MemoryRunningOutIsARefusal) {
  const std::string message =
      "The analysis of H(z) needs more memory than the analyser could obtain";
  const std::vector<std::string> lines = {"IN 1", "OUT 2", "A 1 2", "D 2 1"};
  AnalysisOptions reference;
  reference.referenceEngine = true;
  for (const AnalysisOptions& options : {AnalysisOptions{}, reference}) {
    for (const ExpansionMode failing : {ExpansionMode::kNumerator, ExpansionMode::kDenominator}) {
      std::ostringstream out;
      ExhaustedSink sink(out, failing);
      const AnalysisResult result = Analyse(lines, sink, options);
      EXPECT_EQ(result.status, AnalysisStatus::kRefused);
      EXPECT_EQ(result.message, message);
      // The dialogue shows the numerator while the denominator is expanded.
      const std::string shown = failing == ExpansionMode::kDenominator
                                    ? "\n         + 1 \nH(z) = " + Rule(66) + " *\n"
                                    : "\n";
      EXPECT_EQ(out.str(), shown + message + "\n");
    }
  }
}

// The original bounds refuse exactly what lies beyond them: each netlist at a bound is
// analysed, one step beyond it is refused with the option and analysed without.
TEST(AnalyseTest, OriginalBoundsRefuseExactlyWhatLiesBeyondThem) {
  struct Case {
    std::vector<std::string> atBound;
    std::vector<std::string> beyond;
    std::string message;
  };
  std::vector<std::string> lines200 = ParallelLinks(1);
  lines200.resize(200, "* comment");
  std::vector<std::string> lines201 = lines200;
  lines201.push_back("* comment");
  const std::vector<Case> cases = {
      {lines200, lines201, "The netlist has more than 200 lines"},
      {ParallelLinks(49), ParallelLinks(50),
       "The graph has more than 50 nodes after series reduction"},
      {ParallelSections(4, 3), ParallelSections(5, 3),  // 81 and 243 terms
       "A polynomial of H(z) has more than 199 distinct terms"},
      {DelayFreeLoop(49), DelayFreeLoop(50), "A delay-free path holds more than 50 branches"},
  };
  const AnalysisOptions original = OriginalBoundsOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(AnalyseLines(c.atBound, original).result.status, AnalysisStatus::kDone);
    const Outcome refused = AnalyseLines(c.beyond, original);
    EXPECT_EQ(refused.result.status, AnalysisStatus::kRefused);
    EXPECT_EQ(refused.result.message, c.message);
    EXPECT_TRUE(refused.text.ends_with(c.message + "\n"));
    EXPECT_EQ(AnalyseLines(c.beyond).result.status, AnalysisStatus::kDone);
  }
}

// 199 is prime, so no chain of parallel sections has exactly that many terms; 200 is the
// smallest count refused, and 160 just below it is analysed.
TEST(AnalyseTest, OriginalTermBoundRefusesTheTwoHundredthTerm) {
  // The numerator of a chain of sections of 2, 2, 2, 5, 5 parallel symbols: 200 terms.
  auto sections = [](const std::vector<int>& widths) {
    std::vector<std::string> lines = {"IN 1", "OUT " + std::to_string(widths.size() + 1)};
    for (std::size_t i = 0; i < widths.size(); ++i) {
      for (int s = 0; s < widths[i]; ++s) {
        lines.push_back(std::string(1, static_cast<char>('A' + s)) + std::to_string(i + 1) + " " +
                        std::to_string(i + 1) + " " + std::to_string(i + 2));
      }
    }
    return lines;
  };
  const AnalysisOptions original = OriginalBoundsOptions();
  EXPECT_EQ(AnalyseLines(sections({2, 2, 2, 5, 4}), original).result.status,
            AnalysisStatus::kDone);
  EXPECT_EQ(AnalyseLines(sections({2, 2, 2, 5, 5}), original).result.status,
            AnalysisStatus::kRefused);
}

// --- The printed H(z) against the transfer function solved numerically. ---

struct Evaluation {
  std::map<std::string, double> symbols;
  Complex zInverse;
};

Complex SymbolValue(const std::string& word, const Evaluation& at) {
  if (word[0] == '!') return 1.0 / at.symbols.at(word.substr(1));
  return at.symbols.at(word);
}

// Reads what the printer writes: signed terms of numbers, symbols and z^(-k), groups in
// parentheses followed by their common factors.
class PrintedExpression {
 public:
  explicit PrintedExpression(const std::string& text) {
    // z^(-k) becomes the word z^k; parentheses become words of their own.
    std::string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 4, "z^(-") == 0) {
        const std::size_t close = text.find(')', i);
        spaced += " z^" + text.substr(i + 4, close - i - 4) + " ";
        i = close;
      } else if (text[i] == '(' || text[i] == ')') {
        spaced += std::string(" ") + text[i] + " ";
      } else {
        spaced += text[i];
      }
    }
    std::istringstream words(spaced);
    for (std::string word; words >> word;) tokens.push_back(word);
  }

  Complex Evaluate(const Evaluation& at) {
    if (tokens.size() == 1 && tokens[0] == "1") return 1.0;
    Complex total = 0.0;
    while (position < tokens.size()) total += Item(at);
    return total;
  }

 private:
  bool AtSign() const {
    return position < tokens.size() && (tokens[position] == "+" || tokens[position] == "-");
  }

  double Sign() {
    if (!AtSign()) return 1.0;
    return tokens[position++] == "-" ? -1.0 : 1.0;
  }

  Complex Item(const Evaluation& at) {
    const double sign = Sign();
    if (position < tokens.size() && tokens[position] == "(") {
      ++position;
      Complex sum = 0.0;
      while (position < tokens.size() && tokens[position] != ")") sum += Item(at);
      ++position;
      return sign * sum * Factors(at);
    }
    return sign * Factors(at);
  }

  Complex Factors(const Evaluation& at) {
    Complex product = 1.0;
    while (position < tokens.size() && !AtSign() && tokens[position] != "(" &&
           tokens[position] != ")") {
      const std::string& word = tokens[position++];
      if (word.starts_with("z^")) {
        product *= std::pow(at.zInverse, std::stoi(word.substr(2)));
      } else if (std::isdigit(static_cast<unsigned char>(word[0]))) {
        product *= std::stod(word);
      } else {
        product *= SymbolValue(word, at);
      }
    }
    return product;
  }

  std::vector<std::string> tokens;
  std::size_t position = 0;
};

struct PrintedResult {
  std::string numerator, denominator, numeratorFactors, denominatorFactors;
};

PrintedResult SplitScreen(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  std::size_t fraction = 0;
  while (!lines[fraction].starts_with("H(z) = ")) ++fraction;
  std::size_t start = fraction;
  while (!lines[start - 1].empty()) --start;
  PrintedResult result;
  for (std::size_t i = start; i < fraction; ++i) result.numerator += lines[i] + " ";
  std::size_t i = fraction + 1;
  for (; !lines[i].empty(); ++i) result.denominator += lines[i] + " ";
  result.numeratorFactors = lines[i + 1];
  result.denominatorFactors = lines[i + 3];
  return result;
}

Complex PrintedTransfer(const std::string& text, const Evaluation& at) {
  const PrintedResult printed = SplitScreen(text);
  auto value = [&](const std::string& part) {
    if (part.find("Z E R O") != std::string::npos) return Complex(0.0);
    return PrintedExpression(part).Evaluate(at);
  };
  return value(printed.numerator) / value(printed.denominator) *
         value(printed.numeratorFactors) / value(printed.denominatorFactors);
}

struct TestBranch {
  std::string name;  // "D" for a delay, "M" for a number, else a symbol
  int from, to;
  double coefficient;
};

std::optional<Complex> SolvedTransfer(int nodes, int input, int output,
                                      const std::vector<TestBranch>& branches, const Evaluation& at) {
  std::vector<std::vector<Complex>> a(nodes, std::vector<Complex>(nodes + 1, 0.0));
  for (int k = 0; k < nodes; ++k) a[k][k] = 1.0;
  for (const TestBranch& branch : branches) {
    Complex gain = branch.coefficient != 0.0 ? branch.coefficient : 1.0;
    if (branch.name == "D") {
      gain *= at.zInverse;
    } else if (branch.name != "M") {
      gain *= SymbolValue(branch.name, at);
    }
    a[branch.to - 1][branch.from - 1] -= gain;
  }
  a[input - 1][nodes] = 1.0;
  for (int c = 0; c < nodes; ++c) {
    int pivot = c;
    for (int r = c + 1; r < nodes; ++r) {
      if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
    }
    if (std::abs(a[pivot][c]) < 1e-6) return std::nullopt;
    std::swap(a[c], a[pivot]);
    for (int r = 0; r < nodes; ++r) {
      if (r == c) continue;
      const Complex f = a[r][c] / a[c][c];
      for (int k = c; k <= nodes; ++k) a[r][k] -= f * a[c][k];
    }
  }
  return a[output - 1][nodes] / a[output - 1][output - 1];
}

std::vector<std::string> NetlistOf(int input, int output, const std::vector<TestBranch>& branches) {
  std::vector<std::string> lines = {"IN " + std::to_string(input), "OUT " + std::to_string(output)};
  for (const TestBranch& branch : branches) {
    std::string line = branch.name + " " + std::to_string(branch.from) + " " + std::to_string(branch.to);
    if (branch.coefficient != 0.0) line += " " + std::to_string(branch.coefficient);
    lines.push_back(line);
  }
  return lines;
}

// Returns the number of evaluations compared (a singular graph at a point is skipped).
int ExpectPrintedEqualsSolved(int nodes, int input, int output,
                               const std::vector<TestBranch>& branches, std::mt19937& random,
                               const std::vector<std::string>& symbols) {
  const Outcome outcome = AnalyseLines(NetlistOf(input, output, branches));
  EXPECT_EQ(outcome.result.status, AnalysisStatus::kDone) << outcome.text;
  if (outcome.result.status != AnalysisStatus::kDone) return 0;
  std::uniform_real_distribution<double> real(-1.5, 1.5);
  int compared = 0;
  for (int trial = 0; trial < 3; ++trial) {
    Evaluation at;
    for (const std::string& symbol : symbols) at.symbols[symbol] = real(random);
    at.zInverse = Complex(real(random), real(random));
    const std::optional<Complex> solved = SolvedTransfer(nodes, input, output, branches, at);
    if (!solved) continue;
    const Complex printed = PrintedTransfer(outcome.text, at);
    EXPECT_LT(std::abs(printed - *solved), 1e-7 * (1.0 + std::abs(*solved))) << outcome.text;
    ++compared;
  }
  return compared;
}

TEST(AnalyseTest, PrintedTransferFunctionMatchesTheSolvedGraph) {
  std::mt19937 random(1220);
  const std::vector<std::string> symbols = {"A", "B", "C", "G", "K", "R", "X1", "P2"};
  const std::vector<std::string> names = {"A", "B", "C", "G", "K", "!R", "X1", "P2"};
  const std::vector<double> numbers = {2.0, 3.0, -2.0, -1.0, 4.0, 1.0};
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const int nodes = 2 + static_cast<int>(random() % 5);
    const int input = 1 + static_cast<int>(random() % nodes);
    const int output = 1 + static_cast<int>(random() % nodes);
    std::vector<TestBranch> branches;
    const int count = 1 + static_cast<int>(random() % 9);
    for (int i = 0; i < count; ++i) {
      TestBranch branch;
      branch.from = 1 + static_cast<int>(random() % nodes);
      branch.to = 1 + static_cast<int>(random() % nodes);
      branch.coefficient = 0.0;
      switch (random() % 4) {
        case 0: branch.name = "D"; break;
        case 1: branch.name = "M"; branch.coefficient = numbers[random() % numbers.size()]; break;
        default: branch.name = names[random() % names.size()];
      }
      if (branch.name == "D" && random() % 4 == 0) branch.coefficient = 3.0;  // a weighted delay
      branches.push_back(branch);
    }
    compared += ExpectPrintedEqualsSolved(nodes, input, output, branches, random, symbols);
  }
  EXPECT_GT(compared, 900);
}

// Beyond the widths the full texts are carried: names longer than a key word, chains that
// merge into names of more than 16 characters, parallel branches that fill entries of more
// than 20; among them names that end in other names (BA, KA and A).
TEST(AnalyseTest, LongAndOverlappingNamesStillGiveTheSolvedTransfer) {
  std::mt19937 random(2012);
  const std::vector<std::string> symbols = {"A", "BA", "KA", "R", "!R", "LONGNAMEXYZ", "QWERTYUIOP12"};
  const std::vector<std::string> values = {"A", "BA", "KA", "R", "LONGNAMEXYZ", "QWERTYUIOP12"};
  int compared = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const int nodes = 2 + static_cast<int>(random() % 4);
    std::vector<TestBranch> branches;
    const int count = 2 + static_cast<int>(random() % 10);
    for (int i = 0; i < count; ++i) {
      TestBranch branch;
      // Most branches between few node pairs, so that they run in parallel and in series.
      branch.from = 1 + static_cast<int>(random() % nodes);
      branch.to = random() % 3 == 0 ? branch.from % nodes + 1 : 1 + static_cast<int>(random() % nodes);
      branch.coefficient = 0.0;
      switch (random() % 4) {
        case 0: branch.name = "D"; break;
        case 1: branch.name = "M"; branch.coefficient = random() % 2 == 0 ? 2.0 : -0.5; break;
        default: branch.name = symbols[random() % symbols.size()];
      }
      branches.push_back(branch);
    }
    compared += ExpectPrintedEqualsSolved(nodes, 1, nodes, branches, random, values);
  }
  EXPECT_GT(compared, 500);
}

TEST(AnalyseTest, DirectFormTwoOfOrderFourCarriesItsLongEntries) {
  // Node 1 input, 2 the adder w, 3..6 the delayed w, 7 output. The feedback taps merge into
  // one diagonal entry of more than 20 characters.
  std::vector<TestBranch> branches = {{"M", 1, 2, 1.0}, {"B0", 2, 7, 0.0}};
  for (int k = 1; k <= 4; ++k) {
    branches.push_back({"D", k == 1 ? 2 : k + 1, k + 2, 0.0});
    branches.push_back({"A" + std::to_string(k), k + 2, 2, 0.0});
    branches.push_back({"B" + std::to_string(k), k + 2, 7, 0.0});
  }
  std::mt19937 random(4);
  EXPECT_EQ(ExpectPrintedEqualsSolved(7, 1, 7, branches, random,
                                      {"A1", "A2", "A3", "A4", "B0", "B1", "B2", "B3", "B4"}),
            3);
  const Outcome outcome = AnalyseLines(NetlistOf(1, 7, branches));
  EXPECT_NE(outcome.text.find("A4 z^(-4)"), std::string::npos) << outcome.text;
}

}  // namespace
}  // namespace korvel
