#pragma once
// An X server of its own for a test (Xvfb), and programs started on it.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// Starts Xvfb on a free display, named in `display` (":N"); -1 when none could be started.
pid_t StartXvfb(std::string& display);
// Ends the server and waits for it.
void StopXvfb(pid_t server);

// Runs `words` on `display` in `folder`, its standard error into the file `errorFile` when
// one is named.
pid_t SpawnOnDisplay(const std::vector<std::string>& words, const std::string& display,
                     const std::string& folder, const std::string& errorFile = "");

// The exit status (128 + the signal when a signal ended it), or -1 when the program did not
// end in time (it is killed then).
int WaitForExit(pid_t pid, std::chrono::milliseconds limit);

// Whether the shell finds the program (Xvfb, xdotool) on the PATH.
bool OnPath(const std::string& program);

}  // namespace e2e
