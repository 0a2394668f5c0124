// Painting: erase and paint order, update areas, children, frames and presentation.
#include "fixture.h"

namespace test {
namespace {

using PaintTest = UserTest;

// A window DC counts from the window's outer corner, so frame pixels can be read as well as client
// pixels.
COLORREF PixelOfWindow(HWND h, int x, int y) {
  HDC dc = GetWindowDC(h);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(h, dc);
  return c;
}

TEST_F(PaintTest, EraseThenPaintParentBeforeChildren) {
  // Created hidden, so that no painting is due until ShowWindow.
  HWND top = TopLevel(WS_POPUP, RECT{0, 0, 100, 100});
  HWND child = Child(top, 1, RECT{10, 10, 30, 30});
  ShowWindow(top, SW_SHOW);
  Log().clear();
  Pump();
  auto got = Filtered({WM_ERASEBKGND, WM_PAINT});
  // WM_PAINT stands before WM_ERASEBKGND because the recorder logs a message before passing it on,
  // and the erase is sent from within the default paint handling.
  std::vector<std::pair<HWND, UINT>> expected{
      {top, WM_PAINT}, {top, WM_ERASEBKGND}, {child, WM_PAINT}, {child, WM_ERASEBKGND}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(PixelOfWindow(top, 50, 50), RGB(255, 255, 255)) << "the class background";
  Log().clear();
  EXPECT_EQ(Pump(), 0) << "nothing left to paint";
}

TEST_F(PaintTest, InvalidationReachesChildrenUnlessClipped) {
  struct Case {
    DWORD parentStyle;
    bool childRepainted;
  };
  for (Case c : {Case{0, true}, Case{WS_CLIPCHILDREN, false}}) {
    SCOPED_TRACE(c.parentStyle);
    HWND top = TopLevel(WS_POPUP | WS_VISIBLE | c.parentStyle, RECT{0, 0, 100, 100});
    HWND child = Child(top, 1, RECT{10, 10, 30, 30});
    HWND far = Child(top, 2, RECT{60, 60, 90, 90});
    Pump();
    Log().clear();
    // Overlaps the first child, which begins at (10, 10), but stays clear of the second, which
    // begins at (60, 60). The second must therefore stay quiet under either parent style.
    RECT r{0, 0, 20, 20};
    InvalidateRect(top, &r, TRUE);
    Pump();
    bool childPainted = false, farPainted = false;
    for (const Logged& l : Log()) {
      if (l.message != WM_PAINT) continue;
      childPainted |= l.hwnd == child;
      farPainted |= l.hwnd == far;
    }
    EXPECT_EQ(childPainted, c.childRepainted);
    EXPECT_FALSE(farPainted);
    // Removes this case's windows before the next case creates its own.
    DestroyWindow(top);
  }
}

// Logs two entries for each paint: wParam 0 holds the left and top of the paint rectangle, wParam
// 1 its right and bottom. Other messages are not logged, so the size of the log is twice the
// number of paints.
LRESULT PaintRectRecorder(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    Log().push_back(Logged{h, WM_PAINT, 0, MAKELPARAM(ps.rcPaint.left, ps.rcPaint.top)});
    Log().push_back(Logged{h, WM_PAINT, 1, MAKELPARAM(ps.rcPaint.right, ps.rcPaint.bottom)});
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

TEST_F(PaintTest, UpdateAreasUniteAndUpdateWindowPaintsAtOnce) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PaintRectRecorder;
  wc.lpszClassName = "PaintRect";
  RegisterClass(&wc);
  HWND h = CreateWindow("PaintRect", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 1, nullptr);
  Pump();
  Log().clear();
  // Two separate areas whose bounding rectangle runs from (10, 10) to (60, 45), which is what the
  // single paint must report.
  RECT a{10, 10, 20, 20}, b{50, 40, 60, 45};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, FALSE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  UpdateWindow(h);
  ASSERT_EQ(Log().size(), 2u) << "UpdateWindow painted without the queue";
  EXPECT_EQ(LOWORD(Log()[0].lParam), 10);
  EXPECT_EQ(HIWORD(Log()[0].lParam), 10);
  EXPECT_EQ(LOWORD(Log()[1].lParam), 60);
  EXPECT_EQ(HIWORD(Log()[1].lParam), 45);
  // Painting validated the area, so no update rectangle is left.
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
}

// Returns without BeginPaint, so the procedure itself never validates its update area.
LRESULT IgnoresPaint(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    Log().push_back(Logged{h, m, w, l});
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

TEST_F(PaintTest, AProcedureThatDoesNotPaintGetsOneWmPaint) {
  WNDCLASS wc{};
  wc.lpfnWndProc = IgnoresPaint;
  wc.lpszClassName = "Lazy";
  RegisterClass(&wc);
  CreateWindow("Lazy", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 1, nullptr);
  Pump();
  // This class logs nothing but WM_PAINT, so the size is the number of paints. A second entry
  // would mean that the unpainted area had made the message come again.
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(PaintTest, FrameColoursFollowActivation) {
  HWND a = TopLevel(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, RECT{0, 0, 120, 80}, "A");
  Pump();
  EXPECT_EQ(PixelOfWindow(a, 60, 3), RGB(0, 0, 128)) << "active caption";
  EXPECT_EQ(PixelOfWindow(a, 0, 40), RGB(0, 0, 0)) << "border";
  // Row 19 is the last of the 20 rows above the client area.
  EXPECT_EQ(PixelOfWindow(a, 60, 19), RGB(0, 0, 0)) << "line under the caption";
  EXPECT_EQ(PixelOfWindow(a, 2, 2), RGB(192, 192, 192)) << "system-menu box";
  // Takes the activation without covering the first window, which ends at x = 120, so the
  // caption's colour changes through activation alone.
  HWND b = TopLevel(WS_POPUP | WS_VISIBLE, RECT{200, 0, 220, 20});
  Pump();
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(PixelOfWindow(a, 60, 3), RGB(255, 255, 255)) << "inactive caption";
}

TEST_F(PaintTest, ANewTitleRepaintsTheFrameThroughWmNcPaint) {
  HWND h = TopLevel(WS_POPUP | WS_VISIBLE | WS_CAPTION, RECT{0, 0, 120, 60}, "Old");
  Pump();
  Log().clear();
  SetWindowText(h, "New");
  // Read without a Pump in between: the frame message has to be sent during SetWindowText, not
  // left for the queue.
  auto got = Filtered({WM_NCPAINT});
  EXPECT_EQ(got.size(), 1u) << "a window painting its own frame must hear of the new title";
}

TEST_F(PaintTest, ChangedFramebuffersArePresented) {
  HWND h = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
  Pump();
  // Taken as the baseline because the number of presentations during creation does not matter,
  // only how it changes afterwards.
  int presents = Host().Windows().at(h).presents;
  EXPECT_GT(presents, 0);
  Pump();
  EXPECT_EQ(Host().Windows().at(h).presents, presents) << "nothing changed, nothing presented";
  InvalidateRect(h, nullptr, TRUE);
  Pump();
  // One invalidation and one Pump add exactly one presentation.
  EXPECT_EQ(Host().Windows().at(h).presents, presents + 1);
}

}  // namespace
}  // namespace test
