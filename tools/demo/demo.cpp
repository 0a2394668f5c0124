// The platform demo: a captioned window with three panels of its own class, a one-second
// counter, and a line on stdout for everything a driving script may want to check:
//   moved X Y    the main window moved; X, Y is its client area's origin on the screen
//   clicked ID   a panel was clicked (it toggles its colour)
//   key VK       a key was pressed in the main window
//   exit         the message loop has ended
#include <cstdio>

#include "win/windows.h"

namespace {

constexpr char kMainClass[] = "SpindexDemo";
constexpr char kPanelClass[] = "SpindexDemoPanel";
constexpr UINT kTimerId = 1;
constexpr int kFirstPanelId = 101;
constexpr int kPanels = 3;

// Client-area layout.
constexpr int kPanelLeft = 20;
constexpr int kPanelTop = 20;
constexpr int kPanelWidth = 100;
constexpr int kPanelHeight = 70;
constexpr int kPanelGap = 20;
const RECT kCounterRect{20, 110, 220, 130};

constexpr COLORREF kBackground = RGB(0, 128, 128);
constexpr COLORREF kPanelColour = RGB(255, 255, 0);
constexpr COLORREF kPanelToggled = RGB(255, 0, 0);

int ticks = 0;

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      // The toggle state lives in the window's data word.
      SetWindowWord(hwnd, 0, static_cast<WORD>(GetWindowWord(hwnd, 0) ^ 1));
      InvalidateRect(hwnd, nullptr, TRUE);
      std::printf("clicked %d\n", GetWindowWord(hwnd, GWW_ID));
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      HBRUSH fill = CreateSolidBrush(GetWindowWord(hwnd, 0) != 0 ? kPanelToggled : kPanelColour);
      HGDIOBJ oldBrush = SelectObject(hdc, fill);
      HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
      Rectangle(hdc, r.left, r.top, r.right, r.bottom);
      // A small triangle in the lower right corner and a diagonal line.
      POINT triangle[3] = {
          {r.right - 30, r.bottom - 8}, {r.right - 8, r.bottom - 8}, {r.right - 8, r.bottom - 30}};
      SelectObject(hdc, GetStockObject(BLACK_BRUSH));
      Polygon(hdc, triangle, 3);
      MoveTo(hdc, r.left + 8, r.bottom - 8);
      LineTo(hdc, r.left + 30, r.bottom - 30);
      char label[16];
      int n = std::snprintf(label, sizeof label, "Panel %d",
                            GetWindowWord(hwnd, GWW_ID) - kFirstPanelId + 1);
      SetBkMode(hdc, TRANSPARENT);
      TextOut(hdc, r.left + 8, r.top + 6, label, n);
      SelectObject(hdc, oldPen);
      SelectObject(hdc, oldBrush);
      DeleteObject(fill);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      auto instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
      for (int i = 0; i < kPanels; ++i) {
        CreateWindow(kPanelClass, "", WS_CHILD | WS_VISIBLE,
                     kPanelLeft + i * (kPanelWidth + kPanelGap), kPanelTop, kPanelWidth,
                     kPanelHeight, hwnd, static_cast<HMENU>(kFirstPanelId + i), instance, nullptr);
      }
      SetTimer(hwnd, kTimerId, 1000, nullptr);
      return 0;
    }
    case WM_MOVE:
      std::printf("moved %d %d\n", static_cast<std::int16_t>(LOWORD(lParam)),
                  static_cast<std::int16_t>(HIWORD(lParam)));
      return 0;
    case WM_TIMER:
      ++ticks;
      InvalidateRect(hwnd, &kCounterRect, TRUE);
      return 0;
    case WM_KEYDOWN:
      std::printf("key %d\n", wParam);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      char text[32];
      int n = std::snprintf(text, sizeof text, "Seconds: %d", ticks);
      SetBkMode(hdc, TRANSPARENT);
      SetTextColor(hdc, RGB(255, 255, 255));
      TextOut(hdc, kCounterRect.left, kCounterRect.top, text, n);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      KillTimer(hwnd, kTimerId);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
  // One line at a time, so a driving script sees each line when it happens.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (previous == 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.hbrBackground = CreateSolidBrush(kBackground);
    wc.lpszClassName = kMainClass;
    if (RegisterClass(&wc) == 0) return 1;
    wc.lpfnWndProc = PanelProc;
    wc.cbWndExtra = 2;
    wc.hbrBackground = 0;
    wc.lpszClassName = kPanelClass;
    if (RegisterClass(&wc) == 0) return 1;
  }
  HWND main = CreateWindow(kMainClass, "Spindex demo",
                           WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 100, 100, 400,
                           250, 0, 0, instance, nullptr);
  if (main == 0) return 1;
  ShowWindow(main, show);
  UpdateWindow(main);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  std::printf("exit\n");
  return static_cast<int>(msg.wParam);
}
