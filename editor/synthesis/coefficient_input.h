#pragma once
// The coefficients the synthesis starts from: a comma-separated list, and the files of
// second-order sections, of zeros, poles and gain, and of named values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/synthesis/section_forms.h"
#include "editor/synthesis/structures.h"

namespace pellan {

// "1, -0.5, 2.5e-3": the numbers, or nothing with the reason in `error`.
std::optional<std::vector<double>> ParseNumberList(std::string_view text, std::string& error);

// Divided by a[0], without zeros at the end; fails on a[0] = 0, b all zeros or a number that
// is not finite.
std::optional<TransferFunction> Normalised(std::vector<double> b, std::vector<double> a,
                                           std::string& error);

// As numpy.savetxt writes them: one section a row, b0 b1 b2 a0 a1 a2; "#" starts a comment.
// Each section divided by its a0.
std::optional<std::vector<Section>> ReadSectionsFile(const std::string& path, std::string& error);

// One root or the gain a row, "KIND RE IM": KIND 0 a zero, 1 a pole, 2 the gain (RE; IM 0).
std::optional<ZerosPolesGain> ReadZerosPolesGainFile(const std::string& path, std::string& error);

// Lines "NAME = VALUE" as korvel reads them: Bk is b[k], Ak is -a[k] (a[0] = 1), as the
// direct forms name their multipliers.
std::optional<TransferFunction> ReadValuesFile(const std::string& path, std::string& error);

}  // namespace pellan
