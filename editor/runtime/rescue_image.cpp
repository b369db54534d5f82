#include "editor/runtime/rescue_image.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

#include "editor/runtime/child_group.h"
#include "editor/runtime/process_state.h"

namespace pellan {
namespace {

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

// As a save replaces a file: through a temporary beside it, so that a failed write (a full
// disk) leaves an older rescue file whole. A FIFO or a folder by that name is refused before
// anything is opened, so it cannot hold up the dying editor.
bool WriteFile(const PreparedRescue& rescue) {
  const int fd = CreateTemporary(rescue.names);
  if (fd < 0) return false;
  const std::string& contents = rescue.image.contents;
  const bool written = WriteAll(fd, contents.data(), contents.size()) && fsync(fd) == 0;
  if (close(fd) != 0 || !written) {
    DropTemporary(rescue.names);
    return false;
  }
  return MoveIntoPlace(rescue.names);
}

void OnCrash(int signalNumber) {
  const char* cause = signalNumber == SIGSEGV   ? "crashed (SIGSEGV)"
                      : signalNumber == SIGABRT ? "aborted (SIGABRT)"
                      : signalNumber == SIGBUS  ? "crashed (SIGBUS)"
                      : signalNumber == SIGFPE  ? "crashed (SIGFPE)"
                                                : "crashed (SIGILL)";
  WriteRescueImage(cause);
  EndNotedChildGroup();
  // The handler was reset on entry: the signal now ends the program as it would have.
  raise(signalNumber);
}

}  // namespace

void PublishRescueImage(RescueImage image) {
  std::atomic<int>& active = processState.activeRescueSlot;
  const int next = active.load(std::memory_order_relaxed) == 0 ? 1 : 0;
  PreparedRescue& slot = processState.rescueSlots[next];
  slot.names = image.diskName.empty() ? ReplacementNames{} : NamesForReplacing(image.diskName);
  slot.image = std::move(image);
  // Every store into the slot happens before the switch to it, for the handler too.
  active.store(next, std::memory_order_release);
}

bool WriteRescueImage(const char* cause) {
  const int slot = processState.activeRescueSlot.load(std::memory_order_acquire);
  Report("pellan: ");
  Report(cause);
  if (slot < 0) {
    Report("\n");
    return false;
  }
  const PreparedRescue& rescue = processState.rescueSlots[slot];
  const RescueImage& image = rescue.image;
  const bool written = !image.diskName.empty() && WriteFile(rescue);
  Report("; ");
  Report(written || image.diskName.empty() ? image.savedReport.c_str()
                                           : image.failedReport.c_str());
  Report("\n");
  return written;
}

void InstallCrashHandlers() {
  stack_t stack{};
  stack.ss_sp = processState.handlerStack;
  stack.ss_size = sizeof processState.handlerStack;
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
