#include "another_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace test {

std::string InAnotherProcess(const std::function<std::string()>& fn, bool endAsAProgram) {
  int out[2];
  if (pipe(out) != 0) return "(no pipe)";
  pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    std::string text = fn();
    bool sent = write(out[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(out[1]);
    if (endAsAProgram) std::exit(sent ? 0 : 1);
    _exit(sent ? 0 : 1);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "(the other process failed)";
  }
  return text;
}

}  // namespace test
