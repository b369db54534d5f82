#pragma once
// A run-time error of the layer (index outside bounds, overflow, a GetBlock outside the
// viewport, a bad move-string scale). It ends the editor with the error report, after the
// editor has written its rescue file.
#include <stdexcept>
#include <string>

namespace pellan {

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

// Error numbers of the report.
inline constexpr int kErrorIllegalCall = 5;
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorSubscript = 9;

}  // namespace pellan
