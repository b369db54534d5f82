#pragma once
// pellan --synthesise STRUCTURE (--b LIST --a LIST | --sos FILE | --zpk FILE | --values FILE)
// [--symbolic] OUT.PSC: the structure drawn on the grid from its coefficients and saved as F4
// saves it, without a window.
#include <cstdio>

namespace pellan {

inline constexpr const char* kSynthesisUsage =
    "usage: pellan --synthesise df1|df2|tdf2|fir|tfir|cascade|parallel|lattice\n"
    "       (--b LIST [--a LIST] | --sos FILE | --zpk FILE | --values FILE) [--symbolic] OUT.PSC";

// Exit status of the synthesis.
inline constexpr int kSynthesisWritten = 0;
inline constexpr int kSynthesisCannotWrite = 1;    // the schematic or values file
inline constexpr int kSynthesisBadCommandLine = 2;
inline constexpr int kSynthesisRefused = 4;        // bad coefficients, too large, not built

// True when the command line holds "--synthesise".
bool WantsSynthesis(int argc, const char* const* argv);
// Lays the structure out, writes the schematic (and with --symbolic the values file beside
// it), reports a fault as one line on `errors`.
int RunSynthesis(int argc, const char* const* argv, std::FILE* errors);

}  // namespace pellan
