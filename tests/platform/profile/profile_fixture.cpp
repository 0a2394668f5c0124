/*
 * Points XDG_CONFIG_HOME at a new temporary directory for each test, so the profile code and the
 * raw helpers work on the same files. The raw helpers use the file system alone, while Get and
 * FoldNow go through the profile code, so a test can compare the disk with what the program reads.
 * Paths are usable only after SetUp has filled root_.
 */
#include "profile_fixture.h"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "profile/fold.h"
#include "profile/location.h"
#include "win/profile.h"

namespace fs = std::filesystem;

void ProfileTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "profile_test.XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
}

void ProfileTest::TearDown() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void ProfileTest::WriteRaw(const std::string& name, const std::string& content) {
  fs::create_directories(dir());
  std::string temp = Path(".raw-" + name);
  {
    std::ofstream out(temp, std::ios::binary);
    out << content;
    ASSERT_TRUE(out.good());
  }
  // The block above has closed the stream, so its buffer is flushed before the rename puts the
  // file in place.
  fs::rename(temp, Path(name));
}

std::optional<std::string> ProfileTest::ReadRaw(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ProfileTest::ListDir() const {
  std::vector<std::string> names;
  // With ec a missing directory gives an empty list instead of an exception.
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir(), ec)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) out += n + " ";
  return out;
}

void KillWritersAtRandom(int rounds, unsigned seed, int max_delay_us,
                         const std::function<void()>& write,
                         const std::function<void(int round)>& check) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, max_delay_us);
  // A failed ASSERT inside check returns only from check, so the loop has to look for it.
  for (int round = 0; round < rounds && !::testing::Test::HasFatalFailure(); ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Gives up after a while in case the parent is gone.
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (std::chrono::steady_clock::now() < until) write();
      // _exit skips the exit handlers, which std::exit would run in the child.
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    check(round);
  }
}

bool ProfileTest::FoldNow(const char* file) {
  return profile::FoldJournal(*profile::Locate(file), true) == profile::Folded::kDone;
}

ReadResult Get(const char* section, const char* key, const char* def, int size, const char* file) {
  // With size 4 the vector has 5 bytes; an untouched buffer reads back as "####".
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '#');
  buffer.back() = '\0';  // whatever the function leaves, the text ends inside the vector
  int count = GetPrivateProfileString(section, key, def, buffer.data(), size, file);
  return {count, std::string(buffer.data())};
}
