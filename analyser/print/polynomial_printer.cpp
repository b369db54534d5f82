#include "analyser/print/polynomial_printer.h"

#include <cmath>

#include "analyser/text/key_words.h"
#include "analyser/text/number_format.h"

namespace korvel {
namespace {

constexpr int kLastColumn = 79;
constexpr std::string_view kContinuation = "      ";

bool HoldsDelay(const TermSlot& slot) { return slot.key.find('D') != std::string::npos; }

// Moves the words of slot j's key that every later live term holds (only the terms without
// a delay when sameDelayOnly) to common, and deletes them from those terms; the other words
// stay in slot j. Returns whether some later term was compared.
bool TakeCommonWords(TermTable& table, int j, bool sameDelayOnly, std::string& common) {
  auto compared = [&](int t) {
    const TermSlot& slot = table.Slot(t);
    return slot.value != 0.0 && !(sameDelayOnly && HoldsDelay(slot));
  };
  bool examined = false;
  std::string rest;
  std::string& key = table.Slot(j).key;
  while (!key.empty()) {
    const std::string word(FirstWord(key));
    key.erase(0, word.size());
    bool isCommon = true;
    for (int t = j + 1; t < table.NextSlot() && isCommon; ++t) {
      if (!compared(t)) continue;
      examined = true;
      isCommon = HoldsWord(table.Slot(t).key, word);
    }
    if (!isCommon) {
      rest += word;
      continue;
    }
    common += word;
    for (int t = j + 1; t < table.NextSlot(); ++t) {
      if (compared(t)) DeleteWord(table.Slot(t).key, word);
    }
  }
  key = rest;
  return examined;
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
bool PrintPower(TermTable& table, int k, TextSink& sink) {
  bool more = false;
  bool printed = false;
  bool lead = false;
  bool multi = false;
  std::string groupFactor;
  std::string opener = k == 0 ? "(" : "+ (";

  JoinPureNumbers(table);
  int j = 1;
  while (j < table.NextSlot() && (table.Slot(j).value == 0.0 || HoldsDelay(table.Slot(j)))) ++j;
  if (j < table.NextSlot()) {
    if (table.Slot(j).key.empty()) {
      lead = true;
      for (int t = j + 1; t < table.NextSlot() && !multi; ++t) {
        multi = table.Slot(t).value != 0.0 && !HoldsDelay(table.Slot(t));
      }
    } else {
      multi = TakeCommonWords(table, j, true, groupFactor);
    }
  }
  if (!multi) opener.clear();

  for (int t = 1; t < table.NextSlot(); ++t) {
    TermSlot& slot = table.Slot(t);
    if (slot.value == 0.0) continue;
    const std::size_t delay = slot.key.find('D');
    if (delay != std::string::npos) {
      slot.key.erase(delay, 2);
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
  TakeCommonWords(table, j, false, factors);
  for (int k = 0; PrintPower(table, k, sink); ++k) {
  }
  return true;
}

}  // namespace korvel
