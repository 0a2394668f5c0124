// Small-caption painting: the whole caption of the mini window, as WM_NCPAINT paints it (with
// the platform's border) and through PaintCaption alone, active with a title.
#include <benchmark/benchmark.h>

#include "caption/small_caption.h"
#include "host/headless/headless_host.h"

namespace {

struct Setup {
  HWND mini = 0;
  Setup() {
    host::InstallHeadless();
    WNDCLASS wc{};
    wc.lpfnWndProc = SmallCaptionProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchCaption";
    RegisterClass(&wc);
    mini = CreateWindow("BenchCaption", "CD Player", WS_SYSMENU | WS_MINIMIZEBOX | SMCAP_TOP, 0, 0,
                        122, 52, 0, 0, 1, nullptr);
    SetCaptionSize(mini, GetCaptionSize(mini) + 1);
    ShowWindow(mini, SW_SHOW);
    SetActiveWindow(mini);
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void BM_NcPaintMiniCaption(benchmark::State& state) {
  HWND h = S().mini;
  for (auto _ : state) SendMessage(h, WM_NCPAINT, 0, 0);
}
BENCHMARK(BM_NcPaintMiniCaption);

void BM_PaintCaptionOnly(benchmark::State& state) {
  HWND h = S().mini;
  RECT r, wr;
  GetCaptionRect(h, &r);
  GetWindowRect(h, &wr);
  OffsetRect(&r, -wr.left, -wr.top);
  HDC hdc = GetWindowDC(h);
  for (auto _ : state) PaintCaption(hdc, h, &r, FALSE, TRUE, TRUE, FALSE, TRUE);
  ReleaseDC(h, hdc);
}
BENCHMARK(BM_PaintCaptionOnly);

}  // namespace

BENCHMARK_MAIN();
