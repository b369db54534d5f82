#pragma once
// Everything the editor keeps for the whole process, in one place. It is what the signal
// handlers read (a handler can reach static storage only): the end noted from outside, the
// rescue image kept ready for a crash, the child program's process group, the crash handler's
// stack. Ordinary code writes it and publishes it through lock-free atomics with release
// order; a handler reads them with acquire order, so it never sees a store that the publishing
// code made after the one it reads, nor misses one made before. Beyond this the editor keeps
// no mutable static state: only constant tables and texts built once (the help text, the empty
// cell).
#include <sys/types.h>

#include <atomic>

#include "editor/runtime/file_safety.h"
#include "editor/runtime/rescue_image.h"

namespace pellan {

// A rescue image with the names its replacement works with (file_safety.h), all made before a
// crash, so that the handler only has to write.
struct PreparedRescue {
  RescueImage image;
  ReplacementNames names;
};

struct ProcessState {
  // The first end from outside noted (an OutsideEnd), 0 for none.
  std::atomic<int> pendingEnd{0};
  // Two slots: a new image is built in the one not in use and then switched to, so that a
  // crash while publishing still finds a whole image. -1 before the first.
  PreparedRescue rescueSlots[2];
  std::atomic<int> activeRescueSlot{-1};
  // The process group of the child program that runs now (Alt-H), 0 for none.
  std::atomic<pid_t> childGroup{0};
  // A stack of its own for the crash handler, so that a stack overflow can still be handled.
  alignas(16) char handlerStack[64 * 1024] = {};
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "a signal handler may use lock-free atomics only");

extern ProcessState processState;

}  // namespace pellan
