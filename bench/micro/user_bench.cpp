// Window-manager costs: a full repaint of a 400 x 250 window with 30 children, and a posted
// message taken and dispatched.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "host/headless/headless_host.h"
#include "win/windows.h"

namespace {

// Paints a label from its window id alone, so it needs no state of its own. BeginPaint also
// validates the window; without it WM_PAINT would keep coming and Drain would not finish.
LRESULT LabelProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  FillRect(dc, &r, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
  Rectangle(dc, 0, 0, r.right, r.bottom);
  char text[16];
  std::snprintf(text, sizeof text, "Item %d", GetWindowWord(h, GWW_ID));
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 4, 4, text, -1);
  EndPaint(h, &ps);
  return 0;
}

// Returns at once for WM_USER, so the round trip measures the queue and the dispatch rather than
// any handling.
LRESULT CountProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) return 0;
  return DefWindowProc(h, m, w, l);
}

struct Setup {
  HWND top = 0;
  Setup() {
    host::InstallHeadless();
    WNDCLASS wc{};
    wc.lpfnWndProc = LabelProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchLabel";
    RegisterClass(&wc);
    // The same structure registers the second class, since RegisterClass has already taken what it
    // needs; the background brush stays as set.
    wc.lpfnWndProc = CountProc;
    wc.lpszClassName = "BenchTop";
    RegisterClass(&wc);
    top = CreateWindow("BenchTop", "Bench", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0,
                       400, 250, 0, 0, 1, nullptr);
    for (int i = 0; i < 30; ++i) {
      // Ids run from 100 to 129, and LabelProc prints them, as in "Item 129". The last child ends
      // at 390, 200.
      CreateWindow("BenchLabel", "", WS_CHILD | WS_VISIBLE, 10 + (i % 6) * 64, 10 + (i / 6) * 40,
                   60, 30, top, static_cast<HMENU>(100 + i), 1, nullptr);
    }
    // Clears what creating the windows left queued, so BM_PostedMessageRoundTrip does not take an
    // old message in place of its own.
    Drain();
  }
  static void Drain() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
};

Setup& S() {
  static Setup s;
  return s;
}

void BM_FullRepaint(benchmark::State& state) {
  HWND top = S().top;
  for (auto _ : state) {
    InvalidateRect(top, nullptr, TRUE);
    SendMessage(top, WM_NCPAINT, 1, 0);
    UpdateWindow(top);
  }
}
BENCHMARK(BM_FullRepaint);

void BM_PostedMessageRoundTrip(benchmark::State& state) {
  HWND top = S().top;
  MSG m;
  for (auto _ : state) {
    PostMessage(top, WM_USER, 0, 0);
    PeekMessage(&m, 0, 0, 0, PM_REMOVE);
    DispatchMessage(&m);
  }
}
BENCHMARK(BM_PostedMessageRoundTrip);

}  // namespace

BENCHMARK_MAIN();
