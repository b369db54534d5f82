#pragma once
// The input and the output of a simulation against the sample index, on one page written as
// PNG, SVG or PDF.
#include <string>
#include <vector>

namespace korvel {

constexpr std::size_t kMostStems = 128;  // longer signals are drawn as lines

// Empty when the file was written, else why not.
std::string WriteSignalPlot(const std::string& file, const std::string& title,
                            const std::vector<double>& input, const std::vector<double>& output);

}  // namespace korvel
