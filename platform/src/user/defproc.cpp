// Default processing of messages: the frame, text, background, system commands and keys.
#include <cstring>

#include "base/utf8.h"
#include "gdi/fill.h"
#include "host/host.h"
#include "user/frame_ext.h"
#include "user/internal.h"
#include "win/gdi.h"

namespace user {
namespace {

// Alt pressed and released with no other key in between opens the menu bar.
bool altAlone = false;

}  // namespace

void KeyPressedBesideAlt() {
  altAlone = false;
}

namespace {

HWND TopOf(HWND hwnd) {
  Window* top = TopLevelOf(Find(hwnd));
  return top != nullptr ? top->handle : 0;
}

void EraseBackground(Window& w, HDC hdc) {
  HBRUSH brush = w.cls != nullptr ? w.cls->info.hbrBackground : 0;
  if (brush == 0) return;
  RECT r{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
  FillRect(hdc, &r, brush);
}

LRESULT SysCommand(Window& w, WPARAM wParam, LPARAM lParam) {
  HWND h = w.handle;
  UINT command = wParam & 0xFFF0;
  switch (command) {
    case SC_MOVE:
      if ((w.style & WS_MAXIMIZE) == 0) {
        // A drag starts where the button went down; a move chosen from the keyboard starts
        // wherever the pointer is.
        POINT start;
        if ((wParam & 0x000F) != 0) {
          start = MAKEPOINT(lParam);
        } else {
          ::GetCursorPos(&start);
        }
        MoveLoop(w, start);
      }
      return 0;
    case SC_MINIMIZE:
      ::ShowWindow(h, SW_MINIMIZE);
      return 0;
    case SC_MAXIMIZE:
      ::ShowWindow(h, SW_SHOWMAXIMIZED);
      return 0;
    case SC_RESTORE:
      ::ShowWindow(h, SW_RESTORE);
      return 0;
    case SC_CLOSE:
      ::SendMessage(h, WM_CLOSE, 0, 0);
      return 0;
    case SC_MOUSEMENU:
    case SC_KEYMENU:
      if (Extensions().menuCommand) {
        Extensions().menuCommand(h, static_cast<UINT>(wParam), lParam);
      } else if (command == SC_KEYMENU && lParam != 0) {
        ::MessageBeep(0);
      }
      return 0;
    case SC_VSCROLL:
    case SC_HSCROLL:
      if (Extensions().scrollBarPress) {
        Extensions().scrollBarPress(h, command == SC_VSCROLL ? HTVSCROLL : HTHSCROLL,
                                    MAKEPOINT(lParam));
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT NcButtonDown(Window& w, WPARAM hit, LPARAM lParam) {
  HWND h = w.handle;
  switch (hit) {
    case HTCAPTION:
      return ::SendMessage(h, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
    case HTSYSMENU:
      return ::SendMessage(h, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam);
    case HTMENU:
      return ::SendMessage(h, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
    case HTMINBUTTON:
      if (TrackFrameButton(w, HTMINBUTTON)) ::SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      return 0;
    case HTMAXBUTTON:
      if (TrackFrameButton(w, HTMAXBUTTON)) {
        ::SendMessage(h, WM_SYSCOMMAND, ::IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      }
      return 0;
    case HTVSCROLL:
      return ::SendMessage(h, WM_SYSCOMMAND, SC_VSCROLL, lParam);
    case HTHSCROLL:
      return ::SendMessage(h, WM_SYSCOMMAND, SC_HSCROLL, lParam);
    default:
      return 0;
  }
}

LRESULT CtlColor(HDC hdc, int type) {
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
  return gdi::SysBrush(type == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW);
}

}  // namespace
}  // namespace user

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace user;
  Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (r != nullptr) *r = DefaultClientRect(*w, *r);
      return 0;
    }
    case WM_NCHITTEST:
      return DefNcHitTest(*w, MAKEPOINT(lParam));
    case WM_NCPAINT:
      DefNcPaint(*w, w->ncActive);
      return 0;
    case WM_NCACTIVATE:
      w->ncActive = wParam != 0;
      DefNcPaint(*w, w->ncActive);
      return TRUE;
    case WM_NCLBUTTONDOWN:
      return NcButtonDown(*w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTSYSMENU) return ::SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX) != 0 && IsTopLevel(*w)) {
        return ::SendMessage(hwnd, WM_SYSCOMMAND, ::IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE,
                             lParam);
      }
      // Elsewhere the second press of a quick pair acts as a press of its own.
      return NcButtonDown(*w, wParam, lParam);
    case WM_SYSCOMMAND:
      return SysCommand(*w, wParam, lParam);
    case WM_CLOSE:
      ::DestroyWindow(hwnd);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !::IsIconic(hwnd)) ::SetFocus(hwnd);
      return 0;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      w->text = text != nullptr ? text : "";
      if (IsTopLevel(*w)) {
        host::Current().SetTitle(hwnd, w->text.c_str());
        // Through WM_NCPAINT, so that a window that paints its own frame shows the new title.
        if (!EqualRect(&w->rect, &w->client)) ::SendMessage(hwnd, WM_NCPAINT, 1, 0);
      }
      return TRUE;
    }
    case WM_GETTEXT:
      return utf8::CopyOut(w->text, reinterpret_cast<char*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_ERASEBKGND:
      if (w->cls == nullptr || w->cls->info.hbrBackground == 0) return 0;
      EraseBackground(*w, static_cast<HDC>(wParam));
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      ::BeginPaint(hwnd, &ps);
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CTLCOLOR:
      return CtlColor(static_cast<HDC>(wParam), HIWORD(lParam));
    case WM_WINDOWPOSCHANGED: {
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (wp == nullptr) return 0;
      if ((wp->flags & SWP_NOMOVE) == 0) {
        ::SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
      }
      if ((wp->flags & SWP_NOSIZE) == 0 && (w = Find(hwnd)) != nullptr) {
        WPARAM type = (w->style & WS_MINIMIZE) != 0   ? SIZE_MINIMIZED
                      : (w->style & WS_MAXIMIZE) != 0 ? SIZE_MAXIMIZED
                                                      : SIZE_RESTORED;
        ::SendMessage(
            hwnd, WM_SIZE, type,
            MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
      }
      return 0;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_MENU) {
        altAlone = true;
        return 0;
      }
      altAlone = false;
      if (wParam == VK_F4 && (lParam & (1L << 29)) != 0) {
        ::SendMessage(TopOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_KEYDOWN:
      altAlone = false;
      return 0;
    case WM_SYSKEYUP:
      if ((wParam == VK_MENU && altAlone) || wParam == VK_F10) {
        altAlone = false;
        ::SendMessage(TopOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      altAlone = false;
      if (wParam == VK_ESCAPE) return 0;
      ::SendMessage(TopOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGING:
    default:
      return 0;
  }
}
