// GDI costs: a full repaint of a 400 x 250 window with 30 children, each a FillRect, a
// Rectangle and a short text label; a label alone; a window-sized BitBlt. Each runs in
// repetitions so that the report carries the median.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "gdi/surface_dc.h"
#include "win/gdi.h"
#include "win/window.h"

namespace {

// Both the surface size and the clip rectangle of the parent's DC, so one repaint covers 400 x 250
// = 100,000 pixels.
constexpr int kWidth = 400;
constexpr int kHeight = 250;
constexpr int kChildren = 30;

// Children on a 6 x 5 grid of 60 x 40 boxes with gaps, like a panel of buttons.
RECT ChildBox(int i) {
  // Columns are 64 apart and rows 48, leaving gaps of 4 and 8. Child 29 is column 5, row 4: its
  // box runs from 328, 200 to 388, 240, just inside the 400 x 250 window. A sixth row would start
  // at 248 and run off the bottom, so more than 30 children need a larger kHeight.
  int x = 8 + (i % 6) * 64;
  int y = 8 + (i / 6) * 48;
  return RECT{x, y, x + 60, y + 40};
}

// The font and the labels are made before the loop and are not timed. The DCs are created and
// deleted inside it, one for the parent and one for each child, so their cost is part of the
// result.
void FullRepaint(benchmark::State& state) {
  gdi::Surface surface;
  surface.Resize(kWidth, kHeight);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  char labels[kChildren][8];
  for (int i = 0; i < kChildren; ++i) std::snprintf(labels[i], sizeof labels[i], "Btn %d", i);
  for (auto _ : state) {
    HDC parent = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight}, 1);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(parent, &all, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
    DeleteDC(parent);
    for (int i = 0; i < kChildren; ++i) {
      RECT box = ChildBox(i);
      // The box is in surface coordinates, but drawing starts at the child's own corner: for child
      // 7 the point 0, 0 lands on 72, 56.
      HDC dc = gdi::CreateSurfaceDC(&surface, POINT{box.left, box.top}, box, 2);
      RECT client{0, 0, box.right - box.left, box.bottom - box.top};
      FillRect(dc, &client, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
      Rectangle(dc, 0, 0, client.right, client.bottom);
      SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      TextOut(dc, 6, 12, labels[i], -1);
      DeleteDC(dc);
    }
    benchmark::DoNotOptimize(surface.pixels.data());
    surface.ClearDirty();
  }
  // Each DC that had the font selected was deleted in the loop, so nothing holds it any more.
  DeleteObject(font);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// One DC and one font serve every pass, so the loop times TextOut without the setup that
// FullRepaint pays for each child.
void TextLabel(benchmark::State& state) {
  gdi::Surface surface;
  surface.Resize(200, 20);
  HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, RECT{0, 0, 200, 20}, 1);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(dc, font);
  for (auto _ : state) {
    TextOut(dc, 2, 2, "Track 12  03:45", -1);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
  // This DC outlives the font, and GDI does not delete a font that is still selected, so a stock
  // font takes its place first.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  DeleteDC(dc);
}
BENCHMARK(TextLabel)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

void WindowBlit(benchmark::State& state) {
  gdi::Surface surface;
  surface.Resize(kWidth, kHeight);
  HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight}, 1);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bm = CreateCompatibleBitmap(dc, kWidth, kHeight);
  HGDIOBJ old = SelectObject(mem, bm);
  for (auto _ : state) {
    BitBlt(dc, 0, 0, kWidth, kHeight, mem, 0, 0, SRCCOPY);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
  // The bitmap has to leave the memory DC before it can be deleted, so the DC gets back the one it
  // started with.
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
  DeleteDC(dc);
}
BENCHMARK(WindowBlit)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
