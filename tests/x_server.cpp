#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace e2e {

pid_t StartXvfb(std::string& display) {
  // Xvfb picks a free display and tells its number through a pipe, so tests running side by
  // side never share one. Without -noreset the server resets each time its last client goes
  // (a probe of xdotool's, say), and a window opened during that reset fails.
  int numberPipe[2];
  if (pipe(numberPipe) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(numberPipe[0]);
    const std::string fd = std::to_string(numberPipe[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-noreset",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(numberPipe[1]);
  std::string number;
  pollfd watch{numberPipe[0], POLLIN, 0};
  char c = 0;
  while (poll(&watch, 1, 10000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(numberPipe[0]);
  if (number.empty()) {
    StopXvfb(pid);
    return -1;
  }
  display = ":" + number;
  return pid;
}

void StopXvfb(pid_t server) {
  // A failed fork passes -1 here, and kill(-1) would signal every process the user may signal.
  if (server <= 0) return;
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}

pid_t SpawnOnDisplay(const std::vector<std::string>& words, const std::string& display,
                     const std::string& folder, const std::string& errorFile) {
  std::vector<std::string> copy = words;
  std::vector<char*> argv;
  for (std::string& word : copy) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The X libraries under SDL keep allocations to the end; a sanitizer build's leak report
    // would hide the result.
    const char* sanitizer = getenv("ASAN_OPTIONS");
    const std::string options = std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    // This precedes the open below, so a relative errorFile lands inside folder.
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    if (!errorFile.empty()) {
      const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // Signal 11 gives 139; 126 and 127 can also come from SpawnOnDisplay's failed setup or exec.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // SIGKILL cannot be caught, so the blocking waitpid can then reap the child.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace e2e
