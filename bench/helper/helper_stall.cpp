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

#include "demo_in_helper.h"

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

}  // namespace

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::PlayerFolders folders;
  MCIDEVICEID id = bench::OpenDemoInHelper(folders, "helper-stall");
  if (id == 0) {
    std::fprintf(stderr, "helper_stall: the demo disc does not open\n");
    return 1;
  }
  PlayFrom(id, MCI_MAKE_TMSF(1, 0, 0, 0));
  pid_t pid = bench::WaitForHelper();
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
