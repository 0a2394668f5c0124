// Finding and starting the playback helper.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cdaudio/helper/helper.h"
#include "win/kernel.h"

namespace cdaudio::helper {

std::string HelperProgram() {
  char dir[1024];
  GetSystemDirectory(dir, sizeof dir);
  std::string installed = std::string(dir) + "/spindex-cdplayd";
  if (access(installed.c_str(), X_OK) == 0) return installed;
  return SPINDEX_BUILD_HELPER;
}

bool StartHelper(const std::string& socketPath) {
  std::string program = HelperProgram();
  if (access(program.c_str(), X_OK) != 0) return false;
  std::string flag = "--socket";
  char* argv[] = {program.data(), flag.data(), const_cast<char*>(socketPath.c_str()), nullptr};
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // Only async-signal-safe calls from here on. The grandchild runs the helper in a session of
    // its own, with none of this process's files open, and is not our child to wait for.
    setsid();
    if (fork() != 0) _exit(0);
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    close_range(3, ~0U, 0);
    execv(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace cdaudio::helper
