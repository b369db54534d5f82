#include "editor/runtime/child_group.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include "editor/runtime/process_state.h"

namespace pellan {
namespace {

// True once no process of the group is left. Those that ended and are ours to wait for (the
// shell, and what outlived it, which comes to the editor as their subreaper) are waited for
// first: a process that ended but was not waited for still counts for kill().
bool GroupGone(pid_t group) {
  while (waitpid(-group, nullptr, WNOHANG) > 0) {
  }
  return kill(-group, 0) != 0;
}

}  // namespace

void NoteChildGroup(pid_t group) { processState.childGroup.store(group, std::memory_order_release); }

void EndNotedChildGroup() {
  const pid_t group = processState.childGroup.load(std::memory_order_acquire);
  if (group <= 0) return;
  kill(-group, SIGTERM);
  kill(-group, SIGCONT);
  constexpr int kStepMs = 10;
  const timespec step{0, kStepMs * 1000 * 1000};
  for (int waited = 0; waited < kChildGraceMs && !GroupGone(group); waited += kStepMs) {
    nanosleep(&step, nullptr);
  }
  if (!GroupGone(group)) kill(-group, SIGKILL);
}

}  // namespace pellan
