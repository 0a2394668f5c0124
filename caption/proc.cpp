// SmallCaptionProc: the frame's creation and destruction, client area, hit test, minimum size,
// painting and input messages; everything else is the platform's default processing.
#include "caption/frame_style.h"

using namespace caption;

WORD newShell = 0;

namespace {

bool Framed(HWND hwnd) {
  // A minimized window shows no caption, so its messages are left to the default processing.
  return !IsIconic(hwnd) && HasSmallCaption(StyleOf(hwnd));
}

LRESULT NcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // Stored before the frame is first calculated, so WM_NCCALCSIZE finds a thickness. A system
  // caption of 20 gives 11.
  SetProp(hwnd, kSizeProp, static_cast<HANDLE>(GetSystemMetrics(SM_CYCAPTION) / 2 + 1));
  SetProp(hwnd, kFlagProp, 0);
  WORD version = LOWORD(GetVersion());
  // The low byte holds the major version and the high byte the minor one: 3.10 and 4.0 give 1, 3.0
  // gives 0.
  int major = LOBYTE(version), minor = HIBYTE(version);
  newShell = major > 3 || (major == 3 && minor > 9) ? 1 : 0;
  DWORD style = StyleOf(hwnd);
  if (HasSmallCaption(style) && (style & WS_DLGFRAME) != 0) {
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. Without the latter the platform draws no
    // caption of its own beside the small one, and the border stays.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~static_cast<DWORD>(WS_DLGFRAME)));
  }
  return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
}

LRESULT NcCalcSize(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DefWindowProc(hwnd, WM_NCCALCSIZE, wParam, lParam);
  // In both forms of the message lParam points to data that begins with the rectangle to adjust.
  // The default processing has already taken off the frame, so only the caption's strip is left to
  // subtract.
  auto* client = reinterpret_cast<RECT*>(lParam);
  if (client != nullptr && Framed(hwnd)) {
    int s = Thickness(hwnd);
    if (IsLeftCaption(StyleOf(hwnd))) {
      client->left += s;
    } else {
      client->top += s;
    }
  }
  return result;
}

LRESULT NcHitTest(HWND hwnd, LPARAM lParam) {
  LRESULT result = DefWindowProc(hwnd, WM_NCHITTEST, 0, lParam);
  // Only points the default processing could not place are examined, so the sizing borders keep
  // their own codes.
  if (result == HTNOWHERE && Framed(hwnd)) {
    POINT p = MAKEPOINT(lParam);
    RECT r;
    if (GetCaptionRect(hwnd, &r) && PtInRect(&r, p)) {
      // The caption is the fallback: the bar and the separators between boxes stay HTCAPTION, and
      // a box overrides it.
      result = HTCAPTION;
      if (GetSysMenuBoxRect(hwnd, &r) && PtInRect(&r, p)) {
        result = HTSYSMENU;
      } else if (GetMinBoxRect(hwnd, &r) && PtInRect(&r, p)) {
        result = HTMINBUTTON;
      } else if (GetMaxBoxRect(hwnd, &r) && PtInRect(&r, p)) {
        result = HTMAXBUTTON;
      }
    }
  }
  // Once the pointer is found anywhere but on the system-menu box, the next press there opens the
  // menu again.
  if (result != HTSYSMENU) SetProp(hwnd, kFlagProp, 0);
  return result;
}

int Width(BOOL (*part)(HWND, LPRECT), HWND hwnd) {
  RECT r;
  // The result can be ignored because a part that does not exist leaves an empty rectangle, hence
  // width 0.
  part(hwnd, &r);
  return r.right - r.left;
}

LRESULT GetMinMaxInfo(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  DWORD style = StyleOf(hwnd);
  auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
  if (info != nullptr && HasSmallCaption(style) && (style & WS_THICKFRAME) != 0) {
    int s = Thickness(hwnd);
    // With s = 11 and all three boxes in a top caption, w is 10 + 10 + 10 = 30 and the minimum
    // width 30 + 22 = 52. In a left caption the two button boxes are 11 wide, so the minimum
    // height is 32 + 22 = 54.
    int w =
        Width(GetSysMenuBoxRect, hwnd) + Width(GetMinBoxRect, hwnd) + Width(GetMaxBoxRect, hwnd);
    if (IsLeftCaption(style)) {
      info->ptMinTrackSize = POINT{2 * GetSystemMetrics(SM_CXFRAME) + s - 1, w + 2 * s};
    } else {
      info->ptMinTrackSize = POINT{w + 2 * s, 2 * GetSystemMetrics(SM_CYFRAME) + s - 1};
    }
  }
  return DefWindowProc(hwnd, WM_GETMINMAXINFO, wParam, lParam);
}

LRESULT NcPaint(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsIconic(hwnd)) return DefWindowProc(hwnd, message, wParam, lParam);
  // The default processing paints the frame first and the caption goes over it. Its result is
  // passed on because for WM_NCACTIVATE it tells whether the activation may change.
  LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
  DWORD style = StyleOf(hwnd);
  if (HasSmallCaption(style)) {
    HDC hdc = GetWindowDC(hwnd);
    RECT r;
    GetCaptionRect(hwnd, &r);
    r = InWindow(hwnd, r);
    // WM_NCACTIVATE carries the new state in wParam; WM_NCPAINT carries a region there, so the
    // active window is asked for instead.
    BOOL active = message == WM_NCPAINT ? GetActiveWindow() == hwnd : wParam != 0;
    PaintCaption(hdc, hwnd, &r, IsLeftCaption(style), (style & WS_SYSMENU) != 0,
                 (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0, active);
    ReleaseDC(hwnd, hdc);
  }
  return result;
}

LRESULT NcButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
  if (!Framed(hwnd)) return DefWindowProc(hwnd, WM_NCLBUTTONDOWN, hit, lParam);
  RECT box;
  switch (hit) {
    case HTSYSMENU: {
      // The flag turns a repeated press into a toggle: if the menu was opened by the last press
      // and the pointer has not left the box since, this press only clears the flag.
      bool open = GetProp(hwnd, kFlagProp) == 0 && ShowCaptionSysMenu(hwnd) != 0;
      SetProp(hwnd, kFlagProp, open ? 1 : 0);
      return 0;
    }
    case HTMINBUTTON:
      GetMinBoxRect(hwnd, &box);
      // Tracking returns only after the button is up or the capture is gone, so the command
      // follows the release and a press dragged off the box does nothing.
      if (TrackCaptionButton(hwnd, HTMINBUTTON, &box) == 1) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      }
      return 0;
    case HTMAXBUTTON:
      GetMaxBoxRect(hwnd, &box);
      if (TrackCaptionButton(hwnd, HTMAXBUTTON, &box) == 1) {
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      }
      return 0;
    default:
      return DefWindowProc(hwnd, WM_NCLBUTTONDOWN, hit, lParam);
  }
}

// Default key handling without the system-menu style, which is put back afterwards.
LRESULT KeyWithoutSysMenu(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LONG style = GetWindowLong(hwnd, GWL_STYLE);
  SetWindowLong(hwnd, GWL_STYLE, style & ~static_cast<LONG>(WS_SYSMENU));
  LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
  SetWindowLong(hwnd, GWL_STYLE, style);
  return result;
}

}  // namespace

LRESULT SmallCaptionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return NcCreate(hwnd, wParam, lParam);
    case WM_NCDESTROY:
      // Window properties have to be removed by the window before it is gone.
      RemoveProp(hwnd, kSizeProp);
      RemoveProp(hwnd, kFlagProp);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCCALCSIZE:
      return NcCalcSize(hwnd, wParam, lParam);
    case WM_NCHITTEST:
      return NcHitTest(hwnd, lParam);
    case WM_GETMINMAXINFO:
      return GetMinMaxInfo(hwnd, wParam, lParam);
    case WM_NCPAINT:
    case WM_NCACTIVATE:
      return NcPaint(hwnd, message, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      return NcButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      if (Framed(hwnd) && wParam == HTSYSMENU) {
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SYSCHAR:
      // Alt+Space opens the platform's own system menu, which needs the style.
      if (wParam == ' ' && HasSmallCaption(StyleOf(hwnd))) {
        return DefWindowProc(hwnd, message, wParam, lParam);
      }
      return KeyWithoutSysMenu(hwnd, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return KeyWithoutSysMenu(hwnd, message, wParam, lParam);
    case WM_COMMAND:
      // System commands start at 0xF000. A choice from the popped-up menu arrives as WM_COMMAND,
      // so SC_CLOSE (0xF060) is passed on as WM_SYSCOMMAND, while an ordinary identifier such as
      // 100 is not.
      if (static_cast<unsigned>(wParam) >= 0xF000) {
        PostMessage(hwnd, WM_SYSCOMMAND, wParam, lParam);
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
