// How long the program's thread waits on a playback helper that keeps stopping: the demo disc
// plays in the helper while it is stopped (SIGSTOP) and resumed (SIGCONT) every 5 s for 60 s
// (or argv[1] seconds), and the program's questions, plays and stops are timed one by one.
// Prints a histogram of the call times and the longest.

#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "cdaudio/cdio_driver.h"
#include "cdaudio/helper/protocol.h"
#include "cdaudio/helper/socket.h"
#include "host/headless/headless_host.h"
#include "player_folders.h"
#include "win/mmsystem.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

DWORD Status(MCIDEVICEID id, DWORD item) {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  mciSendCommand(id, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
  return status.dwReturn;
}

void PlayFrom(MCIDEVICEID id, DWORD tmsf) {
  MCI_PLAY_PARMS play{};
  play.dwFrom = tmsf;
  mciSendCommand(id, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play));
}

pid_t HelperPid(const std::string& socket) {
  int fd = -1;
  if (cdaudio::helper::Connect(socket, 200, fd) != cdaudio::helper::ConnectResult::Connected) {
    return 0;
  }
  cdaudio::helper::Channel channel(fd);
  std::string answer;
  int version = 0;
  int pid = 0;
  if (!channel.Ask("HELLO " + std::to_string(cdaudio::helper::kVersion), answer, 1000) ||
      std::sscanf(answer.c_str(), "OK %d %d", &version, &pid) != 2) {
    return 0;
  }
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  std::string demo = cdaudio::DemoDiscPath();  // before the folders point elsewhere
  test::PlayerFolders folders;
  if (!folders.Create("helper-stall")) return 1;
  std::filesystem::path run = folders.root() / "run";
  std::filesystem::create_directory(run);
  std::filesystem::permissions(run, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ofstream(folders.windowsDir() / "system.ini")
      << "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" << demo << "\n";
  host::InstallHeadless();
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = MAKEINTRESOURCE(MCI_DEVTYPE_CD_AUDIO);
  if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID,
                     reinterpret_cast<DWORD_PTR>(&open)) != 0) {
    std::fprintf(stderr, "helper_stall: the demo disc does not open\n");
    return 1;
  }
  MCIDEVICEID id = open.wDeviceID;
  MCI_SET_PARMS set{};
  set.dwTimeFormat = MCI_FORMAT_TMSF;
  mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
  PlayFrom(id, MCI_MAKE_TMSF(1, 0, 0, 0));
  std::string error;
  std::string socket = cdaudio::helper::SocketPath(error);
  pid_t pid = 0;
  for (auto until = Clock::now() + 5s; pid == 0 && Clock::now() < until;) {
    pid = HelperPid(socket);
    std::this_thread::sleep_for(10ms);
  }
  if (pid == 0) {
    std::fprintf(stderr, "helper_stall: no helper\n");
    return 1;
  }

  std::atomic<bool> done{false};
  std::thread stopper([&] {
    bool stopped = false;
    while (!done) {
      for (int i = 0; i < 50 && !done; ++i) std::this_thread::sleep_for(100ms);
      stopped = !stopped;
      kill(pid, stopped ? SIGSTOP : SIGCONT);
    }
    kill(pid, SIGCONT);
  });

  // Bounds of the histogram's bins, in milliseconds.
  const double bins[] = {1, 5, 10, 20, 30, 40, 50, 100, 1000};
  long counts[std::size(bins) + 1] = {};
  double longest = 0;
  long calls = 0;
  auto end = Clock::now() + std::chrono::seconds(seconds);
  for (int turn = 0; Clock::now() < end; ++turn) {
    auto start = Clock::now();
    // The program's poll asks these; now and then it plays or stops.
    switch (turn % 40) {
      case 0:
        PlayFrom(id, MCI_MAKE_TMSF(turn / 40 % 5 + 1, 0, 0, 0));
        break;
      case 20:
        mciSendCommand(id, MCI_STOP, MCI_WAIT, 0);
        break;
      default:
        Status(id, turn % 2 == 0 ? MCI_STATUS_MODE : MCI_STATUS_POSITION);
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    longest = std::max(longest, ms);
    std::size_t bin = 0;
    while (bin < std::size(bins) && ms >= bins[bin]) ++bin;
    ++counts[bin];
    ++calls;
    std::this_thread::sleep_for(25ms);
  }
  done = true;
  stopper.join();
  mciSendCommand(id, MCI_CLOSE, 0, 0);
  kill(pid, SIGKILL);

  std::printf("helper-stall %ld calls over %d s, helper stopped and resumed every 5 s\n", calls,
              seconds);
  for (std::size_t b = 0; b <= std::size(bins); ++b) {
    if (b < std::size(bins)) {
      std::printf("helper-stall  < %4.0f ms: %ld\n", bins[b], counts[b]);
    } else {
      std::printf("helper-stall >= %4.0f ms: %ld\n", bins[b - 1], counts[b]);
    }
  }
  std::printf("helper-stall longest call %.1f ms\n", longest);
  return 0;
}
