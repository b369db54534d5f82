#pragma once
// One analysed netlist as one line of JSON: the terms of both polynomials and the common
// factors, and the numeric results when H(z) holds no symbols.
#include <string>

#include "analyser/output/numeric_results.h"
#include "analyser/output/transfer_function.h"

namespace korvel {

// numeric is null while symbols remain.
std::string JsonObject(const std::string& file, const TransferFunction& function,
                       const NumericResults* numeric);

}  // namespace korvel
