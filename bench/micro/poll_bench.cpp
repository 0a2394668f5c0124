// The once-a-second device poll of the player with a disc playing on the simulated drive: a poll
// that finds nothing new to show, and one whose elapsed seconds changed (digits and seek bar
// set, and then painted).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "cdaudio/sim_drive.h"
#include "core/device_poll.h"
#include "core/player_state.h"
#include "core/transport.h"
#include "host/headless/headless_host.h"
#include "mci/control.h"
#include "player_folders.h"
#include "resources/resource.h"
#include "win/controls.h"
#include "win/windows.h"

namespace {

// An hour is long enough that the benchmarks seldom have to start the track again.
constexpr int kTrackSeconds = 3600;

class Player {
 public:
  // The order matters: the window and its controls exist and PlayerState points at them before the
  // first PollDevice, which is given that window. The disc goes in before the device is opened,
  // and Restart leaves it playing with the display up to date.
  Player() {
    if (!folders_.Create("poll-bench")) std::abort();
    host_ = &host::InstallHeadless();
    drive_ = &cdaudio::InstallSimulatedDrive();

    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "PollBenchWindow";
    RegisterClass(&wc);
    window_ = CreateWindow("PollBenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 340, 200, 0, 0, 1,
                           nullptr);
    // Creates one button for each id in the range, so the resource ids from IDC_PLAY to IDC_EJECT
    // must stay consecutive.
    for (int id = IDC_PLAY; id <= IDC_EJECT; ++id) Child("button", BS_OWNERDRAW, id, 54, 25);
    Child("scrollbar", SBS_HORZ, IDC_SEEKBAR, 78, 16);
    SetScrollRange(GetDlgItem(window_, IDC_SEEKBAR), SB_CTL, 0, 100, TRUE);
    for (int id = IDC_TRACK_TENS; id <= 116; ++id) Child("KOVADigital", 0, id, 13, 24);
    Child("static", 0, IDC_TOTAL, 96, 13);
    Child("static", SS_CENTER, IDC_TITLE, 220, 13);
    PlayerState.miniMode = 0;
    PlayerState.mainDialog = window_;

    // Track lengths are in CD sectors, 75 to the second: two tracks of 3600 x 75 = 270,000
    // sectors.
    drive_->Insert({kTrackSeconds * 75u, kTrackSeconds * 75u});
    OpenCdDevice();
    PollDevice(window_);
    Restart();
  }

  ~Player() { DestroyWindow(window_); }

  // Plays the first track from its start and lets the display catch up.
  void Restart() {
    PlayCommand(window_);
    host_->Advance(1000);
    PollDevice(window_);
    // Handles the messages the restart left queued, so they are not charged to a later timed pass.
    Pump();
    played_ = 1;
  }

  void AdvanceOneSecond() {
    // Starts again once the count passes 3590, ten seconds before the track ends, so a long run
    // stays inside the first track.
    if (++played_ > kTrackSeconds - 10) Restart();
    host_->Advance(1000);
    mci::Poll();
  }

  void Pump() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }

  HWND window() const { return window_; }

 private:
  void Child(const char* cls, DWORD style, int id, int w, int h) {
    // The id is passed as the menu handle, which is how GetDlgItem finds a child. Positions only
    // need to fall in the window: the left edge is at most 10 + 15 x 19 = 295 and the top at most
    // 10 + 6 x 20 = 130. Children may overlap.
    CreateWindow(cls, "0", WS_CHILD | WS_VISIBLE | style, 10 + 15 * (id % 20), 10 + (id % 7) * 20,
                 w, h, window_, static_cast<HMENU>(id), 1, nullptr);
  }

  test::PlayerFolders folders_;
  host::HeadlessHost* host_ = nullptr;
  cdaudio::SimulatedDrive* drive_ = nullptr;
  HWND window_ = 0;
  int played_ = 0;
};

// Built on the first call and shared by the three benchmarks, so the playing position carries over
// from one to the next.
Player& ThePlayer() {
  static Player player;
  return player;
}

// Time is not advanced in the loop, so each poll finds the same elapsed second.
void BM_PollNothingChanged(benchmark::State& state) {
  Player& player = ThePlayer();
  for (auto _ : state) PollDevice(player.window());
  if (PlayerState.isPlaying != 1) state.SkipWithError("the disc is not playing");
}
BENCHMARK(BM_PollNothingChanged);

// Moving time on happens with the timer paused. Messages are not pumped in the timed part, so
// painting that waits in the queue is left out.
void BM_PollSecondsChanged(benchmark::State& state) {
  Player& player = ThePlayer();
  for (auto _ : state) {
    state.PauseTiming();
    player.AdvanceOneSecond();
    state.ResumeTiming();
    PollDevice(player.window());
  }
  if (PlayerState.isPlaying != 1) state.SkipWithError("the disc is not playing");
}
BENCHMARK(BM_PollSecondsChanged);

void BM_PollSecondsChangedAndPainted(benchmark::State& state) {
  Player& player = ThePlayer();
  for (auto _ : state) {
    state.PauseTiming();
    player.AdvanceOneSecond();
    state.ResumeTiming();
    PollDevice(player.window());
    // Inside the timed part, unlike in BM_PollSecondsChanged, so the painting that follows the
    // poll is counted.
    player.Pump();
  }
}
BENCHMARK(BM_PollSecondsChangedAndPainted);

}  // namespace

BENCHMARK_MAIN();
