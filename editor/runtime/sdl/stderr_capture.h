#pragma once
// Holds back what libraries write to standard error while a window is opened (SDL and the
// display libraries under it warn about their environment), so that the editor's own message
// comes first when no window can be opened.
#include <string>

namespace pellan {

class StderrCapture {
 public:
  StderrCapture();  // from here on, standard error goes into a temporary file
  ~StderrCapture();  // gives standard error back (dropping what is still held)
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Gives standard error back and returns what was written meanwhile.
  std::string Release();

 private:
  int savedStderr_ = -1;
  int file_ = -1;
};

}  // namespace pellan
