#pragma once
// Numbers for the machine-read outputs: the shortest text that reads back to the same double.
#include <string>

namespace korvel {

std::string ShortestNumber(double x);

}  // namespace korvel
