// The fixture of the playback helper's tests: a private run folder for its socket, the WAV
// output for what it plays, the test's disc configured, and the helper killed at the end.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cdaudio/helper/protocol.h"
#include "cdaudio/helper/socket.h"
#include "fixture.h"
#include "mci/control.h"
#include "test_image.h"

namespace helper_test {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace helper = cdaudio::helper;

constexpr std::size_t kFrameBytes = 2352;

inline bool Gone(pid_t pid) {
  if (kill(pid, 0) != 0) return true;
  // A process that has ended but that no one has reaped yet.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  std::size_t paren = text.rfind(')');
  return paren == std::string::npos || text.compare(paren + 1, 3, " Z ") == 0;
}

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
  auto end = Clock::now() + limit;
  while (Clock::now() < end) {
    mci::Poll();
    if (done()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return done();
}

class HelperTest : public MciTest {
 protected:
  void SetUp() override {
    MciTest::SetUp();
    runtime_ = dir_ / "run";
    std::filesystem::create_directory(runtime_);
    std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    wav_ = dir_ / "heard.wav";
    setenv("SPINDEX_AUDIO_WAV", wav_.c_str(), 1);
    unsetenv("SPINDEX_CDPLAYD_IDLE_MS");
    std::string error;
    socket_ = helper::SocketPath(error);
    ASSERT_FALSE(socket_.empty()) << error;
  }

  void TearDown() override {
    mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
    pid_t pid = HelperPid();
    if (pid > 0) {
      kill(pid, SIGKILL);
      EXPECT_TRUE(WaitFor([pid] { return Gone(pid); })) << "the helper did not end";
    }
    unsetenv("XDG_RUNTIME_DIR");
    unsetenv("SPINDEX_AUDIO_WAV");
    unsetenv("SPINDEX_CDPLAYD_IDLE_MS");
    MciTest::TearDown();
  }

  // The image of the test's disc, in folder (under the test's folder), configured for the driver.
  TestImage UseDisc(const std::vector<std::uint32_t>& tracks,
                    const std::filesystem::path& folder = {}) {
    std::filesystem::create_directories(dir_ / folder);
    TestImage image = WriteImage(dir_ / folder, "disc", tracks);
    WriteWindowsFile("system.ini",
                     "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" + image.cue.string() + "\n");
    return image;
  }

  MCIDEVICEID OpenTmsf(DWORD flags = 0) {
    DWORD error = 0;
    MCIDEVICEID id = OpenCd(flags, &error);
    EXPECT_EQ(error, 0u);
    if (id != 0) {
      EXPECT_EQ(SetTimeFormat(id, MCI_FORMAT_TMSF), 0u);
    }
    return id;
  }

  // The pid the helper listening on the socket gives, or 0 when none listens.
  // A play may return before the helper it starts listens: wait with a limit.
  pid_t HelperPid(std::chrono::milliseconds wait = 0ms) {
    auto until = Clock::now() + wait;
    std::string answer;
    while (!Ask("HELLO " + std::to_string(helper::kVersion), answer)) {
      if (Clock::now() >= until) return 0;
      std::this_thread::sleep_for(5ms);
    }
    int version = 0;
    int pid = 0;
    return std::sscanf(answer.c_str(), "OK %d %d", &version, &pid) == 2 ? pid : 0;
  }

  // A connection to the helper, or -1.
  int ConnectFd() {
    int fd = -1;
    helper::Connect(socket_, 500, fd);
    return fd;
  }

  bool Ask(const std::string& request, std::string& answer) {
    helper::Channel channel(ConnectFd());
    return channel.Open() && channel.Ask(request, answer, 2000);
  }

  // The helper has started a play (a play returns before a helper just started has begun it).
  bool HelperPlays() {
    std::string answer;
    helper::Status status;
    return Ask("STATUS", answer) && helper::ParseStatus(answer, status) &&
           status.state == helper::PlayState::Playing;
  }

  static int Frames(DWORD tmsf) {
    return (MCI_TMSF_MINUTE(tmsf) * 60 + MCI_TMSF_SECOND(tmsf)) * 75 + MCI_TMSF_FRAME(tmsf);
  }

  std::vector<std::uint8_t> HeardSamples() {
    std::ifstream in(wav_, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    if (file.size() < 44) return {};
    return std::vector<std::uint8_t>(file.begin() + 44, file.end());
  }

  std::filesystem::path runtime_;
  std::filesystem::path wav_;
  int held_ = -1;  // a listening socket a case holds
  std::string socket_;
};

}  // namespace helper_test
