// The "scrollbar" control: a bar of its own (SBS_HORZ, SBS_VERT) that reports to its parent.
#include "controls/control.h"
#include "controls/procs.h"
#include "controls/scroll_bar.h"

namespace controls {
namespace {

// Gives a scroll-bar control its own settings per window and turns its messages into calls on the
// shared painter and tracking loop. The settings are made at WM_NCCREATE and dropped at
// WM_NCDESTROY; outside that span the default procedure handles everything. Mouse and keyboard
// only send requests, and the stored position changes when the owner sets it.
StateTable<ScrollInfo>& Bars() {
  static StateTable<ScrollInfo> bars;
  return bars;
}

// The code a key sends, or -1 for keys the bar does not take.
int KeyCode(WPARAM vk) {
  // Arrow keys of both axes work whatever the bar's direction: VK_LEFT and VK_UP both send
  // SB_LINEUP.
  switch (vk) {
    case VK_LEFT:
    case VK_UP:
      return SB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN:
      return SB_LINEDOWN;
    case VK_PRIOR:
      return SB_PAGEUP;
    case VK_NEXT:
      return SB_PAGEDOWN;
    case VK_HOME:
      return SB_TOP;
    case VK_END:
      return SB_BOTTOM;
    default:
      return -1;
  }
}

bool Usable(HWND hwnd, const ScrollInfo& info) {
  return IsWindowEnabled(hwnd) && info.disabled != ESB_DISABLE_BOTH;
}

}  // namespace

ScrollInfo* ControlScrollInfo(HWND hwnd) {
  return Bars().Find(hwnd);
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) Bars().Make(hwnd);
  ScrollInfo* info = Bars().Find(hwnd);
  if (info == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      HBRUSH page = CtlColor(hwnd, hdc, CTLCOLOR_SCROLLBAR, COLOR_SCROLLBAR);
      PaintScrollBar(hdc, ClientRect(hwnd), (Style(hwnd) & SBS_VERT) != 0, *info,
                     Usable(hwnd, *info), page, ScrollHit::None, info->pos, GetFocus() == hwnd);
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Reports the background as erased, since painting covers the whole bar and erasing first
    // would flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS a quick second press arrives as a double click and has to scroll too.
    case WM_LBUTTONDBLCLK: {
      if (!Usable(hwnd, *info)) return 0;
      if ((Style(hwnd) & WS_TABSTOP) != 0 && GetFocus() != hwnd) SetFocus(hwnd);
      POINT p = MAKEPOINT(lParam);
      ClientToScreen(hwnd, &p);
      // Handlers run inside this call and may destroy the control, so info must not be used
      // afterwards.
      TrackScrollBar(hwnd, SB_CTL, p);
      return 0;
    }
    case WM_KEYDOWN: {
      int code = KeyCode(wParam);
      if (code >= 0 && Usable(hwnd, *info)) SendScroll(hwnd, SB_CTL, code, 0);
      return 0;
    }
    case WM_KEYUP:
      // Key repeat sends many requests; the release closes them with one SB_ENDSCROLL.
      if (KeyCode(wParam) >= 0 && Usable(hwnd, *info)) SendScroll(hwnd, SB_CTL, SB_ENDSCROLL, 0);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
      RedrawScrollBar(hwnd, SB_CTL);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_NCDESTROY:
      Bars().Drop(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace controls
