// A full repaint of the player's standard window (frame, menu bar, read-outs, owner-drawn
// buttons) on the headless host, with a disc in the simulated drive.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "cdaudio/sim_drive.h"
#include "core/device_poll.h"
#include "core/player_state.h"
#include "host/headless/headless_host.h"
#include "player_folders.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "win/windows.h"

namespace {

// The lambda runs once, on the first call, and later calls return the same window. The folders are
// static too, because they must last as long as the window rather than end with the lambda.
HWND StandardWindow() {
  static HWND window = [] {
    static test::PlayerFolders folders;
    if (!folders.Create("stdwin-bench")) std::abort();
    host::InstallHeadless();
    // Three tracks of 200, 185 and 240 seconds, at 75 sectors a second.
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
  // Without a ready disc the window would show something else, and the time would not be
  // comparable.
  if (window == 0 || PlayerState.discReady != 1) {
    state.SkipWithError("the standard window or its disc is missing");
    return;
  }
  for (auto _ : state) {
    // Invalidating reaches only the client area, so the frame is asked for separately; a wParam of
    // 1 means all of it. UpdateWindow then paints at once instead of waiting for the queue.
    SendMessage(window, WM_NCPAINT, 1, 0);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
  }
}
BENCHMARK(BM_StandardWindowFullRepaint);

}  // namespace

BENCHMARK_MAIN();
