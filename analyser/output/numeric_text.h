#pragma once
// The numeric results as lines after the H(z) block of the text.
#include <string>

#include "analyser/output/numeric_results.h"

namespace korvel {

std::string NumericText(const NumericResults& numeric);

}  // namespace korvel
