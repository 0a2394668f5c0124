// A full repaint of the player's standard window (frame, menu bar, read-outs, owner-drawn
// buttons) on the headless host, with a disc in the simulated drive.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cdaudio/sim_drive.h"
#include "core/device_poll.h"
#include "core/player_state.h"
#include "host/headless/headless_host.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "win/windows.h"

namespace {

HWND StandardWindow() {
  static HWND window = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "stdwin-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) std::abort();
    std::filesystem::create_directories(dir + "/config/spindex");
    std::filesystem::create_directories(dir + "/system");
    std::ofstream(dir + "/system/mcicda.drv") << "driver\n";
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    setenv("SPINDEX_SYSTEM_DIR", (dir + "/system").c_str(), 1);
    host::InstallHeadless();
    cdaudio::InstallSimulatedDrive().Insert({75 * 200, 75 * 185, 75 * 240});
    appInstance = 1;
    LoadString(appInstance, 16, trackKeyFormat, sizeof trackKeyFormat);
    LoadString(appInstance, 17, trackMenuFormat, sizeof trackMenuFormat);
    LoadString(appInstance, 19, windowTitle, sizeof windowTitle);
    WNDCLASS wc{};
    RegisterWindowClasses(&wc, appInstance);
    OpenCdDevice();
    PlayerState.miniMode = 0;
    HWND w = CreateStandardWindow();
    SendMessage(w, WM_USER, 0, 0);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    return w;
  }();
  return window;
}

void BM_StandardWindowFullRepaint(benchmark::State& state) {
  HWND window = StandardWindow();
  if (window == 0 || PlayerState.discReady != 1) {
    state.SkipWithError("the standard window or its disc is missing");
    return;
  }
  for (auto _ : state) {
    SendMessage(window, WM_NCPAINT, 1, 0);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }
}
BENCHMARK(BM_StandardWindowFullRepaint);

}  // namespace

BENCHMARK_MAIN();
