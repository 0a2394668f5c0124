/*
 * Runs SmallCaptionProc in windows of a test class on the headless host and records what reaches
 * it. CaptionProc logs a few messages with the window's style at that moment, then passes them on,
 * except system commands that are switched off. SetUp must come before a window is made, because
 * it registers the class and connects the idle script that drives modal loops. The log and the
 * switch outlive a single test, so they are reset around each one.
 */
#include "fixture.h"

#include "gdi/objects.h"

namespace test {
namespace {

LRESULT CaptionProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_SYSCOMMAND:
      Log().push_back(Logged{m, w, l, static_cast<DWORD>(GetWindowLong(h, GWL_STYLE))});
      // Stopping here lets a test see which command a click produced without the window being
      // closed or minimized by it.
      if (!CarryOutSysCommands()) return 0;
      break;
    case WM_CLOSE:
    case WM_COMMAND:
    case WM_INITMENU:
      Log().push_back(Logged{m, w, l, static_cast<DWORD>(GetWindowLong(h, GWL_STYLE))});
      break;
    default:
      break;
  }
  return SmallCaptionProc(h, m, w, l);
}

}  // namespace

const char kCaptionClass[] = "CaptionTest";

std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

bool& CarryOutSysCommands() {
  static bool on = false;
  return on;
}

void CaptionTest::SetUp() {
  DesktopTest::SetUp();
  ASSERT_TRUE(RegisterTestClass(kCaptionClass, CaptionProc, COLOR_WINDOW, CS_DBLCLKS));
  Host().SetIdleHandler([this](std::uint32_t) { return script_.OnIdle(); });
  Log().clear();
}

void CaptionTest::TearDown() {
  CarryOutSysCommands() = false;
  // The handler captured this fixture, which is destroyed after the test, so it must not stay
  // installed.
  Host().SetIdleHandler(nullptr);
  // A button left down by a test must not leak into the next one; the release is taken while
  // the queue is emptied.
  MouseUp(-10, -10);
  DesktopTest::TearDown();
  Log().clear();
}

void CaptionTest::Script(std::vector<Step> steps) {
  script_.Set(std::move(steps));
}

HWND CaptionTest::Make(DWORD style, RECT r, const char* title) {
  HWND h = CreateWindow(kCaptionClass, title, style | WS_VISIBLE, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, 0, 0, 1, nullptr);
  Pump();
  // Drops what creation and the first paint logged, so that a test finds only the messages it
  // causes.
  Log().clear();
  return h;
}

HWND CaptionTest::Mini(int x, int y, const char* title) {
  // With one-pixel borders the window is 122 wide around a client area of 120. The height allows
  // for the platform's full caption, although the small one is about half as thick, so the client
  // area comes out taller than 30.
  int width = 120 + 2 * GetSystemMetrics(SM_CXBORDER);
  int height = 30 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER);
  HWND h = CreateWindow(kCaptionClass, title, kMiniStyle, x, y, width, height, 0, 0, 1, nullptr);
  // The style lacks WS_VISIBLE, so the caption grows while the window is hidden and the first
  // paint already has the final size.
  SetCaptionSize(h, GetCaptionSize(h) + 1);
  ShowWindow(h, SW_SHOW);
  Pump();
  Log().clear();
  return h;
}

void CaptionTest::Repaint(HWND hwnd) {
  SendMessage(hwnd, WM_NCPAINT, 0, 0);
}

COLORREF CaptionTest::Pixel(HWND hwnd, int x, int y) {
  // A window DC has its origin at the window's corner, not the client's, which is what makes the
  // caption reachable.
  HDC hdc = GetWindowDC(hwnd);
  COLORREF c = GetPixel(hdc, x, y);
  ReleaseDC(hwnd, hdc);
  return c;
}

void CaptionTest::ExpectArt(HWND hwnd, int x, int y, const std::vector<std::string>& rows,
                            const char* what) {
  auto color = [](char c) -> COLORREF {
    switch (c) {
      case '.':
        return RGB(192, 192, 192);
      case 'g':
        return RGB(128, 128, 128);
      case 'w':
        return RGB(255, 255, 255);
      case 'k':
        return RGB(0, 0, 0);
      case 'n':
        return RGB(0, 0, 128);
      default:
        // An unknown letter gives a value that no painted colour equals, so a mistyped row fails.
        return CLR_INVALID;
    }
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      int px = x + static_cast<int>(c), py = y + static_cast<int>(r);
      EXPECT_EQ(Pixel(hwnd, px, py), color(rows[r][c]))
          << what << ": row " << r << " column " << c << " (window " << px << ", " << py << ")";
    }
  }
}

std::vector<WPARAM> CaptionTest::SysCommands() {
  std::vector<WPARAM> out;
  for (const Logged& l : Log()) {
    if (l.message == WM_SYSCOMMAND) out.push_back(l.wParam);
  }
  return out;
}

int CaptionTest::LiveGdi() {
  int n = 0;
  // The counter is wider than a 16-bit handle; one of handle size would wrap after 0xFFFF and
  // never end the loop.
  for (unsigned h = 64; h <= 0xFFFF; ++h) {
    if (gdi::FindObject(static_cast<HGDIOBJ>(h)) != nullptr) ++n;
  }
  return n + static_cast<int>(gdi::AllDCs().size());
}

}  // namespace test
