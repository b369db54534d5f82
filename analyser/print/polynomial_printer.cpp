#include "analyser/print/polynomial_printer.h"

#include <cmath>
#include <vector>

#include "analyser/text/key_words.h"
#include "analyser/text/number_format.h"

namespace korvel {
namespace {

constexpr int kLastColumn = 79;
constexpr std::string_view kContinuation = "      ";

// The delay words (D) each slot's key still holds: the printer takes one from every waiting
// term per power of z^-1. Kept as counts, so that a pass over the terms does not search keys
// hundreds of words long; a key gives up its delays (TakeDelays) when its count reaches 0.
class Delays {
 public:
  explicit Delays(const TermTable& table) : left(table.NextSlot() + 1, 0) {
    for (int t = 1; t < table.NextSlot(); ++t) {
      const std::string& key = table.Slot(t).key;
      for (std::size_t d = key.find('D'); d != std::string::npos; d = key.find('D', d + 2)) {
        ++left[t];
      }
    }
  }
  bool Holds(int t) const { return left[t] > 0; }
  // One delay off slot t; its key loses them all once none is left.
  void TakeOne(TermTable& table, int t) {
    if (--left[t] == 0) TakeDelays(table.Slot(t).key);
  }

 private:
  std::vector<int> left;  // by slot; the end mark's is 0
};

// Moves the words of slot j's key that every later live term holds (only the terms without
// a delay when delays is given) to common, and deletes them from those terms; the other words
// stay in slot j. Returns whether some later term was compared.
bool TakeCommonWords(TermTable& table, int j, const Delays* delays, std::string& common) {
  std::vector<int> compared;  // neither values nor delays change here
  for (int t = j + 1; t < table.NextSlot(); ++t) {
    if (table.Slot(t).value != 0.0 && !(delays && delays->Holds(t))) compared.push_back(t);
  }
  std::string rest;
  std::string& key = table.Slot(j).key;
  while (!key.empty()) {
    const std::string word(FirstWord(key));
    key.erase(0, word.size());
    // Whether every one holds it; the last terms, the least like slot j's, first.
    bool isCommon = true;
    for (std::size_t c = compared.size(); c-- > 0 && isCommon;) {
      isCommon = HoldsWord(table.Slot(compared[c]).key, word);
    }
    if (!isCommon) {
      rest += word;
      continue;
    }
    common += word;
    for (const int t : compared) DeleteWord(table.Slot(t).key, word);
  }
  key = rest;
  return !compared.empty();
}

int FirstLiveSlot(const TermTable& table) {
  for (int t = 1; t < table.NextSlot(); ++t) {
    if (table.Slot(t).value != 0.0) return t;
  }
  return table.NextSlot();
}

// Adds the later pure numbers into the first one.
void JoinPureNumbers(TermTable& table) {
  int first = 0;
  for (int t = 1; t < table.NextSlot(); ++t) {
    TermSlot& slot = table.Slot(t);
    if (slot.value == 0.0 || !slot.key.empty()) continue;
    if (first == 0) {
      first = t;
    } else {
      table.Slot(first).value += slot.value;
      slot.value = 0.0;
    }
  }
}

// One pass for power k; returns whether a term still waits for a higher power.
bool PrintPower(TermTable& table, Delays& delays, int k, TextSink& sink) {
  bool more = false;
  bool printed = false;
  bool lead = false;
  bool multi = false;
  std::string groupFactor;
  std::string opener = k == 0 ? "(" : "+ (";

  JoinPureNumbers(table);
  int j = 1;
  while (j < table.NextSlot() && (table.Slot(j).value == 0.0 || delays.Holds(j))) ++j;
  if (j < table.NextSlot()) {
    if (table.Slot(j).key.empty()) {
      lead = true;
      for (int t = j + 1; t < table.NextSlot() && !multi; ++t) {
        multi = table.Slot(t).value != 0.0 && !delays.Holds(t);
      }
    } else {
      multi = TakeCommonWords(table, j, &delays, groupFactor);
    }
  }
  if (!multi) opener.clear();

  for (int t = 1; t < table.NextSlot(); ++t) {
    TermSlot& slot = table.Slot(t);
    if (slot.value == 0.0) continue;
    if (delays.Holds(t)) {
      delays.TakeOne(table, t);
      more = true;
      continue;
    }
    if (multi) lead = false;
    const double magnitude = std::abs(slot.value);
    std::string text = opener + (slot.value > 0 ? "+ " : "- ");
    if ((lead && k == 0) || (multi && slot.key.empty()) || (magnitude != 1.0 && (!lead || k > 0))) {
      text += FormatNumber(magnitude) + " ";
    }
    text += slot.key;
    PrintWrapped(sink, text);
    slot.value = 0.0;
    opener.clear();
    printed = true;
  }

  if (printed) {
    std::string closing = (multi ? ") " : "") + groupFactor;
    if (k != 0) closing += "z^(-" + FormatNumber(k) + ") ";
    PrintWrapped(sink, closing);
  }
  return more;
}

}  // namespace

void PrintWrapped(TextSink& sink, std::string_view text) {
  if (sink.Column() + static_cast<int>(text.size()) > kLastColumn) {
    sink.EndLine();
    sink.Write(kContinuation);
  }
  sink.Write(text);
}

bool PrintPolynomial(TermTable& table, std::string& factors, TextSink& sink) {
  const int j = FirstLiveSlot(table);
  if (j == table.NextSlot()) return false;
  TakeCommonWords(table, j, nullptr, factors);
  Delays delays(table);
  for (int k = 0; PrintPower(table, delays, k, sink); ++k) {
  }
  return true;
}

}  // namespace korvel
