// CD audio on the demo disc image: status query cost, MCI_PLAY to the first sample handed to
// the audio output, CPU of digital playback at real-time speed, and underruns while the
// program's thread spins.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "cdaudio/cdio_driver.h"
#include "cdaudio/output/audio_output.h"
#include "cpu_seconds.h"
#include "host/headless/headless_host.h"
#include "player_folders.h"
#include "win/mmsystem.h"

namespace {

using Clock = std::chrono::steady_clock;

// A null output at real-time speed that notes when samples first arrive and keeps its
// underrun count where the benchmark can read it.
class ProbeOutput : public cdaudio::AudioOutput {
 public:
  ProbeOutput() : inner_(cdaudio::MakeNullOutput()) {}
  bool Open() override { return inner_->Open(); }
  void Queue(const std::uint8_t* data, std::size_t bytes) override {
    if (firstQueue.load() == Clock::time_point{}) firstQueue.store(Clock::now());
    inner_->Queue(data, bytes);
  }
  std::size_t Queued() override { return inner_->Queued(); }
  void Finish() override { inner_->Finish(); }
  std::size_t Clear() override { return inner_->Clear(); }
  int Underruns() override { return inner_->Underruns(); }

  static inline std::atomic<Clock::time_point> firstQueue{};
  static inline ProbeOutput* current = nullptr;

 private:
  std::unique_ptr<cdaudio::AudioOutput> inner_;
};

// Temporary Windows and system directories that configure the demo image; the device open.
MCIDEVICEID OpenDemo() {
  static MCIDEVICEID id = [] {
    std::string demo = cdaudio::DemoDiscPath();
    static test::PlayerFolders folders;
    if (!folders.Create("cdaudio-bench")) return MCIDEVICEID{0};
    std::ofstream(folders.windowsDir() / "system.ini")
        << "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" << demo << "\n";
    host::InstallHeadless();
    cdaudio::SetAudioOutputFactory([] {
      auto out = std::make_unique<ProbeOutput>();
      ProbeOutput::current = out.get();
      return out;
    });
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = MAKEINTRESOURCE(MCI_DEVTYPE_CD_AUDIO);
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID,
                       reinterpret_cast<DWORD_PTR>(&open)) != 0) {
      return MCIDEVICEID{0};
    }
    MCI_SET_PARMS set{};
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    mciSendCommand(open.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
    return open.wDeviceID;
  }();
  return id;
}

DWORD Status(MCIDEVICEID id, DWORD item) {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  mciSendCommand(id, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status));
  return status.dwReturn;
}

DWORD PlayFrom(MCIDEVICEID id, DWORD tmsf) {
  MCI_PLAY_PARMS play{};
  play.dwFrom = tmsf;
  return mciSendCommand(id, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play));
}

// The three questions of the program's once-a-second poll, asked one at a time, while stopped
// and while playing.
void BM_StatusQuery(benchmark::State& state) {
  MCIDEVICEID id = OpenDemo();
  if (id == 0) {
    state.SkipWithError("the demo disc does not open");
    return;
  }
  if (state.range(0) != 0) PlayFrom(id, MCI_MAKE_TMSF(1, 0, 0, 0));
  const DWORD items[] = {MCI_STATUS_MEDIA_PRESENT, MCI_STATUS_MODE, MCI_STATUS_POSITION};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Status(id, items[i++ % 3]));
  }
  mciSendCommand(id, MCI_STOP, MCI_WAIT, 0);
}
BENCHMARK(BM_StatusQuery)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);

// From sending MCI_PLAY to the first samples handed to the output.
void BM_PlayToFirstSample(benchmark::State& state) {
  MCIDEVICEID id = OpenDemo();
  if (id == 0) {
    state.SkipWithError("the demo disc does not open");
    return;
  }
  int track = 1;
  for (auto _ : state) {
    ProbeOutput::firstQueue.store(Clock::time_point{});
    auto start = Clock::now();
    PlayFrom(id, MCI_MAKE_TMSF(track, 0, 3, 0));
    while (ProbeOutput::firstQueue.load() == Clock::time_point{}) std::this_thread::yield();
    state.SetIterationTime(
        std::chrono::duration<double>(ProbeOutput::firstQueue.load() - start).count());
    mciSendCommand(id, MCI_STOP, MCI_WAIT, 0);
    track = track % 5 + 1;
  }
}
BENCHMARK(BM_PlayToFirstSample)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// CPU of 20 s of digital playback at real-time speed, as a share of one core; the program's
// thread sleeps meanwhile.
void BM_PlaybackCpu(benchmark::State& state) {
  MCIDEVICEID id = OpenDemo();
  if (id == 0) {
    state.SkipWithError("the demo disc does not open");
    return;
  }
  for (auto _ : state) {
    double cpu = CpuSeconds();
    auto start = Clock::now();
    PlayFrom(id, MCI_MAKE_TMSF(1, 0, 0, 0));
    std::this_thread::sleep_for(std::chrono::seconds(20));
    bool playing = Status(id, MCI_STATUS_MODE) == MCI_MODE_PLAY;
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["cpu_percent"] = (CpuSeconds() - cpu) / wall * 100;
    state.counters["still_playing"] = playing ? 1 : 0;
    mciSendCommand(id, MCI_STOP, MCI_WAIT, 0);
  }
}
BENCHMARK(BM_PlaybackCpu)->Iterations(1)->Unit(benchmark::kSecond);

// The program's busy waits take its thread for up to 3000 ms without a pause: playback must not
// run dry meanwhile.
void BM_UnderrunsWhileBusy(benchmark::State& state) {
  MCIDEVICEID id = OpenDemo();
  if (id == 0) {
    state.SkipWithError("the demo disc does not open");
    return;
  }
  for (auto _ : state) {
    PlayFrom(id, MCI_MAKE_TMSF(2, 0, 0, 0));
    int before = ProbeOutput::current->Underruns();
    auto until = Clock::now() + std::chrono::milliseconds(3000);
    while (Clock::now() < until) {
    }
    state.counters["underruns"] = ProbeOutput::current->Underruns() - before;
    state.counters["still_playing"] = Status(id, MCI_STATUS_MODE) == MCI_MODE_PLAY ? 1 : 0;
    mciSendCommand(id, MCI_STOP, MCI_WAIT, 0);
  }
}
BENCHMARK(BM_UnderrunsWhileBusy)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
