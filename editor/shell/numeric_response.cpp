/*
 * Turns the analyser's JSON text into a NumericResponse and evaluates the magnitude of the
 * resulting transfer function. A small recursive reader first builds a tree of JsonValue nodes
 * from the whole text. ReadNumericResponse then picks members out of that tree by name and checks
 * their kinds, giving up on the first one that doesn't fit. Symbols without values and a reported
 * problem are valid answers too, and end the reading before any coefficients are looked for.
 */
#include "editor/shell/numeric_response.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace pellan {
namespace {

// Just enough JSON for the analyser's output: objects, arrays, strings, numbers, literals.
struct JsonValue {
  // The kind tells which field below holds the value. For kBool none does: true and false read
  // alike.
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = Kind::kNull;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  // With duplicate names the first one wins. The pointer is good only while this value lives and
  // its members stay unchanged.
  const JsonValue* Member(std::string_view name) const {
    for (const auto& [key, value] : members) {
      if (key == name) return &value;
    }
    return nullptr;
  }
};

// Recursive descent over a view of the text, which must outlive the reader. After a failed read
// the position and the value may be left halfway, so the result has to be dropped.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool ReadDocument(JsonValue& value) {
    if (!Read(value, 0)) return false;
    SkipBlanks();
    // Only blanks may follow the value: "{} x" is refused.
    return at_ == text_.size();
  }

 private:
  // Bounds the recursion, so deeply nested input fails instead of exhausting the stack.
  static constexpr int kDeepest = 64;

  void SkipBlanks() {
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
  }
  bool Take(char c) {
    SkipBlanks();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // Unlike Take, skips no blanks; Read has already done so.
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool ReadString(std::string& out) {
    if (!Take('"')) return false;
    // Bytes outside escapes are copied as they are, so UTF-8 text passes through unchanged. A
    // quote, backslash or slash after a backslash stands for itself.
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\') {
        if (at_ >= text_.size()) return false;
        c = text_[at_++];
        if (c == 'u') {
          // The analyser escapes only control characters this way.
          unsigned code = 0;
          if (at_ + 4 > text_.size()) return false;
          const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
          if (error != std::errc() || end != text_.data() + at_ + 4 || code > 0x7f) return false;
          at_ += 4;
          c = static_cast<char>(code);
        } else if (c == 'n') {
          c = '\n';
        } else if (c == 't') {
          c = '\t';
        }
      }
      out += c;
    }
    return Take('"');
  }
  bool Read(JsonValue& value, int depth) {
    if (depth > kDeepest) return false;
    SkipBlanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') {
      value.kind = JsonValue::Kind::kObject;
      ++at_;
      // An empty object has to be caught here, since the loop below demands a member after the
      // brace and after each comma.
      if (Take('}')) return true;
      do {
        // The references stay valid during the nested Read, which adds to the member's own lists
        // and not to this one.
        auto& [name, member] = value.members.emplace_back();
        if (!ReadString(name) || !Take(':') || !Read(member, depth + 1)) return false;
      } while (Take(','));
      return Take('}');
    }
    if (c == '[') {
      value.kind = JsonValue::Kind::kArray;
      ++at_;
      if (Take(']')) return true;
      do {
        if (!Read(value.items.emplace_back(), depth + 1)) return false;
      } while (Take(','));
      return Take(']');
    }
    if (c == '"') {
      value.kind = JsonValue::Kind::kString;
      return ReadString(value.text);
    }
    if (Word("null")) return true;
    if (Word("true") || Word("false")) {
      value.kind = JsonValue::Kind::kBool;
      return true;
    }
    // Whatever is left must be a number; from_chars refuses other text and values outside the
    // range of double, and ignores the locale.
    value.kind = JsonValue::Kind::kNumber;
    const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value.number);
    if (error != std::errc()) return false;
    at_ = end - text_.data();
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Accepts null so that the result of Member can be passed straight in. Numbers are appended, and
// those before a bad item remain in the list on failure.
bool ReadNumbers(const JsonValue* list, std::vector<double>& out) {
  if (list == nullptr || list->kind != JsonValue::Kind::kArray) return false;
  for (const JsonValue& item : list->items) {
    if (item.kind != JsonValue::Kind::kNumber) return false;
    out.push_back(item.number);
  }
  return true;
}

// The roots under `name` and their multiplicities under `name`_multiplicities.
bool ReadRoots(const JsonValue& document, const std::string& name,
               std::vector<std::complex<double>>& roots, std::vector<int>& counts) {
  const JsonValue* list = document.Member(name);
  if (list == nullptr || list->kind != JsonValue::Kind::kArray) return false;
  for (const JsonValue& item : list->items) {
    std::vector<double> parts;
    // Each root is a pair of real and imaginary part: [0.5, -0.2] becomes 0.5 - 0.2j.
    if (!ReadNumbers(&item, parts) || parts.size() != 2) return false;
    roots.emplace_back(parts[0], parts[1]);
  }
  std::vector<double> multiplicities;
  // Counts are matched to roots by position, so both lists must have the same length.
  if (!ReadNumbers(document.Member(name + "_multiplicities"), multiplicities) ||
      multiplicities.size() != roots.size()) {
    return false;
  }
  for (double m : multiplicities) counts.push_back(static_cast<int>(m));
  return true;
}

}  // namespace

std::optional<NumericResponse> ReadNumericResponse(std::string_view json) {
  JsonValue document;
  if (!JsonReader(json).ReadDocument(document) || document.kind != JsonValue::Kind::kObject) {
    return std::nullopt;
  }
  NumericResponse response;
  const JsonValue* symbols = document.Member("symbols");
  if (symbols == nullptr || symbols->kind != JsonValue::Kind::kArray) return std::nullopt;
  for (const JsonValue& name : symbols->items) {
    if (name.kind != JsonValue::Kind::kString) return std::nullopt;
    response.unvalued.push_back(name.text);
  }
  // Has to come before the coefficients are required, because the answer is complete without them.
  if (!response.unvalued.empty()) return response;
  if (const JsonValue* problem = document.Member("numeric_problem")) {
    response.problem = problem->text;
    return response;
  }
  // An empty root list is accepted, but an empty denominator is not: MagnitudeDb would divide by
  // zero.
  if (!ReadNumbers(document.Member("b"), response.b) || !ReadNumbers(document.Member("a"), response.a) ||
      !ReadRoots(document, "zeros", response.zeros, response.zeroCounts) ||
      !ReadRoots(document, "poles", response.poles, response.poleCounts) || response.a.empty()) {
    return std::nullopt;
  }
  return response;
}

// The angle omega is in radians per sample. For b = {1, 1}, a = {1} and omega = 0 the sums are 2
// and 1, giving about 6.02 dB.
double MagnitudeDb(const std::vector<double>& b, const std::vector<double>& a, double omega) {
  // Both polynomials in z^-1 at z = e^jw.
  const auto at = [omega](const std::vector<double>& c) {
    std::complex<double> sum = 0;
    for (std::size_t k = 0; k < c.size(); ++k) sum += c[k] * std::polar(1.0, -omega * static_cast<double>(k));
    return sum;
  };
  return 20 * std::log10(std::abs(at(b)) / std::abs(at(a)));
}

}  // namespace pellan
