/*
 * Turns text into filter coefficients, from a comma-separated list or from three kinds of file.
 * The file readers share one opening step that can refuse a file, and the readers of sections and
 * of zeros, poles and gain also share ReadRows, which hands them plain rows of numbers to
 * interpret. The reader of named values parses its own lines, fills the gaps between the indexes
 * and ends in Normalised. A failure is an empty optional with the reason in `error`; a success
 * leaves `error` as it was, so callers must test the result, not the message.
 */
#include "editor/synthesis/coefficient_input.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "common/file_names.h"

namespace pellan {
namespace {

// "\r" counts as a blank, so lines with CRLF endings parse like the others.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::optional<double> NumberOf(const std::string& text) {
  // Empty text needs its own test: strtod would consume nothing, and `end` would still match the
  // end of the text.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so a stale ERANGE would get a good
  // number such as 5 refused.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // An underflow is a number (0 or a tiny one); an overflow is not.
  if (end != text.c_str() + text.size() || !std::isfinite(value) ||
      (errno == ERANGE && std::abs(value) > 1)) {
    return std::nullopt;
  }
  return value;
}

// A coefficient file is an ordinary file of at most 1 MB.
bool OpenCoefficientFile(const std::string& path, std::ifstream& in, std::string& error) {
  constexpr std::uintmax_t kLargest = 1 << 20;
  const std::string refusal = common::OrdinaryFileRefusal(path, kLargest);
  if (refusal.empty()) in.open(path);
  if (!refusal.empty() || !in) {
    error = path + ": cannot read it" + (refusal.empty() ? "" : ": " + refusal);
    return false;
  }
  return true;
}

// The rows of numbers of the file, the comments and empty lines left out.
std::optional<std::vector<std::vector<double>>> ReadRows(const std::string& path,
                                                         std::string& error) {
  std::ifstream in;
  if (!OpenCoefficientFile(path, in, error)) return std::nullopt;
  std::vector<std::vector<double>> rows;
  std::string line;
  // `number` counts the comment and empty lines too, so that the message gives the line's place in
  // the file.
  for (int number = 1; std::getline(in, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<double> row;
    for (std::string word; words >> word;) {
      const auto value = NumberOf(word);
      if (!value) {
        error = path + ":" + std::to_string(number) + ": \"" + word + "\" is not a number";
        return std::nullopt;
      }
      row.push_back(*value);
    }
    if (!row.empty()) rows.push_back(row);
  }
  // A file of comments alone fails here, so callers get at least one row, and no row is empty.
  if (rows.empty()) {
    error = path + ": no numbers in it";
    return std::nullopt;
  }
  return rows;
}

// The coefficients by index, the missing ones 0; index 0 is `first` unless given.
std::vector<double> Dense(const std::map<int, double>& byIndex, double first) {
  // With `first` 0, {0: 0.5, 2: 0.25} starts as {0}, becomes {0.5} and then grows to {0.5, 0,
  // 0.25}. Keys must not be negative; ReadValuesFile checks that before it stores them.
  std::vector<double> v{first};
  for (const auto& [k, value] : byIndex) {
    if (static_cast<std::size_t>(k) >= v.size()) v.resize(k + 1, 0.0);
    v[k] = value;
  }
  return v;
}

}  // namespace

std::optional<std::vector<double>> ParseNumberList(std::string_view text, std::string& error) {
  std::vector<double> numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // For the last item `comma` is npos, and the length comma - start still reaches past the end,
    // so substr takes all that is left.
    const std::string item = Trimmed(text.substr(start, comma - start));
    const auto value = NumberOf(item);
    // An empty item is a fault too, so "1,,2", a comma at the end and an empty list all fail.
    if (!value) {
      error = "\"" + item + "\" in \"" + std::string(text) + "\" is not a number";
      return std::nullopt;
    }
    numbers.push_back(*value);
    if (comma == std::string_view::npos) return numbers;
    start = comma + 1;
  }
}

std::optional<TransferFunction> Normalised(std::vector<double> b, std::vector<double> a,
                                           std::string& error) {
  if (a.empty() || a[0] == 0) {
    error = "a[0] must not be 0";
    return std::nullopt;
  }
  for (double x : b) {
    if (!std::isfinite(x / a[0])) {
      error = "a coefficient divided by a[0] is too large";
      return std::nullopt;
    }
  }
  // The copy is needed because the loop over `a` turns a[0] into 1 at its first step: {2, 1} must
  // become {1, 0.5}, not {1, 1}.
  const double a0 = a[0];
  for (double& x : b) x /= a0;
  for (double& x : a) x /= a0;
  while (b.size() > 1 && b.back() == 0) b.pop_back();
  while (a.size() > 1 && a.back() == 0) a.pop_back();
  // Tested after the trimming, which shortens zeros of whatever length to {0}.
  if (b.empty() || (b.size() == 1 && b[0] == 0)) {
    error = "b is all zeros";
    return std::nullopt;
  }
  return TransferFunction{b, a};
}

std::optional<std::vector<Section>> ReadSectionsFile(const std::string& path, std::string& error) {
  const auto rows = ReadRows(path, error);
  if (!rows) return std::nullopt;
  std::vector<Section> sections;
  for (const std::vector<double>& row : *rows) {
    // Counts sections from 1, not lines of the file, since ReadRows has dropped the comments.
    const std::string which = path + ": section " + std::to_string(sections.size() + 1);
    if (row.size() != 6) {
      error = which + " has " + std::to_string(row.size()) + " numbers, not 6 (b0 b1 b2 a0 a1 a2)";
      return std::nullopt;
    }
    if (row[3] == 0) {
      error = which + ": a0 must not be 0";
      return std::nullopt;
    }
    Section s;
    for (int k = 0; k < 3; ++k) {
      s.b[k] = row[k] / row[3];
      s.a[k] = row[3 + k] / row[3];
    }
    sections.push_back(s);
  }
  return sections;
}

// Checks the form of the rows and the gain only: a complex root without its conjugate is accepted
// here. The roots keep the order of the file.
std::optional<ZerosPolesGain> ReadZerosPolesGainFile(const std::string& path, std::string& error) {
  const auto rows = ReadRows(path, error);
  if (!rows) return std::nullopt;
  ZerosPolesGain zpk;
  bool gainGiven = false;
  for (const std::vector<double>& row : *rows) {
    if (row.size() != 3 || (row[0] != 0 && row[0] != 1 && row[0] != 2)) {
      error = path + ": each row is KIND RE IM, KIND 0 (zero), 1 (pole) or 2 (gain)";
      return std::nullopt;
    }
    const std::complex<double> root(row[1], row[2]);
    if (row[0] == 0) zpk.zeros.push_back(root);
    if (row[0] == 1) zpk.poles.push_back(root);
    if (row[0] == 2) {
      if (gainGiven || row[2] != 0) {
        error = path + ": one real gain (2 K 0) is wanted";
        return std::nullopt;
      }
      zpk.gain = row[1];
      gainGiven = true;
    }
  }
  if (!gainGiven || zpk.gain == 0) {
    error = path + ": no gain (a row 2 K 0 with K not 0)";
    return std::nullopt;
  }
  return zpk;
}

std::optional<TransferFunction> ReadValuesFile(const std::string& path, std::string& error) {
  std::ifstream in;
  if (!OpenCoefficientFile(path, in, error)) return std::nullopt;
  // The maps let the names come in any order and with gaps; a name given twice keeps its last
  // value.
  std::map<int, double> b, a;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    const auto equals = line.find('=');
    const std::string name = Trimmed(line.substr(0, equals));
    const auto value = equals == std::string::npos ? std::nullopt
                                                   : NumberOf(Trimmed(line.substr(equals + 1)));
    if (!value) {
      error = where + "not NAME = NUMBER";
      return std::nullopt;
    }
    char* end = nullptr;
    // A name of one letter gives -1, and the test index < 0 then stops the condition before it
    // reads through the null `end`. "B1x" leaves `end` at "x" and is refused.
    const long index = name.size() > 1 ? std::strtol(name.c_str() + 1, &end, 10) : -1;
    const bool isB = name[0] == 'B' || name[0] == 'b', isA = name[0] == 'A' || name[0] == 'a';
    if (index < 0 || index > 64 || *end != '\0' || !(isB || (isA && index > 0))) {
      error = where + "\"" + name + "\" is none of B0, B1 ... and A1, A2 ...";
      return std::nullopt;
    }
    (isB ? b : a)[static_cast<int>(index)] = isB ? *value : -*value;
  }
  // A0 is refused above, so `a` starts with 1 and the division changes nothing. A file without any
  // B gives b = {0} and fails as all zeros.
  return Normalised(Dense(b, 0.0), Dense(a, 1.0), error);
}

}  // namespace pellan
