#pragma once
// Polynomials as the analysis collects them (keys of code-page words, "D " for z^-1) and what
// the derivative of H(z) = N / D by one coefficient needs: d/dk, products and differences,
// each collected again; and the text of such a fraction as the analysis prints H(z).
#include <string>
#include <vector>

#include "analyser/terms/result_model.h"
#include "analyser/text/text_sink.h"

namespace korvel {

using Terms = std::vector<CollectedTerm>;

// The coefficient words of H(z) ("B0 "; a reciprocal "!R " counts as "R "), distinct, sorted.
std::vector<std::string> CoefficientWords(const ResultModel& model);

// The word as korvel prints the name, in UTF-8 ("B0 " as B0).
std::string WordName(const std::string& word);

// d/dk of the polynomial, k the coefficient word.
Terms Differentiated(const Terms& polynomial, const std::string& word);

// x * y and x - y, collected: equal keys added, a sum that cancels to within 1e-10 of
// its largest part dropped, a word and its reciprocal cancelled.
Terms Product(const Terms& x, const Terms& y);
Terms Difference(const Terms& x, const Terms& y);

// dH/dk = (N_k D - N D_k) / D^2 of H's whole terms; no common factors taken out yet.
ResultModel DerivativeModel(const ResultModel& h, const std::string& word);

// Numerator, the fraction line that starts with label, denominator and the factor section,
// as the analysis writes H(z); the model's common factors become those the printer took out.
void PrintFraction(ResultModel& model, const std::string& label, TextSink& sink);

// The same without writing: only the common factors.
void TakeCommonFactors(ResultModel& model);

}  // namespace korvel
