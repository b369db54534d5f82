#pragma once
// H(z) as one LaTeX equation: the common factors in front, then the fraction of the two
// polynomials in z^{-k}; symbols with their index as subscript (A1 as A_{1}).
#include <string>

#include "analyser/output/transfer_function.h"

namespace korvel {

// A line "H(z) = ..." for a display-math environment (amsmath); names with letters beyond
// ASCII come as UTF-8 inside \text{}.
std::string LatexEquation(const TransferFunction& function);

// A symbol's name as the equation writes it (A1 as A_{1}).
std::string LatexSymbol(const std::string& name);

}  // namespace korvel
