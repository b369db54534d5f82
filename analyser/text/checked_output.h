#pragma once
// Standard output that notices when its bytes do not arrive (a full disk, a closed device):
// the batch form, --help and --version write through it and report a failed write instead of
// ending as if all went well.
#include <array>
#include <streambuf>
#include <string>

namespace korvel {

class CheckedOutput : public std::streambuf {
 public:
  // Writes to the descriptor, which it closes in Close.
  explicit CheckedOutput(int descriptor) : descriptor(descriptor) {
    setp(buffer.data(), buffer.data() + buffer.size());
  }
  ~CheckedOutput() override;
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  // Writes what is held and closes the descriptor. Empty when every byte was written, else
  // the reason of the first write that failed ("No space left on device"). After a failed
  // write every further one fails too, so that the stream writing here goes bad.
  std::string Close();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  int descriptor;
  int firstError = 0;
  std::array<char, 8192> buffer;
};

}  // namespace korvel
