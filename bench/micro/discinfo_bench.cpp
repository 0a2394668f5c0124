// What knowing the disc adds to reading a new disc image: opening the demo image with its CD-Text
// (argument 1) and a copy of it without (argument 0), and working out the facts the player shows
// (MCI_INFO queries, the disc ids, the cleaned titles) for a disc not seen before.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cdaudio/cdio_driver.h"
#include "cdaudio/output/audio_output.h"
#include "discinfo/disc_cache.h"
#include "host/headless/headless_host.h"
#include "player_folders.h"
#include "win/mmsystem.h"

namespace {

namespace fs = std::filesystem;

// The Windows directory, and copies of the demo image with and without its CD-Text lines.
struct World {
  test::PlayerFolders folders;
  fs::path withText;
  fs::path withoutText;

  World() {
    fs::path demo = cdaudio::DemoDiscPath();  // before the folders hide the demo disc
    if (!folders.Create("discinfo-bench")) std::abort();
    fs::path bin = fs::path(demo).replace_extension(".bin");
    fs::create_directories(folders.root() / "text");
    fs::create_directories(folders.root() / "plain");
    withText = folders.root() / "text" / "demo.cue";
    withoutText = folders.root() / "plain" / "demo.cue";
    std::ifstream in(demo);
    std::stringstream sheet;
    sheet << in.rdbuf();
    std::ofstream(withText) << sheet.str();
    std::ofstream(withoutText) << std::regex_replace(
        sheet.str(), std::regex("^ *(TITLE|PERFORMER) .*\n", std::regex::multiline), "");
    fs::copy_file(bin, folders.root() / "text" / "demo.bin");
    fs::copy_file(bin, folders.root() / "plain" / "demo.bin");
    host::InstallHeadless();
    cdaudio::SetAudioOutputFactory([] { return cdaudio::MakeNullOutput(); });
  }

  void Use(const fs::path& image) {
    std::ofstream(folders.windowsDir() / "system.ini")
        << "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" << image.string() << "\n";
  }
};

World& TheWorld() {
  static World world;
  return world;
}

MCIDEVICEID Open() {
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = MAKEINTRESOURCE(MCI_DEVTYPE_CD_AUDIO);
  if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID,
                     reinterpret_cast<DWORD_PTR>(&open)) != 0) {
    return 0;
  }
  return open.wDeviceID;
}

void BM_OpenImage(benchmark::State& state) {
  World& world = TheWorld();
  world.Use(state.range(0) == 1 ? world.withText : world.withoutText);
  for (auto _ : state) {
    MCIDEVICEID id = Open();
    if (id == 0) {
      state.SkipWithError("the image did not open");
      return;
    }
    mciSendCommand(id, MCI_CLOSE, 0, 0);
  }
}
BENCHMARK(BM_OpenImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DiscFacts(benchmark::State& state) {
  World& world = TheWorld();
  world.Use(world.withText);
  MCIDEVICEID id = Open();
  if (id == 0) {
    state.SkipWithError("the image did not open");
    return;
  }
  for (auto _ : state) {
    discinfo::DiscCache cache;  // a disc not seen before
    const discinfo::DiscFacts* facts = cache.Facts(id);
    if (facts == nullptr || !facts->ids || facts->titles.size() != 6) {
      state.SkipWithError("no facts for the demo disc");
      break;
    }
    benchmark::DoNotOptimize(facts);
  }
  mciSendCommand(id, MCI_CLOSE, 0, 0);
}
BENCHMARK(BM_DiscFacts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
