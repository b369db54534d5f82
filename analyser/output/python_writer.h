#pragma once
// H(z) as a short Python script for SymPy: the symbols declared, then H as an expression in z.
#include <string>

#include "analyser/output/transfer_function.h"

namespace korvel {

// Lines "import sympy", "z = sympy.Symbol('z')", one declaration per symbol and "H = ...";
// the expression after "H = " is also readable by sympy.sympify with those symbols.
std::string PythonScript(const TransferFunction& function);

}  // namespace korvel
