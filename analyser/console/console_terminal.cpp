#include "analyser/console/console_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "analyser/console/console.h"

namespace korvel {

std::string TerminalProblem(int inDescriptor, int outDescriptor) {
  if (isatty(inDescriptor) == 0 || isatty(outDescriptor) == 0) {
    return "the dialogue needs a terminal on standard input and output "
           "(give file names to analyse without one)";
  }
  winsize size{};
  // A driver that does not know its size (0 x 0) leaves the answer to the terminal type.
  if (ioctl(outDescriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    return SizeProblem(size.ws_col, size.ws_row);
  }
  return {};
}

std::string SizeProblem(int columns, int rows) {
  if (columns >= kScreenColumns && rows >= kMinimumScreenRows) return {};
  return "the terminal has " + std::to_string(columns) + " x " + std::to_string(rows) +
         " characters; at least 80 x 24 are needed";
}

}  // namespace korvel
