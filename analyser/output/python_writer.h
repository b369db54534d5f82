#pragma once
// H(z) as a short Python script: for SymPy, the symbols declared and H as an expression in z;
// for numpy and scipy.signal, the numbers of the filter.
#include <string>
#include <vector>

#include "analyser/output/numeric_results.h"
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

// Imports numpy as np and scipy.signal, then sets b and a (ascending powers of z^-1, a[0] = 1),
// z, p and k (ToScipyForm) and sos (one section a row, b0 b1 b2 1 a1 a2). Where the numbers
// cannot be given (symbols without a value, named in `unvalued`, or the numeric results'
// problem), the script says why on running it and ends with status 1.
std::string ScipyScript(const std::string& file, const NumericResults* numeric,
                        const std::vector<std::string>& unvalued);

}  // namespace korvel
