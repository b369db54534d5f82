#pragma once
// The factors common to all terms of numerator and denominator, written below the fraction.
#include <string>

#include "analyser/text/text_sink.h"

namespace korvel {

// "1" for an empty list; delay words become one z^(-k); other lists as they are.
void PrintFactor(TextSink& sink, std::string list);

// Moves the leading reciprocal words (!R ) of from to the end of to, as R .
void MoveReciprocals(std::string& from, std::string& to);

// Drops every word of the numerator list that the denominator list holds, and that one
// occurrence from the denominator list.
void CancelFactors(std::string& numerator, std::string& denominator);

// Reciprocals, cancelling, then: two line ends, the numerator factors, the short fraction
// line and the denominator factors, each on its own line.
void PrintFactorSection(TextSink& sink, std::string numerator, std::string denominator);

}  // namespace korvel
