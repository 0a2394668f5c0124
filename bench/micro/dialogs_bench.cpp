// The Program dialog on a 99-track disc: opening it (template, controls, the disc's titles read
// from the profile file into both lists), and OK storing the disc title, 99 track titles and the
// play list into a profile file that holds 10,000 other discs: for a disc stored before, with a
// new disc title and play list, and for a disc never seen, whose every value is new.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cdaudio/sim_drive.h"
#include "core/device_poll.h"
#include "core/player_state.h"
#include "discdb/dialog_flags.h"
#include "discdb/program_dialog.h"
#include "host/headless/headless_host.h"
#include "player_folders.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/windows.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTracks = 99;
constexpr int kOtherDiscs = 10000;

class Player {
 public:
  Player() {
    if (!folders_.Create("dialogs-bench")) std::abort();
    host_ = &host::InstallHeadless();
    drive_ = &cdaudio::InstallSimulatedDrive();
    appInstance = 1;
    LoadString(appInstance, IDS_TRACK_KEY, trackKeyFormat, sizeof trackKeyFormat);
    LoadString(appInstance, IDS_UNTITLED, untitledText, sizeof untitledText);

    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DialogsBenchWindow";
    RegisterClass(&wc);
    window_ = CreateWindow("DialogsBenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 340, 200, 0, 0, 1,
                           nullptr);
    CreateWindow("static", "", WS_CHILD | WS_VISIBLE, 10, 110, 220, 13, window_,
                 static_cast<HMENU>(IDC_TITLE), 1, nullptr);
    PlayerState.miniMode = 0;
    PlayerState.mainDialog = window_;

    std::vector<std::uint32_t> frames;
    for (int n = 0; n < kTracks; ++n) frames.push_back(static_cast<std::uint32_t>(180 + n) * 75u);
    drive_->Insert(frames);
    OpenCdDevice();
    PollDevice(window_);

    host_->SetIdleHandler([this](std::uint32_t) {
      if (!idle_) return false;
      auto action = std::move(idle_);
      idle_ = nullptr;
      action();
      return true;
    });
  }

  ~Player() {
    host_->SetIdleHandler(nullptr);
    DestroyWindow(window_);
  }

  // A profile file with 10,000 other discs ahead of this disc's section.
  void WriteDatabase() {
    std::ofstream out(folders_.windowsDir() / "SPINDEX.INI", std::ios::binary);
    out << "[Position Information]\nStandardCDPlayerPosition=10 10\n";
    for (int d = 1; d <= kOtherDiscs; ++d) {
      out << "[" << 100000 + d << "]\ntitle=Disc " << d << "\n";
      for (int n = 1; n <= 12; ++n) out << "Track " << (n < 10 ? "0" : "") << n << "=Song\n";
      out << "playlist=0 1 2 3 4 5 6 7 8 9 10 11 \n";
    }
  }

  // Runs the Program dialog; action runs once the dialog waits for input.
  void Run(std::function<void()> action) {
    idle_ = std::move(action);
    DialogBox(appInstance, "PROGRAM", window_, PROGRAMDLGPROC);
  }

 private:
  test::PlayerFolders folders_;
  host::HeadlessHost* host_ = nullptr;
  cdaudio::SimulatedDrive* drive_ = nullptr;
  HWND window_ = 0;
  std::function<void()> idle_;
};

Player& ThePlayer() {
  static Player player;
  return player;
}

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_OpenProgramDialog99Tracks(benchmark::State& state) {
  Player& player = ThePlayer();
  for (auto _ : state) {
    const auto start = Clock::now();
    double opened = 0;
    player.Run([&] {
      opened = Seconds(start);
      SendMessage(PlayerState.programDialog, WM_COMMAND, IDCANCEL, 0);
    });
    state.SetIterationTime(opened);
  }
}
BENCHMARK(BM_OpenProgramDialog99Tracks)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly();

// Presses OK once the dialog is up, after prepare has run in it; the time of OK alone.
double TimeOk(Player& player, const std::function<void(HWND)>& prepare) {
  double stored = 0;
  player.Run([&] {
    HWND dialog = PlayerState.programDialog;
    prepare(dialog);
    const auto start = Clock::now();
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    stored = Seconds(start);
  });
  return stored;
}

void BM_OkProgramDialog99TracksAmong10000Discs(benchmark::State& state) {
  Player& player = ThePlayer();
  player.WriteDatabase();
  TimeOk(player, [](HWND) {});
  bool other = false;
  for (auto _ : state) {
    // Each OK stores another disc title and a play list one entry shorter or longer, so two
    // values change and the 99 track titles are written as the file already holds them.
    other = !other;
    state.SetIterationTime(TimeOk(player, [other](HWND dialog) {
      SetDlgItemText(dialog, IDC_DISC_TITLE, other ? "Other title" : "Title");
      if (other) SendDlgItemMessage(dialog, IDC_PLAY_LIST, LB_DELETESTRING, kTracks - 1, 0);
    }));
    if (programDialogOpen != 0) state.SkipWithError("OK left the dialog open");
  }
}
BENCHMARK(BM_OkProgramDialog99TracksAmong10000Discs)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_FirstOkProgramDialog99TracksAmong10000Discs(benchmark::State& state) {
  Player& player = ThePlayer();
  for (auto _ : state) {
    player.WriteDatabase();  // the disc's section is gone again
    state.SetIterationTime(TimeOk(player, [](HWND) {}));
    if (programDialogOpen != 0) state.SkipWithError("OK left the dialog open");
  }
}
BENCHMARK(BM_FirstOkProgramDialog99TracksAmong10000Discs)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
