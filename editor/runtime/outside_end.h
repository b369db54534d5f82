#pragma once
// Ends that come from outside the editor: a hang-up (the terminal closed), a termination (log-out,
// kill), an interrupt (Ctrl-C in the terminal), the window closed again while the editor still
// asks whether to quit. A signal handler only notes the end; the Runtime throws EndedFromOutside
// at the next key test or wait, where the editor's state is whole, so that the editor can write
// the schematic to its rescue file before it exits.
namespace pellan {

enum class OutsideEnd : int { kNone = 0, kHangUp, kTerminate, kInterrupt, kWindowClosedAgain };

struct EndedFromOutside {
  OutsideEnd how;
};

// Installs the handlers of SIGHUP, SIGTERM and SIGINT.
void InstallOutsideEndHandlers();
// Notes an end, as the signal handlers do.
void RequestOutsideEnd(OutsideEnd how);
OutsideEnd PendingOutsideEnd();
// Drops a noted end that has been handled (a test that went on after it).
void ForgetOutsideEnd();
// Throws EndedFromOutside when an end has been noted.
void ThrowOnOutsideEnd();

// "hang-up (SIGHUP)", ...: for the report on standard error.
const char* DescribeOutsideEnd(OutsideEnd how);
// The exit status: 128 + the signal number, as if the signal had ended the program; 0 for the
// window closed again.
int OutsideEndExitCode(OutsideEnd how);

}  // namespace pellan
