#include <string>

#include "editor/coefficients/conversions.h"

namespace pellan {

std::string SqueezeBlanks(std::string_view text) {
  if (text.size() <= 2) return std::string(text);
  std::string result;
  for (char c : text) {
    if (c != ' ') result += c;
  }
  // Removing a blank shifts in a code 0 at the end; those and any trailing ones go.
  while (!result.empty() && result.back() == '\0') result.pop_back();
  return result;
}

}  // namespace pellan
