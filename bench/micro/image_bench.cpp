// Disc images as people rip them: opening a 70-minute disc kept as one FLAC file (or one BIN)
// with a CUE sheet and reading its table of contents, and the CPU of playing each at real-time
// speed.

#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "cdaudio/output/audio_output.h"
#include "cdaudio/playback.h"
#include "cdaudio/source/cdio_disc.h"
#include "cpu_seconds.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kDiscFrames = 70 * 60 * 75;
constexpr std::uint32_t kTracks = 15;

// A folder with the disc as disc.bin and disc.flac, a sheet for each; removed at the end.
class Rip {
 public:
  Rip() : dir_(fs::temp_directory_path() / ("spindex-image-bench-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* flac = sf_open((dir_ / "disc.flac").c_str(), SFM_WRITE, &info);
    std::ofstream bin(dir_ / "disc.bin", std::ios::binary);
    // Two slowly gliding tones and a little noise: music enough for the encoder.
    std::vector<short> frame(588 * 2);
    std::uint32_t noise = 1;
    for (std::uint64_t f = 0, n = 0; f < kDiscFrames; ++f) {
      for (std::size_t i = 0; i < 588; ++i, ++n) {
        double t = static_cast<double>(n) / 44100;
        noise = noise * 1664525 + 1013904223;
        double left = 8000 * std::sin(2 * M_PI * (220 + 40 * std::sin(t / 7)) * t);
        double right = 6000 * std::sin(2 * M_PI * (330 + 30 * std::sin(t / 5)) * t);
        short grain = static_cast<short>((noise >> 24) - 128);
        frame[2 * i] = static_cast<short>(left + grain);
        frame[2 * i + 1] = static_cast<short>(right - grain);
      }
      bin.write(reinterpret_cast<const char*>(frame.data()), 2352);
      if (flac != nullptr) sf_writef_short(flac, frame.data(), 588);
    }
    if (flac != nullptr) sf_close(flac);
    WriteSheet("bin.cue", "disc.bin", "BINARY");
    WriteSheet("flac.cue", "disc.flac", "WAVE");
  }
  ~Rip() { fs::remove_all(dir_); }

  std::string Sheet(const char* name) const { return (dir_ / name).string(); }

 private:
  void WriteSheet(const char* name, const char* file, const char* type) {
    std::ofstream sheet(dir_ / name);
    sheet << "FILE \"" << file << "\" " << type << "\n";
    for (std::uint32_t t = 0; t < kTracks; ++t) {
      std::uint32_t at = t * (kDiscFrames / kTracks);
      char line[80];
      std::snprintf(line, sizeof line, "  TRACK %02u AUDIO\n    INDEX 01 %02u:%02u:%02u\n", t + 1,
                    at / 4500, at / 75 % 60, at % 75);
      sheet << line;
    }
  }

  fs::path dir_;
};

const Rip& TheRip() {
  static const Rip rip;
  return rip;
}

const char* SheetName(const benchmark::State& state) {
  return state.range(0) == 0 ? "bin.cue" : "flac.cue";
}

std::unique_ptr<cdaudio::CdioDisc> Open(const std::string& sheet) {
  cdaudio::DiscSource source;
  source.path = sheet;
  source.image = true;
  source.lock = false;
  std::unique_ptr<cdaudio::CdioDisc> disc;
  cdaudio::CdioDisc::Open(source, true, disc);
  return disc;
}

// Open, sheet read, files opened, table of contents laid out: no decoding to find lengths.
void BM_OpenImage(benchmark::State& state) {
  const std::string sheet = TheRip().Sheet(SheetName(state));
  for (auto _ : state) {
    auto disc = Open(sheet);
    cdaudio::Toc toc;
    if (!disc || !disc->GetToc(toc) || toc.tracks.size() != kTracks) {
      state.SkipWithError("the image does not open");
      return;
    }
    benchmark::DoNotOptimize(toc);
  }
}
BENCHMARK(BM_OpenImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// CPU of 20 s of digital playback at real-time speed into a null output, as a share of one
// core: what the playback helper spends on each kind of file.
void BM_PlaybackCpu(benchmark::State& state) {
  const std::string sheet = TheRip().Sheet(SheetName(state));
  for (auto _ : state) {
    std::shared_ptr<cdaudio::CdioDisc> disc = Open(sheet);
    if (!disc) {
      state.SkipWithError("the image does not open");
      return;
    }
    auto playback = cdaudio::MakeDigitalPlayback(disc, cdaudio::MakeNullOutput());
    double cpu = CpuSeconds();
    auto start = Clock::now();
    playback->Start(150 + 75 * 60, 150 + 75 * 600, 1);
    std::this_thread::sleep_for(std::chrono::seconds(20));
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["cpu_percent"] = (CpuSeconds() - cpu) / wall * 100;
    state.counters["still_playing"] = playback->GetMode() == cdaudio::Mode::Playing ? 1 : 0;
    playback->Stop();
  }
}
BENCHMARK(BM_PlaybackCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
