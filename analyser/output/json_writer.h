#pragma once
// One analysed netlist as one line of JSON: the terms of both polynomials and the common
// factors, and the numeric results when H(z) holds no symbols.
#include <string>

#include "analyser/output/numeric_results.h"
#include "analyser/output/transfer_function.h"

namespace korvel {

// A text as a JSON string; a number, or null for an infinity or NaN (JSON has neither).
std::string JsonString(const std::string& text);
std::string JsonNumber(double x);

// A term and a polynomial's terms as the object lists them: {"power", "factor", "symbols"}.
std::string JsonTerm(const Monomial& term);
std::string JsonTerms(const std::vector<Monomial>& terms);

// numeric is null while symbols remain.
std::string JsonObject(const std::string& file, const TransferFunction& function,
                       const NumericResults* numeric);

}  // namespace korvel
