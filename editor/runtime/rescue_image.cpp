#include "editor/runtime/rescue_image.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <cstring>

namespace pellan {
namespace {

// Static storage is all a signal handler can reach. Two slots: a new image is built in the one
// not in use and then switched to, so a crash while publishing still finds a whole image.
RescueImage slots[2];
volatile sig_atomic_t activeSlot = -1;
// A stack of its own for the handler, so that a stack overflow can still be handled.
alignas(16) char handlerStack[64 * 1024];

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

void Report(const char* text) { WriteAll(STDERR_FILENO, text, std::strlen(text)); }

bool WriteFile(const RescueImage& image) {
  // Non-blocking open: a FIFO by that name must not hold the dying editor.
  const int fd = open(image.diskName.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat status {};
  bool written = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ftruncate(fd, 0) == 0 &&
                 WriteAll(fd, image.contents.data(), image.contents.size());
  written = close(fd) == 0 && written;
  return written;
}

void OnCrash(int signalNumber) {
  const char* cause = signalNumber == SIGSEGV   ? "crashed (SIGSEGV)"
                      : signalNumber == SIGABRT ? "aborted (SIGABRT)"
                      : signalNumber == SIGBUS  ? "crashed (SIGBUS)"
                      : signalNumber == SIGFPE  ? "crashed (SIGFPE)"
                                                : "crashed (SIGILL)";
  WriteRescueImage(cause);
  // The handler was reset on entry: the signal now ends the program as it would have.
  raise(signalNumber);
}

}  // namespace

void PublishRescueImage(RescueImage image) {
  const int next = activeSlot == 0 ? 1 : 0;
  slots[next] = std::move(image);
  activeSlot = next;
}

bool WriteRescueImage(const char* cause) {
  const int slot = activeSlot;
  Report("pellan: ");
  Report(cause);
  if (slot < 0) {
    Report("\n");
    return false;
  }
  const RescueImage& image = slots[slot];
  const bool written = !image.diskName.empty() && WriteFile(image);
  Report("; ");
  Report(written || image.diskName.empty() ? image.savedReport.c_str()
                                           : image.failedReport.c_str());
  Report("\n");
  return written;
}

void InstallCrashHandlers() {
  stack_t stack{};
  stack.ss_sp = handlerStack;
  stack.ss_size = sizeof handlerStack;
  const bool ownStack = sigaltstack(&stack, nullptr) == 0;
  struct sigaction action {};
  action.sa_handler = OnCrash;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER | (ownStack ? SA_ONSTACK : 0);
  for (int signalNumber : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    sigaction(signalNumber, &action, nullptr);
  }
}

}  // namespace pellan
