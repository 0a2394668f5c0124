// The disc database with no discs and with 100,000 (about 44 MB): the first read of the settings
// by a process (the file is new to it, as at start-up), one settings write outside a message,
// the Program dialog's OK on a never-seen 99-track disc (its 101 writes made while one message
// is handled), the fold of a write's journal into the large file, and a read by this process
// after another process wrote. Each reports the median time of one operation ("median_ms").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "disc_database.h"
#include "host/headless/headless_host.h"
#include "profile/fold.h"
#include "profile/location.h"
#include "win/profile.h"
#include "win/window.h"

namespace {

namespace fs = std::filesystem;

class Database {
 public:
  explicit Database(int discs) {
    std::string pattern = (fs::temp_directory_path() / "discdb_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    fs::create_directories(root_ + "/spindex");
    std::ofstream(path(), std::ios::binary) << bench::DiscDatabaseText(discs);
  }
  ~Database() { fs::remove_all(root_); }
  std::string path() const { return root_ + "/spindex/SPINDEX.INI"; }
  double megabytes() const { return static_cast<double>(fs::file_size(path())) / 1e6; }

 private:
  std::string root_;
};

template <typename Prepare, typename Op>
void RunTimed(benchmark::State& state, const Database& db, Prepare prepare, Op op) {
  std::vector<double> ms;
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    op(i++);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["file_MB"] = db.megabytes();
}

// What the player reads before its first frame: the settings and the inserted disc's section.
void BM_FirstSettingsRead(benchmark::State& state) {
  Database db(static_cast<int>(state.range(0)));
  auto replace = [&] {
    // Another inode, as another program saving it makes: this process reads it afresh.
    fs::copy_file(db.path(), db.path() + ".new", fs::copy_options::overwrite_existing);
    fs::rename(db.path() + ".new", db.path());
  };
  char buffer[300];
  RunTimed(state, db, replace, [&](int) {
    for (const char* key : {"StandardCDPlayerPosition", "MiniCDPlayerPosition", "MiniOnTop",
                            "MiniPlayer", "ContinuousPlay", "Shuffle"}) {
      GetPrivateProfileString("Position Information", key, "", buffer, 300, "SPINDEX.INI");
    }
    GetPrivateProfileString(bench::DiscSection(7).c_str(), "playlist", "", buffer, 300,
                            "spindex.ini");
    GetPrivateProfileString(bench::DiscSection(7).c_str(), "Track 01", "", buffer, 300,
                            "spindex.ini");
  });
}
// 160,000 discs make a file of about 70 MB, over the 64 MB that files were once refused at.
BENCHMARK(BM_FirstSettingsRead)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(160000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// One settings value changed, as at shutdown; every call is a durable replacement of the file.
void BM_OneWrite(benchmark::State& state) {
  Database db(static_cast<int>(state.range(0)));
  RunTimed(
      state, db, [] {},
      [&](int i) {
        WritePrivateProfileString("Position Information", "MiniOnTop", i % 2 ? "TRUE" : "FALSE",
                                  "SPINDEX.INI");
      });
}
BENCHMARK(BM_OneWrite)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(160000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// OK of the Program dialog on a disc seen for the first time: title, 99 tracks and the play
// list, written while the click is handled; timed until the loop comes back for the next message.
void BM_ProgramOkOnANewDisc(benchmark::State& state) {
  Database db(static_cast<int>(state.range(0)));
  RunTimed(
      state, db, [] {},
      [&](int i) {
        MSG m;
        PostMessage(0, WM_USER, 0, 0);
        PeekMessage(&m, 0, 0, 0, PM_REMOVE);
        std::string section = std::to_string(4000000000u + static_cast<unsigned>(i));
        WritePrivateProfileString(section.c_str(), "title", "Untitled", "spindex.ini");
        char key[16];
        for (int track = 1; track <= 99; ++track) {
          std::snprintf(key, sizeof key, "Track %02d", track);
          WritePrivateProfileString(section.c_str(), key, key, "spindex.ini");
        }
        std::string playlist;
        for (int track = 0; track < 99; ++track) playlist += std::to_string(track) + " ";
        WritePrivateProfileString(section.c_str(), "playlist", playlist.c_str(), "spindex.ini");
        PeekMessage(&m, 0, 0, 0, PM_REMOVE);
      });
}
BENCHMARK(BM_ProgramOkOnANewDisc)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The fold of a large file's journal (one settings write) into the file, which the profile layer
// does on a thread of its own once writes have been quiet for a second: the whole file written
// again and flushed, then the short last step under the writers' lock.
void BM_FoldOneWrite(benchmark::State& state) {
  Database db(static_cast<int>(state.range(0)));
  int writes = 0;
  RunTimed(
      state, db,
      [&] {
        WritePrivateProfileString("Position Information", "MiniOnTop",
                                  writes++ % 2 ? "TRUE" : "FALSE", "SPINDEX.INI");
      },
      [](int) { profile::FoldJournal(*profile::Locate("SPINDEX.INI"), true); });
}
BENCHMARK(BM_FoldOneWrite)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

// The first read after a fold, on the thread that reads: the copy of the new file is loaded
// from its saved index, and the old file is let go.
void BM_ReadAfterAFold(benchmark::State& state) {
  Database db(static_cast<int>(state.range(0)));
  int writes = 0;
  char buffer[300];
  RunTimed(
      state, db,
      [&] {
        WritePrivateProfileString("Position Information", "MiniOnTop",
                                  writes++ % 2 ? "TRUE" : "FALSE", "SPINDEX.INI");
        profile::FoldJournal(*profile::Locate("SPINDEX.INI"), true);
      },
      [&](int) {
        GetPrivateProfileString("Position Information", "MiniOnTop", "", buffer, 300,
                                "SPINDEX.INI");
      });
}
BENCHMARK(BM_ReadAfterAFold)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

// A read by this process between two writes of another copy of the program, as when two players
// share the database: the other copy's write is one batch appended to the large file's journal,
// which this process applies to the copy it holds instead of reading the file again.
void BM_ReadAfterAnotherProcessWrote(benchmark::State& state) {
  Database db(static_cast<int>(state.range(0)));
  char buffer[300];
  GetPrivateProfileString("Position Information", "MiniOnTop", "", buffer, 300, "SPINDEX.INI");
  int ask[2];
  int told[2];
  if (pipe(ask) != 0 || pipe(told) != 0) std::abort();
  pid_t writer = fork();
  if (writer < 0) std::abort();
  if (writer == 0) {
    close(ask[1]);
    close(told[0]);
    // The other copy: one write for each byte asked, answered when it is in place.
    for (char value; read(ask[0], &value, 1) == 1;) {
      std::string text = std::to_string(value);
      WritePrivateProfileString("Position Information", "MiniOnTop", text.c_str(), "SPINDEX.INI");
      if (write(told[1], &value, 1) != 1) _exit(1);
    }
    _exit(0);
  }
  char value = 0;
  RunTimed(
      state, db,
      [&] {
        ++value;
        char done;
        if (write(ask[1], &value, 1) != 1 || read(told[0], &done, 1) != 1) std::abort();
      },
      [&](int) {
        GetPrivateProfileString("Position Information", "MiniOnTop", "", buffer, 300,
                                "SPINDEX.INI");
        // A read that missed the other copy's write measured nothing.
        if (std::to_string(value) != buffer) std::abort();
      });
  close(ask[1]);
  int status = 0;
  waitpid(writer, &status, 0);
  close(ask[0]);
  close(told[0]);
  close(told[1]);
}
BENCHMARK(BM_ReadAfterAnotherProcessWrote)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  host::InstallHeadless();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
