#pragma once
// Writing a collected polynomial as a sum of terms grouped by powers of z^-1.
#include <string>
#include <string_view>

#include "analyser/terms/term_table.h"
#include "analyser/text/text_sink.h"

namespace korvel {

// A piece that would run past column 78 starts a new line indented by 6 blanks.
void PrintWrapped(TextSink& sink, std::string_view text);

// Prints the polynomial of the table at the cursor, consuming it (printed values become 0.0,
// keys are cut down), and appends the factors common to all its terms to factors. Returns
// false when the polynomial has no terms; nothing is written then.
bool PrintPolynomial(TermTable& table, std::string& factors, TextSink& sink);

}  // namespace korvel
