// The whole analysis against a slow, literal model of the text rules: fixed-width texts (16
// characters per name, 20 per matrix entry, 10 per key word, 60 per key, 255 per factor list)
// that are built, cut, searched and spliced as texts, the matrix entries re-read for every
// product, and the permutations made by the exchange sequence with its block skipping. On
// netlists whose texts fit those widths the analyser must print exactly the same screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyser/analysis/analysis.h"
#include "analyser/engine/reference_walk.h"
#include "analyser/netlist/netlist_tokens.h"
#include "analyser/text/number_format.h"
#include "analyser/text/text_sink.h"

namespace korvel {
namespace {

// ---------------------------------------------------------------------------------------
// The literal model. `fits` turns false as soon as a width would cut a text, a table would
// overflow, or a rule would act on a text it was not meant for (a plain search finding the
// end of a longer word): such a netlist is outside the comparison.

struct ModelBranch {
  // Upper-case with a blank at its end once Run has prepared it, and empty where the branch has a
  // number. After merging it can hold several words, such as "A D ".
  std::string name;
  int fromNode = 0;
  int toNode = 0;
  // Zero stands for no number: the branch then counts by its name alone, and products leave the
  // factor out.
  double coefficient = 0.0;
  // False while the loop search has the branch on its path, and for good once the search has
  // started from it.
  bool available = false;
  char kind = 'T';  // I, O, D or T (transmittance)
};

struct ModelEntry {
  // Signed branch numbers, each with a blank behind it, as in "-3 "; several terms stand in
  // parentheses, as in "(+0 -5 )".
  std::string text;
  bool nonZero = false;
};

struct ModelSlot {
  // Words in ascending order, each with its blank, so that equal products give equal texts
  // whatever the order of their factors.
  std::string key;
  // Zero marks a slot whose sum vanished or whose term is already printed. AddTerm fills the first
  // such slot before it takes a new one.
  double value = 0.0;
};

class LiteralModel {
 public:
  // The screen text from the work window's second row on, in bytes; nullopt when the
  // netlist leaves the widths.
  std::optional<std::string> Run(const std::vector<std::string>& lines);

  static int ToInteger(const std::string& token);
  static double ToReal(const std::string& token);

  // Whole numbers plainly, up to 0.01 in magnitude four digits in scientific form, else
  // three decimals; rounded half up on the number's shortest decimal digits.
  static std::string FormatNumber(double x);

 private:
  // Output with a 1-based column, like the console's cursor, which goes on in the next row
  // after column 80.
  void Write(const std::string& text) {
    for (const char c : text) {
      out += c;
      if (++column > 80) EndLine();
    }
  }
  void EndLine() {
    out += '\n';
    column = 1;
  }
  // A text that is too wide is cut and the run goes on with the cut text. The cleared flag makes
  // Run return nothing in the end, so no cut text reaches the comparison.
  std::string Cut(std::string text, std::size_t width) {
    if (text.size() > width) {
      fits = false;
      text.resize(width);
    }
    return text;
  }

  // Netlist format.
  static std::string NextToken(const std::string& line, std::size_t& position);
  void ReadRecords(const std::vector<std::string>& lines);

  // Graph.
  void SearchFrom(int node);
  void CheckDelayFreeLoops();
  void MergeThroughNode(int i, bool startSide);
  void ReduceSeries();
  void RenumberNodes();
  void BuildMatrix();

  // Expansion and terms.
  void SwapRows(int r);
  void SwapColumns(int k);
  void ExpandCofactor(int p, int q);
  void Permute(int m);
  void FindZeroRow();
  void AddProduct();
  void ExpandProduct(const std::string& prefix, double x, int level);
  static std::pair<std::string, double> NextTerm(std::string& s);
  void AddTerm(const std::string& prefix, double x, double sign);

  // Display.
  void PrintWrapped(const std::string& text);
  static bool Fails(const std::string& key, const std::string& w);
  static void DeleteWordFrom(std::string& key, const std::string& w);
  bool PrintPolynomial(std::string& factors);
  void PrintFactor(std::string list);
  void MoveReciprocals(std::string& from, std::string& to);
  void CancelFactors(std::string& numerator, std::string& denominator);

  bool fits = true;
  std::string out;
  int column = 1;

  // Entry 0 is the constant 1 that the matrix diagonal refers to; the records take 1 to 200.
  std::array<ModelBranch, 201> branches{};
  int recordCount = 0;
  std::vector<int> pathStack;
  int nodeCount = 0;
  int inputNode = 0;
  int outputNode = 0;

  std::array<std::array<ModelEntry, 51>, 51> matrix{};
  // perm[k] is the column taken in row k, both counted from 1.
  std::array<int, 51> perm{};
  int size = 0;
  // Highest row of the current permutation that holds a zero, or 0 for none. FindZeroRow sets it,
  // and Permute clears it once the block is passed over.
  int stopRow = 0;
  // Sign of the permutation at hand. Run sets the start value before each expansion, and Permute
  // keeps it in step with the exchanges.
  double productSign = 1.0;
  std::vector<std::string> factorSlots;

  std::array<ModelSlot, 201> slots{};  // 1 .. 200
  // First slot not yet in use. Run puts the end mark there before printing, which is why slot 200
  // takes no term.
  int nextSlot = 1;
};

std::string LiteralModel::NextToken(const std::string& line, std::size_t& position) {
  // position counts the characters already passed; the character behind it is line[position].
  while (position < line.size() && line[position] == ' ') ++position;
  // Position stays on the star, so every later field of the line comes out empty too: this is how
  // a comment after the fields ends the record.
  if (position < line.size() && line[position] == '*') return "";
  std::string token;
  while (position < line.size() && line[position] != ' ' && line[position] != '*') {
    token += line[position];
    ++position;
  }
  // A star that ends a token is passed like a blank, so "A*1 2" reads as A, 1 and 2.
  if (position < line.size()) ++position;  // left on the character that ended the token
  return token;
}

// Reads an optional sign, then decimal digits or, behind a $, hexadecimal ones: "-$10" gives -16.
// Any other character, a missing digit or a value outside -32768 to 32767 gives 0, which the graph
// code takes for no node.
int LiteralModel::ToInteger(const std::string& token) {
  std::size_t i = 0;
  int sign = 1;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) sign = token[i++] == '-' ? -1 : 1;
  const bool hex = i < token.size() && token[i] == '$';
  if (hex) ++i;
  if (i == token.size()) return 0;
  long value = 0;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return 0;
    value = value * (hex ? 16 : 10) + digit;
    // Anything above 40000 is out of range with either sign, and stopping here keeps a long row of
    // digits from overflowing value.
    if (value > 40000) return 0;
  }
  value *= sign;
  return value < -32768 || value > 32767 ? 0 : static_cast<int>(value);
}

// Checks the form by hand before strtod converts it, because strtod alone would also take "inf",
// hexadecimal numbers or a number with other text behind it. "5." and ".5" pass, while "." and
// "1E" give 0.
double LiteralModel::ToReal(const std::string& token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
    // The sign was passed before start, so a large negative exponent gives 0 by the same test as a
    // large positive one.
    if (i == start || std::atol(token.substr(start).c_str()) >= 4999) return 0.0;
  }
  if (i != token.size()) return 0.0;
  return std::strtod(token.c_str(), nullptr);
}

void LiteralModel::ReadRecords(const std::vector<std::string>& lines) {
  if (lines.size() > 200) fits = false;
  for (const std::string& whole : lines) {
    const std::string line = Cut(whole, 255);
    const std::size_t firstText = line.find_first_not_of(' ');
    // Empty lines and comment lines take no record number. A line of blanks alone does take one,
    // with an empty name and both nodes 0.
    if (line.empty() || (firstText != std::string::npos && line[firstText] == '*')) continue;
    std::size_t position = 0;
    ModelBranch& branch = branches[++recordCount];
    branch.name = Cut(NextToken(line, position), 16);
    branch.fromNode = ToInteger(NextToken(line, position));
    branch.toNode = ToInteger(NextToken(line, position));
    branch.coefficient = ToReal(NextToken(line, position));
  }
}

// Depth-first search from node a along free branches that are no delays. A path ends as a loop
// when it comes back to the start node of its first branch: "A 1 2" and "B 2 1" print the pairs 1
// 2 and 2 1.
void LiteralModel::SearchFrom(int a) {
  for (int j = 1; j <= recordCount; ++j) {
    ModelBranch& branch = branches[j];
    if (branch.kind != 'T' || !branch.available || branch.fromNode != a) continue;
    // Taken off the market for the rest of this path, so each path uses a branch once at most and
    // the recursion ends even in a graph full of loops.
    branch.available = false;
    pathStack.push_back(j);
    if (pathStack.size() > 50) fits = false;
    if (branch.toNode == branches[pathStack.front()].fromNode) {
      std::string line = "Delay free loop ->  ";
      for (const int b : pathStack) {
        line += std::to_string(branches[b].fromNode) + " " + std::to_string(branches[b].toNode) +
                "   ";
      }
      Write(line);
      EndLine();
    } else {
      SearchFrom(branch.toNode);
    }
    pathStack.pop_back();
    // Free again for other paths through the same branch.
    branch.available = true;
  }
}

void LiteralModel::CheckDelayFreeLoops() {
  for (int i = 1; i <= recordCount; ++i) {
    ModelBranch& branch = branches[i];
    if (branch.kind != 'T' || !branch.available) continue;
    // Not set back after the search: all loops through this branch are found now, and a later
    // start from another branch of the same loop would print it again.
    branch.available = false;
    pathStack = {i};
    SearchFrom(branch.toNode);
  }
}

// Removes branch i together with the node at one of its ends, if no other branch shares that end.
// With startSide the node is where i starts, and the branches that end there are led on to where i
// ends; otherwise everything is mirrored. X from 1 to 2 and a factor 0.5 from 2 to 3 become X from
// 1 to 3 with the number 0.5.
void LiteralModel::MergeThroughNode(int i, bool startSide) {
  ModelBranch& removed = branches[i];
  const int a = startSide ? removed.fromNode : removed.toNode;
  const int b = startSide ? removed.toNode : removed.fromNode;
  for (int j = 1; j <= recordCount; ++j) {
    if (j != i && (startSide ? branches[j].fromNode : branches[j].toNode) == a) return;
  }
  // Node 0 marks the branch as removed; ReduceSeries and BuildMatrix pass over it. If no branch
  // meets at the node, the removed one simply disappears.
  removed.fromNode = 0;
  removed.toNode = 0;
  for (int j = 1; j <= recordCount; ++j) {
    ModelBranch& receiver = branches[j];
    int& meeting = startSide ? receiver.toNode : receiver.fromNode;
    if (meeting != a) continue;
    meeting = b;
    receiver.name = Cut(receiver.name + removed.name, 16);
    // Zero means no number, so it must not be multiplied in: the receiver takes over the other
    // number, and two branches without numbers stay without one.
    if (receiver.coefficient == 0.0) {
      receiver.coefficient = removed.coefficient;
    } else if (removed.coefficient != 0.0) {
      receiver.coefficient = receiver.coefficient * removed.coefficient;
    }
  }
}

// One pass in record order, so the order of the records decides which branch absorbs which and in
// what order names are joined. The second attempt is made only if the first left the branch in
// place; the reference shows its current nodes.
void LiteralModel::ReduceSeries() {
  for (int i = 1; i <= recordCount; ++i) {
    const ModelBranch& branch = branches[i];
    if (branch.kind == 'I' || branch.kind == 'O' || branch.fromNode == 0) continue;
    MergeThroughNode(i, true);
    if (branch.fromNode != 0) MergeThroughNode(i, false);
  }
}

// Numbers the nodes 1, 2, 3 and so on in the order in which they first appear, record by record,
// start before end. Nodes 5, 2, 2, 5 become 1, 2, 2, 1.
void LiteralModel::RenumberNodes() {
  std::vector<int*> positions;
  for (int i = 1; i <= recordCount; ++i) {
    positions.push_back(&branches[i].fromNode);
    positions.push_back(&branches[i].toNode);
  }
  int next = 0;
  for (std::size_t p = 0; p < positions.size(); ++p) {
    const int old = *positions[p];
    if (old <= 0) continue;
    // New numbers are negative until all are given, so that a new 2 cannot be mistaken for an old
    // node 2 still waiting for its turn.
    --next;
    for (std::size_t later = p; later < positions.size(); ++later) {
      if (*positions[later] == old) *positions[later] = next;
    }
  }
  for (int* position : positions) *position = std::abs(*position);
  nodeCount = -next;
  if (nodeCount > 50) fits = false;
}

// Writes the unit matrix minus the branches: a row belongs to the node where a branch ends, a
// column to the node where it starts. The diagonal begins with branch 0, the constant 1, so a loop
// of branch 5 on one node gives "+0 -5 ".
void LiteralModel::BuildMatrix() {
  for (int r = 1; r <= nodeCount; ++r) {
    for (int k = 1; k <= nodeCount; ++k) matrix[r][k] = r == k ? ModelEntry{"+0 ", true} : ModelEntry{};
  }
  for (int b = 1; b <= recordCount; ++b) {
    const ModelBranch& branch = branches[b];
    if (branch.kind == 'I' || branch.kind == 'O' || branch.fromNode == 0) continue;
    ModelEntry& entry = matrix[branch.toNode][branch.fromNode];
    entry.text = Cut(entry.text + "-" + std::to_string(b) + " ", 20);
    entry.nonZero = true;
  }
  for (int r = 1; r <= nodeCount; ++r) {
    for (int k = 1; k <= nodeCount; ++k) {
      std::string& text = matrix[r][k].text;
      // The search starts behind the first sign and digit, so a second sign means a second term:
      // "-12 " stays as it is, while "-1 -2 " becomes "(-1 -2 )".
      if (text.size() >= 3 && text.substr(2).find_first_of("+-") != std::string::npos) {
        text = Cut("(" + text + ")", 20);
      }
    }
  }
}

void LiteralModel::SwapRows(int r) {
  for (int k = 1; k <= nodeCount; ++k) std::swap(matrix[r][k], matrix[r + 1][k]);
}

void LiteralModel::SwapColumns(int k) {
  for (int r = 1; r <= nodeCount; ++r) std::swap(matrix[r][k], matrix[r][k + 1]);
}

// Expands the whole determinant, or, with both p and q given, the minor without row p and column
// q. The position sign of the cofactor is not applied here; the caller has put it into
// productSign.
void LiteralModel::ExpandCofactor(int p, int q) {
  const int n = nodeCount;
  const bool moved = p != 0 && q != 0;
  size = moved ? n - 1 : n;
  if (moved) {
    // Neighbour swaps carry the row and the column to the end while the others keep their order,
    // so the minor fills rows and columns 1 to n - 1. The order matters, because it decides in
    // which order the terms enter the table.
    for (int r = p; r <= n - 1; ++r) SwapRows(r);
    for (int k = q; k <= n - 1; ++k) SwapColumns(k);
  }
  for (int k = 1; k <= size; ++k) perm[k] = k;
  stopRow = 0;
  if (moved && size == 0) {
    AddTerm("", 1.0, productSign);  // the empty minor is 1
  } else {
    Permute(size);
  }
  if (moved) {
    // The same swaps backwards restore the matrix, which the denominator needs whole after the
    // numerator.
    for (int k = n - 1; k >= q; --k) SwapColumns(k);
    for (int r = n - 1; r >= p; --r) SwapRows(r);
  }
}

// Runs through the arrangements of the first m positions of perm by single exchanges, the later
// positions staying fixed. A complete permutation is reached at m = 1, where it either gives a
// product or reports the row of a zero. A zero in row s spoils every arrangement of the s - 1
// positions below it, so the whole block is passed over on its first permutation.
void LiteralModel::Permute(int m) {
  if (m == 1) {
    FindZeroRow();
    if (stopRow == 0) {
      AddProduct();
      productSign = -productSign;
    }
    return;
  }
  for (int i = 1; i <= m; ++i) {
    Permute(m - 1);
    const int s = stopRow;
    // With the zero in row 1 or 2 the block is this one permutation, so the sign turns as it would
    // after a product.
    if (s == 1 || s == 2) {
      stopRow = 0;
      productSign = -productSign;
    } else if (s > m) {
      return;
    } else if (s >= 3) {
      // Here s equals m. The skipped block has (m - 1)! permutations, an even number from m = 3 on
      // (6 for m = 4), so the sign stays, but perm must be left as the full block would have left
      // it.
      stopRow = 0;
      if ((m - 1) % 2 == 1) {
        // An odd number of positions ends with its last two exchanged: a b c becomes a c b.
        std::swap(perm[m - 2], perm[m - 1]);
      } else {
        // An even number of positions ends with the last one moved to the front: a b c d becomes d
        // a b c.
        for (int k = m - 1; k >= 2; --k) std::swap(perm[k], perm[k - 1]);
      }
    }
    if (i < m) {
      // Level 3 exchanges position 3 with 2 both times; level 4 exchanges position 4 with 1, 2 and
      // 2 in turn. The two lines below hold this rule for even levels above 2.
      int j = m - 1;
      if (m % 2 == 0 && m > 2 && i < m - 1) j = i;
      if (m % 2 == 0 && m > 2 && i >= m - 1) j = m - 2;
      std::swap(perm[j], perm[m]);
    }
  }
}

void LiteralModel::FindZeroRow() {
  // The search goes from the last row down, because the highest zero spoils the largest block:
  // with zeros in rows 2 and 4, row 4 lets 6 permutations go instead of one.
  for (int k = size; k >= 1; --k) {
    if (!matrix[k][perm[k]].nonZero) {
      stopRow = k;
      return;
    }
  }
}

// Collects the entry texts of the current permutation, without parentheses, and multiplies them
// out. Slot k belongs to row k.
void LiteralModel::AddProduct() {
  factorSlots.assign(1, "");  // slots are numbered from 1
  for (int k = 1; k <= size; ++k) {
    const std::string& text = matrix[k][perm[k]].text;
    const std::size_t open = text.find('(');
    if (open != std::string::npos) {
      factorSlots.push_back(Cut(text.substr(open + 1, text.find(')') - open - 1), 255));
    } else {
      factorSlots.push_back(text);
    }
  }
  if (factorSlots.size() > 151) fits = false;
  ExpandProduct("", 1.0, size);
}

// Takes the first signed term off s and returns its text and sign. "+0 -5 " gives "0 " with +1 and
// leaves "-5 ", which the next call turns into "5 " with -1 and an empty rest.
std::pair<std::string, double> LiteralModel::NextTerm(std::string& s) {
  const double sigma = s[0] == '+' ? 1.0 : -1.0;
  s.erase(0, 1);
  const std::size_t plus = s.find('+');
  const std::size_t minus = s.find('-');
  if (plus == std::string::npos && minus == std::string::npos) {
    std::string term = s;
    s.clear();
    return {term, sigma};
  }
  // A sign that does not occur has the largest possible position, so the minimum picks the one
  // that does.
  const std::size_t earlier = std::min(plus, minus);
  std::string term = s.substr(0, earlier);
  s.erase(0, earlier);
  return {term, sigma};
}

// Chooses one term from each factor, the last row outermost and row 1 changing fastest. The prefix
// gathers the chosen branch numbers; at level 0 it names a single product, which goes to the
// table.
void LiteralModel::ExpandProduct(const std::string& prefix, double x, int level) {
  if (level == 0) {
    AddTerm(prefix, x, productSign);
    return;
  }
  std::string s = factorSlots[level];
  while (s.find(' ') != std::string::npos) {
    const auto [t, sigma] = NextTerm(s);
    ExpandProduct(prefix + t, x * sigma, level - 1);
  }
}

// Ascending by character codes, one character after another; a prefix first.
bool WordBefore(const std::string& a, const std::string& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

void LiteralModel::AddTerm(const std::string& prefix, double x, double sign) {
  double value = sign * x;
  std::string keyText;
  std::istringstream numbers(prefix);
  for (int b = 0; numbers >> b;) {
    // Numbers are multiplied in the order of the prefix, since another order could round
    // differently. Branch 0 has the number 1 and no name, so it changes neither the value nor the
    // key.
    if (branches[b].coefficient != 0.0) value = value * branches[b].coefficient;
    keyText += branches[b].name;
  }
  std::vector<std::string> wordList;
  while (!keyText.empty()) {
    const std::size_t blank = keyText.find(' ');
    const std::size_t length = blank == std::string::npos ? keyText.size() : blank + 1;
    wordList.push_back(Cut(keyText.substr(0, length), 10));
    keyText.erase(0, length);
  }
  if (wordList.size() > 50) fits = false;
  std::stable_sort(wordList.begin(), wordList.end(), WordBefore);
  std::string key;
  for (const std::string& word : wordList) key += word;

  // The scan notes the first empty slot but goes on to the end, because a later slot may already
  // hold the same key.
  int free = nextSlot;
  for (int t = 1; t <= nextSlot - 1; ++t) {
    if (slots[t].value != 0.0 && slots[t].key == key) {
      const double sum = slots[t].value + value;
      // A sum counts as zero when it is at most 1e-10 of the product just added: 1E-11 left over
      // after adding a product of 1 frees the slot. The measure is the last product, not the
      // largest, so the order of the products can decide.
      slots[t].value = std::abs(value) * 1e-10 >= std::abs(sum) ? 0.0 : sum;
      return;
    }
    if (slots[t].value == 0.0 && free == nextSlot) free = t;
  }
  // Slot 200 is kept for the end mark, so a table with 199 live terms has no room for another key.
  if (free == 200) {
    fits = false;
    return;
  }
  slots[free].key = Cut(key, 60);
  slots[free].value = value;
  // A reused slot lies below nextSlot and leaves the count alone, so its new term prints at the
  // old term's place.
  if (free == nextSlot) ++nextSlot;
}

// Rounds a decimal digit string half up to count digits; returns true on a carry out of the
// first digit (the string then reads 1000...).
bool RoundDigits(std::string& digits, std::size_t count) {
  const bool up = digits.size() > count && digits[count] >= '5';
  digits = digits.substr(0, std::min(count, digits.size()));
  while (digits.size() < count) digits += '0';
  if (!up) return false;
  for (std::size_t i = count; i > 0; --i) {
    if (digits[i - 1] < '9') {
      ++digits[i - 1];
      return false;
    }
    digits[i - 1] = '0';
  }
  // All digits were 9 and the text keeps its length: 99996 rounded to four digits gives 1000, and
  // the caller raises the power of ten.
  digits = "1" + digits.substr(0, count - 1);
  return true;
}

std::string LiteralModel::FormatNumber(double x) {
  if (std::floor(x) == x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", x);
    return text;
  }
  const double magnitude = std::abs(x);
  // The shortest decimal digits that give the number back, and the power of ten of the first.
  std::string mantissa;
  int exponent = 0;
  // Tries more and more digits until the text reads back as the same number; the last precision is
  // taken in any case. Rounding starts from these digits and not from the binary value, so 0.0625
  // is a true tie and gives 0.063.
  for (int precision = 0; precision <= 17; ++precision) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", precision, magnitude);
    if (std::strtod(text, nullptr) != magnitude && precision < 17) continue;
    const std::string written(text);
    const std::size_t e = written.find('e');
    for (const char c : written.substr(0, e)) {
      if (c != '.') mantissa += c;
    }
    exponent = std::atoi(written.substr(e + 1).c_str());
    break;
  }
  const std::string sign = x < 0 ? "-" : "";
  if (magnitude <= 0.01) {
    // A carry moves the point: 0.00999951 rounds to 1000 with the power raised from -3 to -2,
    // printed as 1.000E-0002.
    if (RoundDigits(mantissa, 4)) ++exponent;
    char power[16];
    std::snprintf(power, sizeof power, "%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    // A positive number gets a blank in place of the minus, so both signs take the same width in
    // this form.
    return (x < 0 ? "-" : " ") + mantissa.substr(0, 1) + "." + mantissa.substr(1) + "E" + power;
  }
  // As a plain decimal with the point after `whole` digits (zeros in front when needed).
  std::string digits = mantissa;
  // For 0.0625 the power -2 gives whole = -1, so one zero goes in front and the digits read 0625
  // with the point before them.
  int whole = exponent + 1;
  if (whole <= 0) {
    digits = std::string(static_cast<std::size_t>(-whole), '0') + digits;
    whole = 0;
  }
  // After a carry there is one more digit before the point, so the text is one digit short and
  // gets a zero: 9.9995 goes from 1000 to 10000 and prints as 10.000.
  if (RoundDigits(digits, static_cast<std::size_t>(whole + 3))) ++whole;
  while (digits.size() < static_cast<std::size_t>(whole + 3)) digits += '0';
  const std::string integerPart = whole == 0 ? "0" : digits.substr(0, whole);
  return sign + integerPart + "." + digits.substr(whole, 3);
}

void LiteralModel::PrintWrapped(const std::string& text) {
  // The text is moved as a whole to a new row with six blanks in front. From column 70 a text of 9
  // characters still fits, one of 10 does not.
  if (column + static_cast<int>(text.size()) > 79) {
    EndLine();
    Write("      ");
  }
  Write(text);
}

// True when w is not found as a whole word. The blank at its end fixes where the word stops, and
// the character before the hit shows whether it also starts there: "A " is found in "BA " but does
// not count.
bool LiteralModel::Fails(const std::string& key, const std::string& w) {
  const std::size_t at = key.find(w);
  if (at == std::string::npos) return true;
  return at > 0 && key[at - 1] != ' ';
}

// Removes a single occurrence up to and including its blank, so a factor that stands twice stays
// once: "A A B " becomes "A B ".
void LiteralModel::DeleteWordFrom(std::string& key, const std::string& w) {
  const std::size_t at = key.find(w);
  if (at == std::string::npos) return;
  const std::size_t blank = key.find(' ', at);
  key.erase(at, blank == std::string::npos ? std::string::npos : blank - at + 1);
}

// Prints the terms in the table, power by power of z^-1, and gives the words common to all of them
// back in factors instead of printing them. It returns false when no term is left. The table is
// used up on the way: keys lose their words, and printed slots are set to zero.
bool LiteralModel::PrintPolynomial(std::string& factors) {
  if (nextSlot == 1) return false;
  int j = 1;
  while (slots[j].value == 0.0) ++j;  // the end mark stops the scan
  if (j == nextSlot) return false;

  std::string rest;
  // Tests each word of the first live term against all later ones. Words that all share leave
  // every key; the others go back into the first key in their old order. A single term gives away
  // all its words and prints as a bare number.
  while (!slots[j].key.empty()) {
    const std::size_t blank = slots[j].key.find(' ');
    const std::string w = slots[j].key.substr(0, blank == std::string::npos ? std::string::npos : blank + 1);
    slots[j].key.erase(0, w.size());
    bool common = true;
    for (int t = j + 1; t < nextSlot && common; ++t) {
      if (slots[t].value != 0.0 && Fails(slots[t].key, w)) common = false;
    }
    if (common) {
      factors = Cut(factors + w, 255);
      for (int t = j + 1; t < nextSlot; ++t) {
        if (slots[t].value != 0.0) DeleteWordFrom(slots[t].key, w);
      }
    } else {
      rest += w;
    }
  }
  slots[j].key = Cut(rest, 60);

  bool more = true;
  for (int k = 0; more; ++k) {
    more = false;
    bool printed = false;
    bool lead = false;
    bool multi = false;
    std::string f;
    std::string restOfFirst;
    std::string opener = k == 0 ? "(" : "+ (";

    // Terms without any word left are plain numbers and are summed into the first of them, so that
    // one number is printed.
    int first = 0;
    for (int t = 1; t < nextSlot; ++t) {
      if (slots[t].value == 0.0 || !slots[t].key.empty()) continue;
      if (first == 0) {
        first = t;
      } else {
        slots[first].value += slots[t].value;
        slots[t].value = 0.0;
      }
    }

    // Finds the first term of this power. A term that still holds a D belongs to a higher power
    // and waits for a later round.
    int jj = 1;
    while (jj < nextSlot &&
           (slots[jj].value == 0.0 || slots[jj].key.find('D') != std::string::npos)) {
      ++jj;
    }
    if (jj < nextSlot) {
      // A bare number as first term leaves nothing to factor out, so it only remains to see
      // whether other terms of this power follow.
      if (slots[jj].key.empty()) {
        lead = true;
        for (int t = jj + 1; t < nextSlot; ++t) {
          if (slots[t].value != 0.0 && slots[t].key.find('D') == std::string::npos) multi = true;
        }
      } else {
        lead = false;
        while (!slots[jj].key.empty()) {
          const std::size_t blank = slots[jj].key.find(' ');
          const std::string w =
              slots[jj].key.substr(0, blank == std::string::npos ? std::string::npos : blank + 1);
          slots[jj].key.erase(0, w.size());
          bool common = true;
          for (int t = jj + 1; t < nextSlot && common; ++t) {
            if (slots[t].value == 0.0 || slots[t].key.find('D') != std::string::npos) continue;
            multi = true;
            if (Fails(slots[t].key, w)) common = false;
          }
          if (common) {
            // Shared by all terms of this power: printed once behind the closing parenthesis,
            // before the power of z.
            f += w;
            for (int t = jj + 1; t < nextSlot; ++t) {
              if (slots[t].value != 0.0 && slots[t].key.find('D') == std::string::npos) {
                DeleteWordFrom(slots[t].key, w);
              }
            }
          } else {
            restOfFirst += w;
          }
        }
        slots[jj].key = restOfFirst;
      }
    }
    // Parentheses are for two or more terms; a single one stands with its sign alone.
    if (!multi) opener = "";

    for (int t = 1; t <= nextSlot - 1; ++t) {
      if (slots[t].value == 0.0) continue;
      const std::size_t d = slots[t].key.find('D');
      if (d != std::string::npos) {
        // Removes one D and its blank, which puts the term one power nearer to printing. A term
        // with two of them thus comes out in the round k = 2.
        slots[t].key.erase(d, 2);
        more = true;
        continue;
      }
      if (multi) lead = false;
      const double magnitude = std::abs(slots[t].value);
      std::string text = opener + (slots[t].value > 0 ? "+ " : "- ");
      // A coefficient of 1 is left out unless nothing else would show the term. The constant of "+
      // 1 - A z^(-1)" needs its 1, while the A term, with the value -1, prints only its sign.
      if ((lead && k == 0) || (multi && slots[t].key.empty()) ||
          (magnitude != 1.0 && (!lead || k > 0))) {
        text += FormatNumber(magnitude) + " ";
      }
      text += slots[t].key;
      PrintWrapped(text);
      // Zero takes the term out of the later rounds, which look at live slots only.
      slots[t].value = 0.0;
      opener = "";
      printed = true;
    }
    if (printed) {
      const std::string closer = multi ? ") " : "";
      if (k != 0) {
        PrintWrapped(closer + f + "z^(-" + FormatNumber(k) + ") ");
      } else {
        PrintWrapped(closer + f);
      }
    }
  }
  return true;
}

void LiteralModel::PrintFactor(std::string list) {
  if (list.empty()) {
    Write("1");
    return;
  }
  if (list.find('D') == std::string::npos) {
    Write(list);
    return;
  }
  // Each D counts as one delay, and together they make one power at the end: "A D D " prints as "A
  // z^(-2)".
  int k = 0;
  for (std::size_t d = list.find('D'); d != std::string::npos; d = list.find('D')) {
    list.erase(d, 2);
    ++k;
  }
  Write(list + "z^(-" + FormatNumber(k) + ")");
}

void LiteralModel::MoveReciprocals(std::string& from, std::string& to) {
  // Looking at the front is enough, because the words come out of sorted keys and the exclamation
  // mark sorts before letters and digits. "!R " leaves one list and joins the other as "R ".
  while (!from.empty() && from[0] == '!') {
    const std::size_t blank = from.find(' ');
    const std::string word = from.substr(0, blank == std::string::npos ? std::string::npos : blank + 1);
    from.erase(0, word.size());
    to = Cut(to + word.substr(1), 255);
  }
}

// Each word of the numerator removes one equal word from the denominator and goes with it: "A A "
// over "A B " leaves "A " over "B ".
void LiteralModel::CancelFactors(std::string& numerator, std::string& denominator) {
  std::string kept;
  while (!numerator.empty()) {
    const std::size_t blank = numerator.find(' ');
    std::string w = numerator.substr(0, blank == std::string::npos ? std::string::npos : blank + 1);
    numerator.erase(0, w.size());
    w = Cut(w, 10);
    const std::size_t at = denominator.find(w);
    if (at != std::string::npos) {
      // The plain search would take the end of a longer word for this one: a known fault
      // of the text rule, which the analyser does not copy.
      if (at > 0 && denominator[at - 1] != ' ') fits = false;
      denominator.erase(at, w.size());
    } else {
      kept += w;
    }
  }
  numerator = kept;
}

std::optional<std::string> LiteralModel::Run(const std::vector<std::string>& lines) {
  // The value of the diagonal's "+0 ": without it AddTerm would see no number there, the same as a
  // factor of 1.
  branches[0].coefficient = 1.0;
  ReadRecords(lines);
  for (int i = 1; i <= recordCount; ++i) {
    ModelBranch& branch = branches[i];
    branch.available = true;
    for (char& c : branch.name) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    // The blank separates the words once names are joined by merging or in a key. It is also what
    // makes an empty name readable at position 0.
    branch.name = Cut(branch.name + " ", 16);
    const char first = branch.name[0];
    // The first letter alone decides, after the change to capitals, so "in" and "IN" both mark an
    // input.
    branch.kind = first == 'I' || first == 'O' || first == 'D' ? first : 'T';
  }
  // Must come before the merging and renumbering, since the message shows the node numbers as
  // written in the netlist.
  CheckDelayFreeLoops();
  EndLine();
  for (int i = 1; i <= recordCount; ++i) {
    ModelBranch& branch = branches[i];
    // A number replaces the name, so the branch adds a factor to the value and no word to the key.
    // The kind was taken from the name before this.
    if (branch.coefficient != 0.0) branch.name = "";
    // The marker now starts and ends at its node. MergeThroughNode therefore finds a second branch
    // there and leaves the input and output nodes in the graph.
    if (branch.kind == 'I' || branch.kind == 'O') branch.toNode = branch.fromNode;
  }
  ReduceSeries();
  RenumberNodes();
  for (int i = 1; i <= recordCount; ++i) {
    // Read after the renumbering, so these are matrix positions. With several input records the
    // last one counts, and likewise for outputs.
    if (branches[i].kind == 'I') inputNode = branches[i].fromNode;
    if (branches[i].kind == 'O') outputNode = branches[i].fromNode;
  }
  // More than 50 nodes would not fit the matrix arrays, so the run must end before they are
  // filled.
  if (!fits) return std::nullopt;
  BuildMatrix();

  std::string numeratorFactors;
  std::string denominatorFactors;
  // Position sign of the cofactor: input 1 and output 2 give an odd sum and start with minus.
  productSign = (inputNode + outputNode) % 2 == 0 ? 1.0 : -1.0;
  nextSlot = 1;
  ExpandCofactor(inputNode, outputNode);
  // The end mark. If every sum has vanished, the search for the first live term in PrintPolynomial
  // stops here instead of running on.
  slots[nextSlot].value = 1.0;
  Write("         ");
  if (!PrintPolynomial(numeratorFactors)) Write("     Z E R O     N O M I N A T O R");
  EndLine();
  Write("H(z) = " + std::string(66, '\xC4') + " *");
  EndLine();

  // The denominator is the full determinant and starts with plus. Setting nextSlot back to 1 drops
  // the numerator's terms, which are already printed.
  productSign = 1.0;
  nextSlot = 1;
  ExpandCofactor(0, 0);
  slots[nextSlot].value = 1.0;
  Write("         ");
  if (!PrintPolynomial(denominatorFactors)) Write("     Z E R O     D E N O M I N A T O R");

  // Reciprocals change sides before the cancelling, so that a "!R " in one list can meet an "R "
  // that belongs against it.
  MoveReciprocals(numeratorFactors, denominatorFactors);
  MoveReciprocals(denominatorFactors, numeratorFactors);
  CancelFactors(numeratorFactors, denominatorFactors);
  EndLine();
  EndLine();
  Write("       ");
  PrintFactor(numeratorFactors);
  EndLine();
  Write("    * " + std::string(28, '\xC4'));
  EndLine();
  Write("       ");
  PrintFactor(denominatorFactors);
  EndLine();
  if (!fits) return std::nullopt;
  return out;
}

// The bytes the analysis writes, on a screen of 80 columns: a full row goes on in the next.
class ScreenBytes : public TextSink {
 public:
  void Write(std::string_view text) override {
    for (const char c : text) {
      bytes += c;
      if (++column > 80) EndLine();
    }
  }
  void EndLine() override {
    bytes += '\n';
    column = 1;
  }
  int Column() const override { return column; }

  std::string bytes;

 private:
  int column = 1;
};

// ---------------------------------------------------------------------------------------
// Random small netlists in the written forms the reader accepts.

class NetlistGenerator {
 public:
  // A fixed seed gives the same row of netlists in each run of one build, so a failing one can be
  // found again.
  explicit NetlistGenerator(unsigned seed) : random(seed) {}

  // Whether the last netlist has both an input and an output record.
  bool hasMarkers = false;

  // Half of them small and loose, half built around a path from the input to the output, so
  // that the numerator has terms too, with more branches than nodes.
  std::vector<std::string> Next() {
    std::vector<std::string> lines;
    const bool path = Chance(0.5);
    const int nodes = path ? Pick(3, 7) : Pick(2, 6);
    const bool sparse = Chance(0.2);
    auto node = [&] { return NodeText(Pick(1, nodes), sparse); };
    hasMarkers = !Chance(0.1);
    if (hasMarkers) lines.push_back(Pick({"IN", "in", "In"}) + " " + NodeText(1, sparse) + " 0");
    if (Chance(0.1)) {
      lines.push_back("IN " + node());
      // A second input record may stand in for the missing first one; a missing output below
      // clears the flag in either case.
      hasMarkers = true;
    }
    if (Chance(0.1)) {
      hasMarkers = false;
    } else {
      lines.push_back(Pick({"OUT", "out", "O"}) + " " + NodeText(nodes, sparse) + "  0" +
                      (Chance(0.1) ? "  " + Coefficient() : ""));
    }
    if (path) {
      for (int n = 1; n < nodes; ++n) lines.push_back(Branch(NodeText(n, sparse), NodeText(n + 1, sparse)));
    }
    const int extra = path ? Pick(1, 7) : Pick(1, 8);
    for (int b = 0; b < extra; ++b) {
      // A start node of 0 gives a record that the reduction and the matrix pass over, though it
      // still uses up a branch number.
      lines.push_back(Branch(Chance(0.05) ? "0" : node(), node()));
      if (Chance(0.1)) lines.push_back(Pick({"", "* Warning! Loop encountered.", "  * note"}));
    }
    // Mixed records vary the node numbering, the order of merging and thereby the order of the
    // printed terms.
    std::shuffle(lines.begin(), lines.end(), random);
    return lines;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  std::string Pick(std::initializer_list<const char*> choices) {
    return *(choices.begin() + Pick(0, static_cast<int>(choices.size()) - 1));
  }

  std::string Branch(const std::string& from, const std::string& to) {
    const int kind = Pick(0, 9);
    std::string line;
    if (kind <= 2) {
      line = Pick({"D", "d"}) + "  " + from + "  " + to;
    } else if (kind <= 5) {
      line = "M  " + from + " " + to + "   " + Coefficient();
    } else {
      // The star directly behind the name tests that it separates fields there instead of opening
      // a comment.
      line = Symbol() + (Chance(0.2) ? "*" : " ") + from + " " + to;
      if (Chance(0.1)) line += " " + Coefficient();  // a number makes the name void
    }
    if (Chance(0.15)) line += "  * comment";
    return line;
  }

  std::string NodeText(int n, bool sparse) {
    if (sparse) return std::to_string(n * 10);
    if (Chance(0.05)) return "$" + std::to_string(n);  // hexadecimal, same value below 10
    if (Chance(0.05)) return "+" + std::to_string(n);
    return std::to_string(n);
  }

  std::string Coefficient() {
    return Pick({"+1.00000000E+00", "+2.00000000E+00", "+5.00000000E-01", "-1.00000000E+00",
                 "-2.50000000E-01", "3", "1.5", "-0.1", "1e-3", "+6.25000000E-02", "-2",
                 "0.3", "7.5e-3", "1.25"});
  }

  // Names without the delay letter; BA, AB and KA hold other names as their ends, which the
  // common-factor rule must tell apart; the Cyrillic letters (MIK codes) sort after all of them.
  std::string Symbol() {
    return Pick({"A", "B", "C", "G", "K", "X1", "Y2", "!R", "!S", "BA", "AB", "KA", "a", "g",
                 "\x80", "\xA0"});
  }

  std::mt19937 random;
};

std::string AnalyserScreen(const std::vector<std::string>& lines) {
  ScreenBytes screen;
  Analyse(lines, screen);
  return screen.bytes;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(ReferenceExpansionTest, TheWorkedExamplesComeOutOfTheModelToo) {
  // D from 2 to 3 and A from 3 to 2 merge into one branch "A D " from node 2 to itself, which
  // gives the denominator 1 - A z^(-1). The numerator's minor is the entry -1 of M, and the
  // position sign of input 1 and output 2 turns it into +1.
  const std::vector<std::string> firstOrder = {"IN    1    0", "OUT   2    0",
                                               "M     1    2   +1.00000000E+00", "D     2    3",
                                               "A     3    2"};
  const std::optional<std::string> screen = LiteralModel().Run(firstOrder);
  ASSERT_TRUE(screen.has_value());
  EXPECT_EQ(*screen, "\n         + 1 \nH(z) = " + std::string(66, '\xC4') +
                         " *\n         + 1 - A z^(-1) \n\n       1\n    * " +
                         std::string(28, '\xC4') + "\n       1\n");
  EXPECT_EQ(AnalyserScreen(firstOrder), *screen);
}

TEST(ReferenceExpansionTest, RandomNetlistsPrintTheLiteralScreen) {
  NetlistGenerator generator(20261220);
  int compared = 0;
  int withLoops = 0;
  int withFactors = 0;
  int groups = 0;
  int wrapped = 0;
  int refused = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::vector<std::string> lines = generator.Next();
    const std::optional<std::string> expected = LiteralModel().Run(lines);
    // Outside the model's widths there is nothing to compare; the count at the end makes sure that
    // enough netlists remain.
    if (!expected) continue;
    if (!generator.hasMarkers) {
      // The model prints a meaningless H(z) for these; the analyser refuses them.
      const std::string screen = AnalyserScreen(lines);
      ASSERT_TRUE(screen == "The netlist has no input node\n" ||
                  screen == "The netlist has no output node\n")
          << screen;
      ++refused;
      continue;
    }
    ++compared;
    if (expected->find("Delay free loop") != std::string::npos) ++withLoops;
    // The searched text is the lower fraction with a plain 1 above its rule, so its absence means
    // that a common factor was printed there.
    if (expected->find("\n       1\n    * ") == std::string::npos) ++withFactors;
    if (expected->find("(+") != std::string::npos) ++groups;
    if (expected->find("\n      ") != std::string::npos) ++wrapped;
    ASSERT_EQ(AnalyserScreen(lines), *expected) << "netlist:\n" << JoinedLines(lines);
  }
  // The comparison must have covered the interesting shapes, not only trivial ones.
  EXPECT_GT(compared, 2800);
  EXPECT_GT(refused, 100);
  EXPECT_GT(withLoops, 100);
  EXPECT_GT(withFactors, 100);
  EXPECT_GT(groups, 1000);
  EXPECT_GT(wrapped, 100);
}

TEST(ReferenceExpansionTest, NumbersAreFormattedAsTheModelDoes) {
  EXPECT_EQ(LiteralModel::FormatNumber(0.0625), "0.063");
  EXPECT_EQ(LiteralModel::FormatNumber(0.005), " 5.000E-0003");
  EXPECT_EQ(LiteralModel::FormatNumber(-0.00999951), "-1.000E-0002");
  EXPECT_EQ(LiteralModel::FormatNumber(0.02), "0.020");
  EXPECT_EQ(LiteralModel::FormatNumber(9.9995), "10.000");
  EXPECT_EQ(LiteralModel::FormatNumber(-2.0), "-2");
  std::mt19937 random(99);
  std::vector<double> values = {0.0625, 0.0125, 0.01, 0.0105, 0.9995, 0.99949, 9.9995, 0.00999951,
                                1e-5, 12.5, 1.0 / 3.0, 2.0 / 3.0, 0.010000001, 123456.0005};
  for (int i = 0; i < 20000; ++i) {
    const int kind = static_cast<int>(random() % 3);
    // Powers from 1E-7 to 1E4 put values on both sides of 0.01, where the form changes.
    const double scale = std::pow(10.0, static_cast<int>(random() % 12) - 7);
    if (kind == 0) {
      values.push_back(static_cast<double>(random() % 100000) * scale);  // short decimals, ties
    } else if (kind == 1) {
      // The added half puts a 5 behind the whole digits, the place where rounding is decided.
      values.push_back((static_cast<double>(random() % 100000) + 0.5) * scale);
    } else {
      values.push_back(std::uniform_real_distribution<double>(0.0, 1.0)(random) * scale * 1000);
    }
  }
  for (const double value : values) {
    for (const double signedValue : {value, -value}) {
      ASSERT_EQ(FormatNumber(signedValue), LiteralModel::FormatNumber(signedValue)) << signedValue;
    }
  }
}

// Fields made of the characters that matter to the conversions. A number outside the range
// of its field is refused by the reader with a message, so only the others are compared.
TEST(ReferenceExpansionTest, FieldsConvertAsTheModelReadsThem) {
  std::mt19937 random(5);
  // The digits stand in it twice, 20 of 30 characters, so that valid numbers turn up often enough
  // among the random fields.
  const std::string alphabet = "0123456789+-.eE$AFaf0123456789";
  int integers = 0;
  int reals = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string token;
    const int length = 1 + static_cast<int>(random() % 8);
    for (int k = 0; k < length; ++k) token += alphabet[random() % alphabet.size()];
    const IntegerField integer = ParseInteger(token);
    if (integer.status != NumberStatus::kOutOfRange) {
      ASSERT_EQ(integer.value, LiteralModel::ToInteger(token)) << token;
      integers += integer.status == NumberStatus::kOk;
    }
    const RealField real = ParseReal(token);
    if (real.status != NumberStatus::kOutOfRange) {
      ASSERT_EQ(real.value, LiteralModel::ToReal(token)) << token;
      reals += real.status == NumberStatus::kOk && real.value != 0.0;
    }
  }
  EXPECT_GT(integers, 1000);
  EXPECT_GT(reals, 1000);
}

// The exchange sequence without any skipping, straight from its rule.
void AllPermutations(int m, std::array<int, 8>& perm, std::vector<std::array<int, 8>>& order) {
  // The same exchange rule as in Permute, including that perm is left as the last exchange made
  // it: the next block starts from there. Eight places with place 0 unused allow up to 7 rows.
  if (m == 1) {
    order.push_back(perm);
    return;
  }
  for (int i = 1; i <= m; ++i) {
    AllPermutations(m - 1, perm, order);
    if (i < m) {
      int j = m - 1;
      if (m % 2 == 0 && m > 2) j = i < m - 1 ? i : m - 2;
      std::swap(perm[j], perm[m]);
    }
  }
}

// Counts the pairs in the wrong order, which does not depend on how the permutation was reached,
// and so checks the sign that the expansion carries along: 2 1 3 has one such pair and gives -1.
double Parity(const std::array<int, 8>& perm, int n) {
  int inversions = 0;
  for (int a = 1; a <= n; ++a) {
    for (int b = a + 1; b <= n; ++b) inversions += perm[a] > perm[b];
  }
  return inversions % 2 == 0 ? 1.0 : -1.0;
}

class SilentSink : public TextSink {
 public:
  void Write(std::string_view) override {}
  void EndLine() override {}
  int Column() const override { return 1; }
};

// Skipping the blocks that hold a zero must leave exactly the products of the full sequence
// that hold none, in the same order and each with the sign of its permutation.
TEST(ReferenceExpansionTest, BlockSkippingKeepsTheOrderOfTheFullSequence) {
  std::mt19937 random(7);
  int compared = 0;
  for (int round = 0; round < 600; ++round) {
    const int n = 2 + static_cast<int>(random() % 6);
    const unsigned density = 30 + random() % 50;
    BranchTable branches;
    auto matrix = std::make_unique<SymbolicMatrix>();
    matrix->size = n;
    std::array<std::array<bool, 8>, 8> nonZero{};
    for (int r = 1; r <= n; ++r) {
      for (int c = 1; c <= n; ++c) {
        // Numbers the entries row by row from 1 and names each after its row and column. Every
        // permutation then has a key of its own, no two products are summed, and slot t must hold
        // product t.
        const int b = (r - 1) * n + c;
        branches.entries[b].name = "E" + std::to_string(r) + std::to_string(c) + " ";
        nonZero[r][c] = random() % 100 < density;
        matrix->At(r, c) = {nonZero[r][c] ? "+" + std::to_string(b) + " " : "", nonZero[r][c]};
      }
    }
    branches.count = n * n;
    std::array<int, 8> perm{};
    for (int k = 1; k <= n; ++k) perm[k] = k;
    std::vector<std::array<int, 8>> order;
    AllPermutations(n, perm, order);
    // Leaves the products without a zero, in the order of the full sequence; this is what the
    // skipping must reproduce.
    std::erase_if(order, [&](const std::array<int, 8>& p) {
      for (int r = 1; r <= n; ++r) {
        if (!nonZero[r][p[r]]) return true;
      }
      return false;
    });
    if (order.size() >= kTermSlots) continue;  // more terms than one polynomial may have
    ++compared;

    TermBuilder builder(branches);
    auto table = std::make_unique<TermTable>();
    SilentSink sink;
    Expansion expansion(*matrix, builder, *table, sink, ExpansionMode::kDenominator);
    ASSERT_TRUE(expansion.ExpandCofactor(0, 0, 1.0));

    int t = 1;
    for (const std::array<int, 8>& p : order) {
      std::vector<std::string> words;
      for (int r = 1; r <= n; ++r) words.push_back("E" + std::to_string(r) + std::to_string(p[r]) + " ");
      std::sort(words.begin(), words.end());
      std::string key;
      for (const std::string& word : words) key += word;
      SCOPED_TRACE("round " + std::to_string(round) + " product " + std::to_string(t));
      ASSERT_LT(t, table->NextSlot());
      EXPECT_EQ(table->Slot(t).key, key);
      // The entries all carry a plus, so the value of a product is the sign of its permutation
      // alone.
      EXPECT_EQ(table->Slot(t).value, Parity(p, n));
      ++t;
    }
    // No slot may be left over, or the expansion has made a product that holds a zero.
    EXPECT_EQ(t, table->NextSlot());
  }
  EXPECT_GT(compared, 400);
}

}  // namespace
}  // namespace korvel
