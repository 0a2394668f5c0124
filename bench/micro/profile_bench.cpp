// Profile reads and writes on a file of disc sections (the argument: 10,000 sections, about
// 2.3 MB, and 4,300 sections, about 1 MB). Each benchmark reports the median time of one call
// ("median_us") beside Google Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win/profile.h"

namespace {

namespace fs = std::filesystem;

std::string DiscSection(int disc) {
  return std::to_string(100000000 + disc * 7919);
}

std::string TrackKey(int track) {
  char key[16];
  std::snprintf(key, sizeof key, "Track %02d", track);
  return key;
}

// A fresh Windows directory holding spindex.ini with the settings and discs disc sections.
class DiscDatabase {
 public:
  explicit DiscDatabase(int discs) : discs_(discs) {
    std::string pattern = (fs::temp_directory_path() / "profile_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    fs::create_directories(root_ + "/spindex");
    std::string text = "[Position Information]\nStandardCDPlayerPosition=64,48\nMiniOnTop=TRUE\n";
    for (int disc = 0; disc < discs; ++disc) {
      text += "\n[" + DiscSection(disc) + "]\ntitle=Disc number " + std::to_string(disc) + "\n";
      for (int track = 1; track <= 12; ++track) text += TrackKey(track) + "=Song\n";
      text += "playlist=0 1 2 3 4 5 6 7 8 9 10 11 \n";
    }
    std::ofstream(root_ + "/spindex/spindex.ini", std::ios::binary) << text;
    bytes_ = text.size();
  }
  ~DiscDatabase() { fs::remove_all(root_); }
  std::size_t bytes() const { return bytes_; }
  // The section of the i-th call, spread over the file.
  std::string SectionFor(int i) const { return DiscSection((i * 37) % discs_); }
  std::string path() const { return root_ + "/spindex/spindex.ini"; }

 private:
  int discs_;
  std::string root_;
  std::size_t bytes_ = 0;
};

// Times each call of op and reports the median; prepare runs before each call, untimed.
template <typename Prepare, typename Op>
void RunTimed(benchmark::State& state, const DiscDatabase& db, Prepare prepare, Op op) {
  std::vector<double> us;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    op(i++);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["file_kb"] = static_cast<double>(db.bytes()) / 1024.0;
}

void Nothing() {}

void BM_ReadTrackTitle(benchmark::State& state) {
  DiscDatabase db(static_cast<int>(state.range(0)));
  char buffer[350];
  RunTimed(state, db, Nothing, [&](int i) {
    std::string section = db.SectionFor(i);
    benchmark::DoNotOptimize(
        GetPrivateProfileString(section.c_str(), "Track 07", "", buffer, 350, "spindex.ini"));
  });
}
BENCHMARK(BM_ReadTrackTitle)->Arg(10000)->Arg(4300);

void BM_WriteTrackTitle(benchmark::State& state) {
  DiscDatabase db(static_cast<int>(state.range(0)));
  RunTimed(state, db, Nothing, [&](int i) {
    std::string section = db.SectionFor(i);
    std::string title = "Written title " + std::to_string(i);
    benchmark::DoNotOptimize(
        WritePrivateProfileString(section.c_str(), "Track 07", title.c_str(), "spindex.ini"));
  });
}
BENCHMARK(BM_WriteTrackTitle)->Arg(10000)->Arg(4300)->Iterations(300);

// The first read after another program replaced the file: read and parse it all.
void BM_ReadAfterOutsideChange(benchmark::State& state) {
  DiscDatabase db(static_cast<int>(state.range(0)));
  char buffer[350];
  std::string copy = db.path() + ".copy";
  fs::copy_file(db.path(), copy);
  auto replace = [&] {
    fs::copy_file(copy, db.path() + ".new", fs::copy_options::overwrite_existing);
    fs::rename(db.path() + ".new", db.path());
  };
  RunTimed(state, db, replace, [&](int i) {
    std::string section = db.SectionFor(i);
    benchmark::DoNotOptimize(
        GetPrivateProfileString(section.c_str(), "title", "", buffer, 350, "spindex.ini"));
  });
}
BENCHMARK(BM_ReadAfterOutsideChange)->Arg(10000)->Arg(4300)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
