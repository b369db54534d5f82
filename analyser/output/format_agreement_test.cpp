// Every format, read back, must give the same H(z) as the printed text at random points.
#include <gtest/gtest.h>

#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "analyser/output/output_test_support.h"

namespace korvel {
namespace {

using namespace korvel::testing;
using Complex = std::complex<double>;
using Point = std::map<std::string, double>;  // symbol values; "z" is passed apart

// Splits at white space and cuts one leading parenthesis off a longer token, so "(K" gives "(" and
// "K". A closing parenthesis is not cut off and must already stand alone for TextPolynomial to see
// the end of a group.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::istringstream in(text);
  for (std::string token; in >> token;) {
    if (token.size() > 1 && token[0] == '(') {
      tokens.push_back("(");
      token.erase(0, 1);
    }
    tokens.push_back(token);
  }
  return tokens;
}

// Looks at the first character only, so a sign must have been removed before. The cast matters
// because isdigit is undefined for negative values, which bytes of non-ASCII names can be where
// char is signed.
bool IsNumber(const std::string& token) {
  return !token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) != 0);
}

// One printed symbol word, a delay power z^(-k) or a number.
Complex TextFactor(const std::string& token, const Point& point, Complex z) {
  if (IsNumber(token)) return std::stod(token);
  // For "z^(-2)" the rest from position 4 is "2)"; stoi stops at the parenthesis and gives 2, and
  // the minus makes it z to the power -2.
  if (token.rfind("z^(-", 0) == 0) return std::pow(z, -std::stoi(token.substr(4)));
  // The point holds plain names only, so "!R" is looked up as R and inverted. An unknown name
  // makes at() throw instead of counting as zero.
  if (token[0] == '!') return 1.0 / point.at(token.substr(1));
  return point.at(token);
}

// The printed polynomial: groups "( ± terms ) factors z^(-k)" and single terms.
Complex TextPolynomial(const std::vector<std::string>& tokens, const Point& point, Complex z) {
  Complex total = 0.0;
  std::size_t i = 0;
  // Multiplies factors into the product and moves the shared i up to the next sign, closing
  // parenthesis or end. With no factor there the product comes back unchanged.
  auto factorsUntilSign = [&](Complex product) {
    while (i < tokens.size() && tokens[i] != "+" && tokens[i] != "-" && tokens[i] != ")") {
      product *= TextFactor(tokens[i++], point, z);
    }
    return product;
  };
  while (i < tokens.size()) {
    // The terms inside a group carry their own signs, so a plus in front of the parenthesis is
    // merely stepped over.
    if (tokens[i] == "+" && i + 1 < tokens.size() && tokens[i + 1] == "(") ++i;
    if (tokens[i] == "(") {
      ++i;
      Complex group = 0.0;
      while (tokens[i] != ")") {
        // Takes one token as the sign whatever it is, so the first term in a group needs a written
        // sign too; without one its first factor would be lost.
        const double sign = tokens[i++] == "-" ? -1.0 : 1.0;
        group += factorsUntilSign(sign);
      }
      ++i;
      // What follows the closing parenthesis multiplies the whole group: "( + A - B ) K z^(-1)"
      // adds (A - B) * K / z.
      total += factorsUntilSign(group);
    } else {
      const double sign = tokens[i++] == "-" ? -1.0 : 1.0;
      total += factorsUntilSign(sign);
    }
  }
  return total;
}

// The batch text: numerator and denominator lines around "H(z) = ", the factor lines below.
Complex TextValue(const std::string& text, const Point& point, Complex z) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The line with "H(z) = " is the anchor for all other positions. If it is absent, at() throws at
  // the end of the lines and the search does not run on.
  std::size_t fraction = 0;
  while (lines.at(fraction).rfind("H(z) = ", 0) != 0) ++fraction;
  std::string numerator;
  // Walks upwards to the blank line above the fraction and puts each line in front of those
  // gathered so far, which restores the reading order of a numerator broken over several lines.
  for (std::size_t i = fraction; i-- > 0 && !lines[i].empty();) numerator = lines[i] + " " + numerator;
  std::string denominator;
  std::size_t i = fraction + 1;
  for (; !lines.at(i).empty(); ++i) denominator += lines[i] + " ";
  auto polynomial = [&](const std::string& line) {
    // A zero numerator is printed as spaced letters, which TextPolynomial would otherwise look up
    // as symbols.
    if (line.find("Z E R O") != std::string::npos) return Complex(0.0);
    return TextPolynomial(Tokens(line), point, z);
  };
  auto factor = [&](const std::string& line) {
    Complex product = 1.0;
    for (const std::string& token : Tokens(line)) product *= TextFactor(token, point, z);
    return product;
  };
  // Here i is the blank line that ended the denominator. The factor of the numerator is one line
  // below it and that of the denominator three below, so a changed layout of the text needs new
  // offsets here.
  return polynomial(numerator) / polynomial(denominator) * factor(lines.at(i + 1)) /
         factor(lines.at(i + 3));
}

// The LaTeX equation: [front \cdot] \frac{N}{D}, names back in printed form.
std::string LatexName(const std::string& token, int& exponent) {
  // A joined name is taken apart at its first dot and the rest handled by recursion. An exponent
  // stands behind the last part and belongs to the whole name, hence the ignored one on the left:
  // "K{\cdot}G^{2}" gives the name K∙G with exponent 2.
  const std::string dot = "{\\cdot}";
  const std::size_t joined = token.find(dot);
  if (joined != std::string::npos) {
    int ignored = 1;
    return LatexName(token.substr(0, joined), ignored) + "\u2219" +
           LatexName(token.substr(joined + dot.size()), exponent);
  }
  std::string name;
  std::size_t i = 0;
  // Set before parsing, since a token without "^{" stands for the first power. In full,
  // "\mathit{AB}_{12}^{-1}" gives the name AB12 and the exponent -1.
  exponent = 1;
  if (token.rfind("\\text{", 0) == 0) {
    i = token.find('}');
    name = token.substr(6, i - 6);
    ++i;
  } else if (token.rfind("\\mathit{", 0) == 0) {
    i = token.find('}');
    name = token.substr(8, i - 8);
    ++i;
  } else {
    name = token.substr(0, 1);
    i = 1;
  }
  // At this point i is just behind the base of the name; a subscript is appended to it without its
  // braces, and i moves on to a possible exponent.
  if (token.compare(i, 2, "_{") == 0) {
    const std::size_t close = token.find('}', i);
    name += token.substr(i + 2, close - i - 2);
    i = close + 1;
  }
  if (token.compare(i, 2, "^{") == 0) exponent = std::stoi(token.substr(i + 2));
  return name;
}

// Reads one term from position i and leaves i on the sign token that begins the next one, where
// LatexSum goes on.
Complex LatexProduct(const std::vector<std::string>& tokens, std::size_t& i, const Point& point,
                     Complex z) {
  Complex product = 1.0;
  for (; i < tokens.size() && tokens[i] != "+" && tokens[i] != "-"; ++i) {
    std::string token = tokens[i];
    // The writer sets the minus of a first term directly before it, as in "-2" or "-K", so it
    // arrives inside the token and not as a token of its own.
    if (token[0] == '-') {
      product = -product;
      token.erase(0, 1);
    }
    if (IsNumber(token)) {
      product *= std::stod(token);
    } else if (token == "\\cdot") {
      // Within a product \cdot introduces the power of ten of a number. For "1.5 \cdot 10^{-7}"
      // the 1.5 is already in the product; the next token, from position 4, reads -7. The
      // increment consumes that token, which would otherwise be read as the number 10.
      product *= std::pow(10.0, std::stoi(tokens[++i].substr(4)));
    } else if (token.rfind("z^{", 0) == 0) {
      product *= std::pow(z, std::stoi(token.substr(3)));
    } else {
      int exponent = 1;
      const std::string name = LatexName(token, exponent);
      product *= std::pow(point.at(name), exponent);
    }
  }
  return product;
}

Complex LatexSum(const std::string& text, const Point& point, Complex z) {
  const std::vector<std::string> tokens = Tokens(text);
  Complex sum = 0.0;
  std::size_t i = 0;
  while (i < tokens.size()) {
    double sign = 1.0;
    // Only a sign that stands alone is taken here; one attached to the first term is left to
    // LatexProduct.
    if (tokens[i] == "+" || tokens[i] == "-") sign = tokens[i++] == "-" ? -1.0 : 1.0;
    sum += sign * LatexProduct(tokens, i, point, z);
  }
  return sum;
}

// Splits "\frac{X}{Y}" at position i into X and Y, moving i behind it.
std::pair<std::string, std::string> Fraction(const std::string& text, std::size_t& i) {
  std::string parts[2];
  i += 5;  // "\frac"
  for (std::string& part : parts) {
    // Counting the depth keeps inner braces from ending a part: in "\frac{a_{1}}{b}" the first
    // part is "a_{1}". The loop stops one behind the outer closing brace, which is the opening
    // brace of the next part, and the length leaves that closing brace out.
    int depth = 0;
    const std::size_t start = i + 1;
    do {
      if (text[i] == '{') ++depth;
      if (text[i] == '}') --depth;
      ++i;
    } while (depth > 0);
    part = text.substr(start, i - start - 1);
  }
  return {parts[0], parts[1]};
}

Complex LatexValue(const std::string& text, const Point& point, Complex z) {
  std::size_t i = text.find("= ") + 2;
  Complex front = 1.0;
  // A front factor is recognised by a \cdot directly followed by \frac. The \cdot of a power of
  // ten is followed by 10 and does not match.
  if (text.find(" \\cdot \\frac{", i) != std::string::npos) {
    const std::size_t dot = text.find(" \\cdot \\frac{", i);
    if (text.compare(i, 5, "\\frac") == 0) {
      const auto [top, bottom] = Fraction(text, i);
      front = LatexSum(top, point, z) / LatexSum(bottom, point, z);
    } else {
      front = LatexSum(text.substr(i, dot - i), point, z);
    }
    // Steps over the 7 characters of " \cdot " so that Fraction starts on the backslash of the
    // main \frac, as it requires.
    i = dot + 7;
  }
  const auto [top, bottom] = Fraction(text, i);
  return front * LatexSum(top, point, z) / LatexSum(bottom, point, z);
}

Complex JsonTerm(const Json& term, const Point& point, Complex z) {
  // The power counts delays, so it is negated for z. Symbol exponents are used as they are, and a
  // negative one gives a reciprocal.
  Complex value = term["factor"].Number() * std::pow(z, -term["power"].Number());
  for (const Json& symbol : term["symbols"].Array()) {
    value *= std::pow(point.at(symbol["name"].String()), symbol["exponent"].Number());
  }
  return value;
}

Complex JsonValue(const std::string& text, const Point& point, Complex z) {
  std::size_t i = 0;
  const Json json = ReadJson(text, i);
  auto sum = [&](const Json& terms) {
    Complex total = 0.0;
    for (const Json& term : terms.Array()) total += JsonTerm(term, point, z);
    return total;
  };
  // The sums hold the polynomials without their common factors, so both factors have to be brought
  // in to compare with the text.
  return sum(json["numerator"]) / sum(json["denominator"]) *
         JsonTerm(json["numerator_factor"], point, z) /
         JsonTerm(json["denominator_factor"], point, z);
}

// Netlists whose numbers the text shows exactly, with common factors, reciprocals, a
// factor cancelled, parenthesised groups and a zero numerator between them.
std::vector<std::string> Netlists() {
  // In the C++ strings below a hex escape runs on while hex digits follow. The G after \xF9 and
  // the blank after \x80 end it; a letter from A to F there would become part of the byte.
  std::vector<std::string> files;
  for (const char* name : {"FIRST", "DF1", "DF2", "TDF2", "CASCADE", "ALLPASS", "LATTICE", "FIR4"}) {
    files.push_back(ExamplePath(std::string(name) + ".PSC"));
  }
  // The worked example: K common to the numerator, a group per power in the denominator.
  files.push_back(Fixture("kout_worked.net",
                          "IN 1 0\nOUT 4 0\nK 1 2\nM 2 3 0.5\nM 2 4 2\nD 3 4\nG 4 5\nD 5 2\n"));
  // !R common to the numerator goes below; R common to both cancels.
  files.push_back(Fixture("kout_reciprocal.net",
                          "IN 1 0\nOUT 3 0\n!R 1 2\nA 2 3\nB 2 3\nD 3 4\nR 4 3\n"));
  // Names as the editor writes them: coefficients joined by the dot (byte 0xF9), a Cyrillic
  // letter (byte 0x80), a name that is no identifier.
  files.push_back(Fixture("kout_names.net",
                          "IN 1 0\nOUT 3 0\nK\xF9G 1 2\nM 2 3 0.5\nD 3 4\n\x80 4 3\n"
                          "X1 2 3\nE 1 3\n"));
  return files;
}

Point RandomPoint(const std::string& json, std::mt19937& random) {
  std::size_t i = 0;
  const Json parsed = ReadJson(json, i);
  // The lower bound keeps symbol values away from zero, because reciprocals divide by them.
  std::uniform_real_distribution<double> value(0.2, 1.5);
  Point point;
  for (const Json& name : parsed["symbols"].Array()) point[name.String()] = value(random);
  return point;
}

TEST(FormatAgreement, LatexAndJsonGiveTheTextsValueAtRandomPoints) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<double> angle(0.0, 6.283);
  std::uniform_real_distribution<double> radius(0.6, 1.4);
  for (const std::string& file : Netlists()) {
    SCOPED_TRACE(file);
    const KorvelRun text = Korvel({file});
    const KorvelRun latex = Korvel({"--format", "latex", file});
    const KorvelRun json = Korvel({"--format", "json", file});
    // Stops before parsing: the point takes its names from the JSON and the expected value comes
    // from the text, so both runs must have worked.
    ASSERT_EQ(text.exitCode, 0) << text.err;
    ASSERT_EQ(json.exitCode, 0) << json.err;
    for (int trial = 0; trial < 5; ++trial) {
      const Point point = RandomPoint(json.out, random);
      const Complex z = std::polar(radius(random), angle(random));
      const Complex expected = TextValue(text.out, point, z);
      EXPECT_LT(std::abs(LatexValue(latex.out, point, z) - expected), 1e-9 * std::abs(expected))
          << latex.out;
      EXPECT_LT(std::abs(JsonValue(json.out, point, z) - expected), 1e-9 * std::abs(expected))
          << json.out;
    }
  }
}

// The same through SymPy, when Debian's python3 has it.
TEST(FormatAgreement, PythonGivesTheTextsValueAtRandomPoints) {
  if (std::system("/usr/bin/python3 -c 'import sympy' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "/usr/bin/python3 with sympy is not installed";
  }
  std::mt19937 random(99);
  std::uniform_real_distribution<double> angle(0.0, 6.283);
  for (const std::string& file : Netlists()) {
    SCOPED_TRACE(file);
    const KorvelRun text = Korvel({file});
    const KorvelRun json = Korvel({"--format", "json", file});
    const KorvelRun python = Korvel({"--format", "python", file});
    const Point point = RandomPoint(json.out, random);
    const Complex z = std::polar(0.9, angle(random));
    // The expression after "H = " through sympify, with the declared symbols as locals.
    std::string script = python.out + "import sys\nnames = dict(globals())\n" +
                         "expression = sympy.sympify(open(sys.argv[1]).read().split('\\nH = ')[1], "
                         "locals=names)\nvalues = {z: sympy.Float(" +
                         std::to_string(z.real()) + ") + sympy.I*sympy.Float(" +
                         std::to_string(z.imag()) + ")}\n";
    // The script receives its numbers through to_string, with six decimals. The expected value
    // must use the same rounded numbers, for example 0.123457 for 0.123456789, or the rounding
    // alone would exceed the tolerance of 1e-9.
    Point exact = point;
    for (auto& [name, value] : exact) {
      script += "values[sympy.Symbol('" + name + "')] = " + std::to_string(value) + "\n";
      value = std::stod(std::to_string(value));
    }
    script += "v = complex(expression.subs(values).evalf(30))\nprint(repr(v.real), repr(v.imag))\n";
    // The script runs the printed Python first, which declares the symbols, and then reads the
    // same output again as text from its argument to find the expression.
    const std::string scriptFile = Fixture("kout_check.py", script);
    const std::string sourceFile = Fixture("kout_source.py", python.out);
    std::FILE* pipe = popen(("/usr/bin/python3 " + scriptFile + " " + sourceFile).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    double re = 0;
    double im = 0;
    ASSERT_EQ(std::fscanf(pipe, "%lf %lf", &re, &im), 2) << script;
    pclose(pipe);
    // Rounds z just as the script received it, for the same reason as the symbol values.
    const Complex zz(std::stod(std::to_string(z.real())), std::stod(std::to_string(z.imag())));
    const Complex expected = TextValue(text.out, exact, zz);
    EXPECT_LT(std::abs(Complex(re, im) - expected), 1e-9 * std::abs(expected)) << python.out;
  }
}

}  // namespace
}  // namespace korvel
