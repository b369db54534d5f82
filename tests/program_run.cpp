/*
 * Runs a program to its end with pipes on its standard streams and hands back what it wrote and
 * how it ended. The parent feeds the input, closes that pipe so the program sees end of file,
 * gathers both outputs until each closes, and only then collects the exit status. Writing to a
 * file takes the same path, with /bin/sh as the program.
 */
#include "program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace e2e {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input, const std::string& workingDirectory) {
  ProgramResult result;
  int inPipe[2];
  int outPipe[2];
  int errPipe[2];
  // Close-on-exec: the program gets only its three streams (dup2 clears the flag on them).
  if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
      pipe2(errPipe, O_CLOEXEC) != 0) {
    return result;
  }
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers reach into words, which must stay unchanged until execv has used them.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(inPipe[0], STDIN_FILENO);
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // The parent drops the program's ends: with a write end still open here, the reads below would
  // never see end of file.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  // A program that does not read its input must not block the test.
  signal(SIGPIPE, SIG_IGN);
  if (!input.empty() && write(inPipe[1], input.data(), input.size()) < 0) {
    // the program closed its input early; its output still counts
  }
  close(inPipe[1]);

  std::array<pollfd, 2> streams = {pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
  std::array<std::string*, 2> targets = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (poll(streams.data(), streams.size(), -1) < 0) break;
    for (std::size_t i = 0; i < streams.size(); ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        close(streams[i].fd);
        // poll skips negative descriptors, so a finished stream keeps its slot without waking the
        // loop again.
        streams[i].fd = -1;
        --open;
      } else {
        targets[i]->append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by SIGKILL (9) gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ProgramResult RunProgramWritingTo(const std::string& outputFile, const std::string& program,
                                  const std::vector<std::string>& arguments) {
  // The shell redirects and then becomes the program.
  std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" > \"$OUTPUT_FILE\"", program};
  // After the script, sh takes the next word as $0 and the rest as $@, so nothing needs quoting.
  words.insert(words.end(), arguments.begin(), arguments.end());
  setenv("OUTPUT_FILE", outputFile.c_str(), 1);
  ProgramResult result = RunProgram("/bin/sh", words);
  unsetenv("OUTPUT_FILE");
  return result;
}

}  // namespace e2e
