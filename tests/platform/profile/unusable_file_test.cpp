// Something other than a regular file in place of a profile file: reads give the defaults and
// writes fail at once, without waiting on the thing and without changing it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "profile_fixture.h"
#include "win/profile.h"

namespace {

class UnusableFileTest : public ProfileTest {};

// Runs body in a child process and returns its exit status, or -1 when it had not ended within
// the deadline (it is then killed): a profile call that blocks must fail the test, not hang it.
int RunWithDeadline(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) _exit(body());
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

enum class Kind { kFifo, kFolder, kDanglingLink };

TEST_F(UnusableFileTest, ReadsGiveTheDefaultsAndWritesFailWithoutBlocking) {
  struct Case {
    const char* name;  // as it lies in the folder
    const char* file;  // as the program names it
    Kind kind;
    const char* what;
  };
  const Case cases[] = {
      {"SPINDEX.INI", "SPINDEX.INI", Kind::kFifo, "FIFO"},
      {"spindex.ini", "SPINDEX.INI", Kind::kFolder, "folder"},
      {"Spindex.ini", "SPINDEX.INI", Kind::kDanglingLink, "dangling link"},
      {"system.ini", "system.ini", Kind::kFifo, "FIFO"},
      {"SYSTEM.INI", "system.ini", Kind::kFolder, "folder"},
      {"system.ini", "system.ini", Kind::kDanglingLink, "dangling link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " as " + c.name);
    TearDown();
    SetUp();
    ASSERT_EQ(mkdir(dir().c_str(), 0700), 0);
    const std::string path = Path(c.name);
    switch (c.kind) {
      case Kind::kFifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
      case Kind::kFolder:
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        break;
      case Kind::kDanglingLink:
        ASSERT_EQ(symlink((root_ + "/gone.ini").c_str(), path.c_str()), 0);
        break;
    }
    const char* file = c.file;
    int status = RunWithDeadline([&] {
      char value[32];
      if (GetPrivateProfileString("s", "k", "dflt", value, sizeof value, file) != 4 ||
          std::string(value) != "dflt") {
        return 1;
      }
      if (GetPrivateProfileInt("s", "k", 7, file) != 7) return 2;
      if (WritePrivateProfileString("s", "k", "v", file)) return 3;
      return 0;
    });
    EXPECT_EQ(status, 0) << "-1: blocked; 1, 2: not the default; 3: the write succeeded";
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    switch (c.kind) {
      case Kind::kFifo:
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        break;
      case Kind::kFolder:
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        break;
      case Kind::kDanglingLink:
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_NE(access((root_ + "/gone.ini").c_str(), F_OK), 0);
        break;
    }
  }
}

}  // namespace
