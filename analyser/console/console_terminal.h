#pragma once
// Whether the dialogue can run on the program's terminal at all: both ends must be a
// terminal of at least 80 x 24 characters. The answers are one-line reasons.
#include <string>

namespace korvel {

// Empty when stdin/stdout (given as descriptors) are terminals that are large enough, as
// far as the terminal driver tells.
std::string TerminalProblem(int inDescriptor, int outDescriptor);

// Empty when columns x rows holds the 80 x 24 screen at least.
std::string SizeProblem(int columns, int rows);

}  // namespace korvel
