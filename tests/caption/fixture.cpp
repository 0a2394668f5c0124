#include "fixture.h"

#include "gdi/objects.h"

namespace test {
namespace {

host::HeadlessHost* theHost = nullptr;

LRESULT CaptionProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_SYSCOMMAND:
      Log().push_back(Logged{m, w, l, static_cast<DWORD>(GetWindowLong(h, GWL_STYLE))});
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
  if (theHost == nullptr) {
    theHost = &host::InstallHeadless();
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = CaptionProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kCaptionClass;
    RegisterClass(&wc);
  }
  theHost->SetScreen(640, 480);
  theHost->SetIdleHandler([this](std::uint32_t) { return script_.OnIdle(); });
  Log().clear();
}

void CaptionTest::TearDown() {
  CarryOutSysCommands() = false;
  theHost->SetIdleHandler(nullptr);
  std::vector<HWND> tops;
  for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) tops.push_back(h);
  for (HWND h : tops) DestroyWindow(h);
  ReleaseCapture();
  // A button left down by a test must not leak into the next one.
  MouseUp(-10, -10);
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
  }
  Log().clear();
}

host::HeadlessHost& CaptionTest::Host() {
  return *theHost;
}

void CaptionTest::Pump() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

void CaptionTest::Script(std::vector<Step> steps) {
  script_.Set(std::move(steps));
}

void CaptionTest::MouseDown(int x, int y) {
  host::Event e;
  e.kind = host::EventKind::MouseDown;
  e.x = x;
  e.y = y;
  e.button = 1;
  Host().Queue(e);
}

void CaptionTest::MouseUp(int x, int y) {
  host::Event e;
  e.kind = host::EventKind::MouseUp;
  e.x = x;
  e.y = y;
  e.button = 1;
  Host().Queue(e);
}

void CaptionTest::MouseMove(int x, int y) {
  host::Event e;
  e.kind = host::EventKind::MouseMove;
  e.x = x;
  e.y = y;
  Host().Queue(e);
}

void CaptionTest::Tap(unsigned vk) {
  host::Event e;
  e.kind = host::EventKind::KeyDown;
  e.vk = vk;
  Host().Queue(e);
  e.kind = host::EventKind::KeyUp;
  Host().Queue(e);
}

HWND CaptionTest::Make(DWORD style, RECT r, const char* title) {
  HWND h = CreateWindow(kCaptionClass, title, style | WS_VISIBLE, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, 0, 0, 1, nullptr);
  Pump();
  Log().clear();
  return h;
}

HWND CaptionTest::Mini(int x, int y, const char* title) {
  int width = 120 + 2 * GetSystemMetrics(SM_CXBORDER);
  int height = 30 + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER);
  HWND h = CreateWindow(kCaptionClass, title, kMiniStyle, x, y, width, height, 0, 0, 1, nullptr);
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
  for (unsigned h = 64; h <= 0xFFFF; ++h) {
    if (gdi::FindObject(static_cast<HGDIOBJ>(h)) != nullptr) ++n;
  }
  return n + static_cast<int>(gdi::AllDCs().size());
}

}  // namespace test
