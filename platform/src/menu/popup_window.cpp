#include "menu/popup_window.h"

#include "menu/layout.h"
#include "menu/paint.h"
#include "win/gdi.h"
#include "win/window.h"

namespace menu {
namespace {

constexpr char kClassName[] = "MenuPopup";
// Window words: the menu shown, and the selected item (0xFFFF: none).
constexpr int kMenuWord = 0;
constexpr int kSelectedWord = 2;

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(hwnd, &ps);
      if (const Menu* m = Find(static_cast<HMENU>(::GetWindowWord(hwnd, kMenuWord)))) {
        auto selected = static_cast<std::int16_t>(::GetWindowWord(hwnd, kSelectedWord));
        PaintPopup(hdc, *m, LayoutPopup(*m), selected);
      }
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return ::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool RegisterOnce() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = PopupProc;
    wc.cbWndExtra = 4;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_MENU + 1);
    wc.lpszClassName = kClassName;
    return ::RegisterClass(&wc) != 0;
  }();
  return registered;
}

}  // namespace

HWND ShowPopupWindow(HMENU menu, POINT topLeft, SIZE client) {
  if (!RegisterOnce()) return 0;
  int border = ::GetSystemMetrics(SM_CXBORDER);
  HWND h = ::CreateWindowEx(WS_EX_TOPMOST, kClassName, "", WS_POPUP | WS_BORDER, topLeft.x - border,
                            topLeft.y - border, client.cx + 2 * border, client.cy + 2 * border, 0,
                            0, 0, nullptr);
  if (h == 0) return 0;
  ::SetWindowWord(h, kMenuWord, menu);
  ::SetWindowWord(h, kSelectedWord, 0xFFFF);
  ::SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  ::UpdateWindow(h);
  return h;
}

void SetPopupSelection(HWND popup, int selected) {
  ::SetWindowWord(popup, kSelectedWord, static_cast<WORD>(selected));
  ::InvalidateRect(popup, nullptr, FALSE);
  ::UpdateWindow(popup);
}

}  // namespace menu
