// The example schematics: korvel's H(z) for each against the transfer function of its
// structure, and each example re-made by its key script in the editor.
#include <unistd.h>

#include <cctype>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_run.h"

namespace e2e {
namespace {

using Complex = std::complex<double>;
using Symbols = std::map<std::string, double>;


// Reads in binary so that files compare byte for byte; a file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// korvel's printed polynomials as expressions: signs, numbers, symbols, z^(-k) and groups in
// parentheses, with products written side by side.
class PrintedExpression {
 public:
  // Only a reference to symbols is kept, so the map must outlive this object.
  PrintedExpression(const std::string& text, Complex z, const Symbols& symbols)
      : z_(z), symbols_(symbols) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
      // Opening parentheses are split off the front of a word, so "(+ A" becomes "(", "+", "A". A
      // closing one must already stand alone: "B)" would be looked up as a symbol and fail.
      while (word.size() > 1 && word[0] == '(' && word.rfind("z^(", 0) != 0) {
        tokens_.push_back("(");
        word.erase(0, 1);
      }
      tokens_.push_back(word);
    }
  }

  // False when the text is not such an expression or names an unknown symbol.
  bool Evaluate(Complex& value) {
    // The position and the error flag are not reset, so an object can be evaluated only once.
    // Leftover tokens, such as a stray ")", also make the result false.
    value = Sum();
    return ok_ && next_ == tokens_.size();
  }

 private:
  bool AtSign() const { return next_ < tokens_.size() && (Peek() == "+" || Peek() == "-"); }
  // Has no bounds check; callers compare next_ with the token count first.
  const std::string& Peek() const { return tokens_[next_]; }

  // The first sign is optional: "B" is read as a product before the loop, while "- A" starts from
  // 0 and goes straight into it.
  Complex Sum() {
    Complex total = 0;
    if (!AtSign()) total = Product();
    while (AtSign()) {
      const bool minus = tokens_[next_++] == "-";
      const Complex term = Product();
      total += minus ? -term : term;
    }
    return total;
  }

  // Multiplies factors until a sign, a ")" or the end. At least one is required, so two signs in a
  // row or an empty group is an error. The ")" is left for the factor that opened the group.
  Complex Product() {
    Complex product = 1;
    bool any = false;
    while (next_ < tokens_.size() && !AtSign() && Peek() != ")") {
      product *= Factor();
      any = true;
    }
    if (!any) ok_ = false;
    return product;
  }

  // Needs an unread token and always consumes at least one, so parsing ends even after an error.
  Complex Factor() {
    const std::string word = tokens_[next_++];
    if (word == "(") {
      const Complex inner = Sum();
      // The end test comes first, so a group that is never closed does not read past the tokens.
      if (next_ >= tokens_.size() || tokens_[next_++] != ")") ok_ = false;
      return inner;
    }
    if (word.rfind("z^(-", 0) == 0 && word.back() == ')') {
      // Offset 4 skips "z^(-" and atoi stops at the ")": "z^(-2)" gives 2, and with z = 2 the
      // factor is 0.25.
      return std::pow(z_, -std::atoi(word.c_str() + 4));
    }
    if (std::isdigit(static_cast<unsigned char>(word[0]))) return std::strtod(word.c_str(), nullptr);
    const auto symbol = symbols_.find(word);
    if (symbol == symbols_.end()) {
      ok_ = false;
      return 0;
    }
    return symbol->second;
  }

  Complex z_;
  const Symbols& symbols_;
  std::vector<std::string> tokens_;
  std::size_t next_ = 0;
  // Once false it stays false; parsing still runs on, and the value is then meaningless.
  bool ok_ = true;
};

// The four parts of korvel's result: numerator and denominator (over their continuation
// lines) and the two factor lines.
struct PrintedResult {
  std::string numerator, denominator, numeratorFactors, denominatorFactors;
  // Set only when the whole layout was recognised; the strings may be partly filled without it.
  bool found = false;
};

PrintedResult SplitResult(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  PrintedResult result;
  std::size_t h = 0;
  while (h < lines.size() && lines[h].rfind("H(z) = ", 0) != 0) ++h;
  // With nothing above the "H(z) = " line there can be no numerator.
  if (h == lines.size() || h == 0) return result;
  std::size_t first = h;
  while (first > 0 && lines[first - 1].rfind("      ", 0) == 0) --first;
  // The added space keeps the last word of a line apart from the first word of the next.
  for (std::size_t i = first; i < h; ++i) result.numerator += lines[i] + " ";
  std::size_t i = h + 1;
  for (; i < lines.size() && !lines[i].empty(); ++i) result.denominator += lines[i] + " ";
  if (i + 3 >= lines.size()) return result;
  result.numeratorFactors = lines[i + 1];
  result.denominatorFactors = lines[i + 3];
  result.found = lines[i + 2].rfind("    * ", 0) == 0;
  return result;
}

using TransferFunction = std::function<Complex(Complex, const Symbols&)>;

// file is the name without its extension; symbols lists each coefficient that h looks up, since a
// missing one makes at() throw.
struct Example {
  const char* file;
  std::vector<std::string> symbols;
  TransferFunction h;
};

// a1 and a2 are feedback gains that are added in the structure, hence their minus signs in the
// denominator.
Complex Biquad(Complex z, double b0, double b1, double b2, double a1, double a2) {
  const Complex u = 1.0 / z;
  return (b0 + b1 * u + b2 * u * u) / (1.0 - a1 * u - a2 * u * u);
}

Complex Biquad(Complex z, const Symbols& s, const std::string& prefix = "") {
  // The prefix goes between letter and digit: "B0" with prefix "2" becomes "B20", the name used by
  // the second section of CASCADE.
  auto at = [&](const char* name) { return s.at(prefix.empty() ? name : name[0] + prefix + name[1]); };
  return Biquad(z, at("B0"), at("B1"), at("B2"), at("A1"), at("A2"));
}

const std::vector<Example>& Examples() {
  static const std::vector<Example> examples = {
      {"FIRST", {"B0", "A1"},
       [](Complex z, const Symbols& s) { return s.at("B0") / (1.0 - s.at("A1") / z); }},
      {"LOGO", {"B0", "A1"},
       [](Complex z, const Symbols& s) { return s.at("B0") / (1.0 - s.at("A1") / z); }},
      {"DF1", {"B0", "B1", "B2", "A1", "A2"},
       [](Complex z, const Symbols& s) { return Biquad(z, s); }},
      {"DF2", {"B0", "B1", "B2", "A1", "A2"},
       [](Complex z, const Symbols& s) { return Biquad(z, s); }},
      {"TDF2", {"B0", "B1", "B2", "A1", "A2"},
       [](Complex z, const Symbols& s) { return Biquad(z, s); }},
      {"CASCADE", {"B10", "B11", "B12", "A11", "A12", "B20", "B21", "B22", "A21", "A22"},
       [](Complex z, const Symbols& s) { return Biquad(z, s, "1") * Biquad(z, s, "2"); }},
      {"ALLPASS", {"A"},
       [](Complex z, const Symbols& s) {
         return (s.at("A") + 1.0 / z) / (1.0 + s.at("A") / z);
       }},
      {"LATTICE", {"K1", "K2"},
       [](Complex z, const Symbols& s) {
         const double k1 = s.at("K1"), k2 = s.at("K2");
         // The middle term joins two paths with one delay, k1 and k1 * k2. With both at 0.5 it is
         // 0.75 / z.
         return 1.0 + k1 * (1 + k2) / z + k2 / (z * z);
       }},
      {"FIR4", {"B0", "B1", "B2", "B3", "B4"},
       [](Complex z, const Symbols& s) {
         Complex sum = 0;
         for (int k = 0; k <= 4; ++k) sum += s.at("B" + std::to_string(k)) * std::pow(z, -k);
         return sum;
       }},
  };
  return examples;
}

TEST(ExamplesTest, KorvelGivesTheTransferFunctionOfEachStructure) {
  // The fixed seed repeats the same draws on each run, so a failure can be reproduced.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> coefficient(-0.9, 0.9), angle(0, 6.283), radius(0.5, 2);
  for (const Example& example : Examples()) {
    const std::string path = kExamples + example.file + ".PSC";
    const ProgramResult run = RunProgram(std::string(BIN_DIR) + "/korvel", {path});
    ASSERT_EQ(run.exitCode, 0) << example.file << "\n" << run.err;
    const PrintedResult printed = SplitResult(run.out);
    ASSERT_TRUE(printed.found) << example.file << "\n" << run.out;
    // Comparing values at random points, not text, accepts any order of terms and any split into
    // common factors.
    for (int trial = 0; trial < 5; ++trial) {
      Symbols symbols;
      for (const std::string& name : example.symbols) symbols[name] = coefficient(random);
      const Complex z = std::polar(radius(random), angle(random));
      Complex n, d, fn, fd;
      ASSERT_TRUE(PrintedExpression(printed.numerator, z, symbols).Evaluate(n))
          << example.file << ": " << printed.numerator;
      ASSERT_TRUE(PrintedExpression(printed.denominator, z, symbols).Evaluate(d))
          << example.file << ": " << printed.denominator;
      ASSERT_TRUE(PrintedExpression(printed.numeratorFactors, z, symbols).Evaluate(fn))
          << example.file << ": " << printed.numeratorFactors;
      ASSERT_TRUE(PrintedExpression(printed.denominatorFactors, z, symbols).Evaluate(fd))
          << example.file << ": " << printed.denominatorFactors;
      // Evaluated left to right, this is (n / d) * (fn / fd), the fraction times its factored
      // part.
      const Complex printedH = n / d * fn / fd;
      const Complex expected = example.h(z, symbols);
      // The tolerance is relative above 1 and absolute below: an expected size of 50 allows 5e-8.
      EXPECT_LT(std::abs(printedH - expected), 1e-9 * std::max(1.0, std::abs(expected)))
          << example.file << " at z = " << z << "\n" << run.out;
    }
  }
}

// The parser itself, on korvel's printing rules: groups, common factors, wrapped lines.
TEST(ExamplesTest, PrintedExpressionsAreReadAsKorvelWritesThem) {
  const Symbols s = {{"A", 2}, {"B", 3}, {"E", 5}, {"G", 7}};
  struct Case { const char* text; Complex value; };
  // With z = 2 the results are easy to check by hand: (2 + 3) + 5 / 2 = 7.5, and (1 + 2) * 3 / 4 =
  // 2.25.
  const Complex z = 2;
  for (const Case& c : {Case{"+ 1 ", 1.0}, Case{"+ 2 + 0.500 z^(-1) ", 2.25},
                        Case{"(+ A + B ) + E z^(-1) ", 7.5}, Case{"- 0.500 A z^(-1) ", -0.5},
                        Case{"+ 1 - 2 G z^(-1) - 0.500 G z^(-2) ", 1 - 7 - 0.875},
                        Case{"+ (+ 1 + A ) B z^(-2) ", 0.25 * 9}, Case{"B ", 3.0},
                        Case{"1", 1.0}}) {
    Complex value;
    ASSERT_TRUE(PrintedExpression(c.text, z, s).Evaluate(value)) << c.text;
    EXPECT_NEAR(std::abs(value - c.value), 0, 1e-12) << c.text;
  }
  Complex ignored;
  // X is not in the map, and the next text never closes its group.
  EXPECT_FALSE(PrintedExpression("+ X ", z, s).Evaluate(ignored));
  EXPECT_FALSE(PrintedExpression("(+ A ", z, s).Evaluate(ignored));
}

TEST(ExamplesTest, EachExampleIsMadeByItsKeyScript) {
  // The process id keeps test runs at the same time out of each other's folders.
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("pellan_examples_" + std::to_string(getpid()));
  for (const Example& example : Examples()) {
    std::string name = example.file;
    std::string script = name;
    // The cast to unsigned char is required, as tolower is undefined for negative values.
    for (char& c : script) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::filesystem::path folder = work / name;
    std::filesystem::create_directories(folder);
    // The editor runs in the example's own folder, where the script must save the file that is
    // compared below.
    const ProgramResult run =
        RunProgram(std::string(BIN_DIR) + "/pellan",
                   {"--headless", "--keys", kExamples + "scripts/" + script + ".keys"}, "",
                   folder.string());
    EXPECT_EQ(run.exitCode, 0) << name << "\n" << run.err;
    EXPECT_EQ(ReadFile((folder / (name + ".PSC")).string()), ReadFile(kExamples + name + ".PSC"))
        << name;
  }
  // The checks above do not stop the test when they fail, so this cleanup is still reached.
  std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace e2e
