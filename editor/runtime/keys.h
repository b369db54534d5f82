#pragma once
// Key texts: one character for an ordinary key, or the character of code 0 followed by the
// scan code for an extended key.
#include <string>

namespace pellan {

inline std::string ExtendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}
inline bool IsExtendedKey(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
// Code of the last character: the character's code, or the scan code of an extended key.
inline int KeyCode(const std::string& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key.back());
}

namespace scan {
inline constexpr int kAltA = 30, kAltE = 18, kAltI = 23, kAltO = 24, kAltD = 32, kAltH = 35, kAltJ = 36,
                     kAltV = 47, kAltM = 50;
inline constexpr int kAltL = 38, kAltR = 19;
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                     kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                     kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr int kCtrlF3 = 96, kCtrlF4 = 97, kCtrlF5 = 98, kCtrlF6 = 99, kCtrlPrtSc = 114,
                     kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119, kCtrlPgUp = 132;
}  // namespace scan

}  // namespace pellan
