#pragma once
// The process group of the child program the editor runs (Alt-H), noted for the whole process.
// A crash or a lost display leaves no time for the child's usual hang-up, and a child that
// ignores the hang-up (and whatever it started) would live on without a terminal: those ends
// end the noted group too.
#include <sys/types.h>

namespace pellan {

// `group` is the child's process group from now on; 0: there is none any more.
void NoteChildGroup(pid_t group);

// How long the child's group may take to end after SIGTERM before it gets SIGKILL.
inline constexpr int kChildGraceMs = 500;

// SIGTERM (and SIGCONT, so that a stopped child takes it) to the noted group, SIGKILL to what
// is left of it after the grace. Only async-signal-safe calls: the crash handler calls it.
void EndNotedChildGroup();

}  // namespace pellan
