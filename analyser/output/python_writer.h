#pragma once
// H(z) as a short Python script for SymPy: the symbols declared, then H as an expression in z.
#include <string>
#include <vector>

#include "analyser/output/transfer_function.h"

namespace korvel {

// Lines "import sympy", "z = sympy.Symbol('z')", one declaration per symbol and "H = ...";
// the expression after "H = " is also readable by sympy.sympify with those symbols.
std::string PythonScript(const TransferFunction& function);

// The script's first lines for the given symbols (sorted): "import sympy", z and one
// declaration per symbol.
std::string PythonDeclarations(const std::vector<std::string>& names);

// The expression of a function whose symbols are among names, with the declarations' names.
std::string PythonExpression(const TransferFunction& function,
                             const std::vector<std::string>& names);

}  // namespace korvel
