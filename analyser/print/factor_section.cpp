/*
 * Treats factor lists as strings of words that each end in a blank: reciprocals change sides,
 * equal words cancel, and the rest is printed as a small fraction. Moving has to come before
 * cancelling, since !R and R in one list only meet once !R has become an R in the other.
 */
#include "analyser/print/factor_section.h"

#include "analyser/text/key_words.h"
#include "analyser/text/number_format.h"

namespace korvel {
namespace {

constexpr char kHorizontalLine = '\xC4';

}  // namespace

void PrintFactor(TextSink& sink, std::string list) {
  if (list.empty()) {
    sink.Write("1");
  } else if (list.find('D') != std::string::npos) {
    // TakeDelays counts the D words and also removes them, so it has to run first: D K D leaves K
    // and gives z^(-2).
    const int delays = TakeDelays(list);
    sink.Write(list + "z^(-" + FormatNumber(delays) + ")");
  } else {
    sink.Write(list);
  }
}

void MoveReciprocals(std::string& from, std::string& to) {
  // Stops at the first other word, so reciprocals have to lead the list.
  while (!from.empty() && from[0] == '!') {
    const std::string word(FirstWord(from));
    from.erase(0, word.size());
    to += word.substr(1);
  }
}

void CancelFactors(std::string& numerator, std::string& denominator) {
  std::string kept;
  while (!numerator.empty()) {
    const std::string word(FirstWord(numerator));
    numerator.erase(0, word.size());
    // A whole word only: A must not cancel the end of BA.
    const std::size_t position = FindWholeWord(denominator, word);
    if (position != std::string::npos) {
      denominator.erase(position, word.size());
    } else {
      kept += word;
    }
  }
  numerator = kept;
}

void PrintFactorSection(TextSink& sink, std::string numerator, std::string denominator) {
  MoveReciprocals(numerator, denominator);
  MoveReciprocals(denominator, numerator);
  CancelFactors(numerator, denominator);
  sink.EndLine();
  sink.EndLine();
  sink.Write("       ");
  PrintFactor(sink, numerator);
  sink.EndLine();
  sink.Write("    * " + std::string(28, kHorizontalLine));
  sink.EndLine();
  sink.Write("       ");
  PrintFactor(sink, denominator);
  sink.EndLine();
}

}  // namespace korvel
