// The caption's size and the rectangles of its parts, in screen coordinates.
#include "caption/frame_style.h"

using namespace caption;

namespace {

// The frame around the caption: sizing frame, modal dialog frame, one-pixel border or none.
POINT FrameThickness(DWORD style) {
  // The tests run from the thickest frame to the thinnest and the first match wins, so a sizable
  // window that also has WS_BORDER is measured by its sizing frame alone.
  if ((style & WS_THICKFRAME) != 0) {
    return POINT{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
  }
  if ((style & DS_MODALFRAME) != 0) {
    return POINT{GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXDLGFRAME),
                 GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYDLGFRAME)};
  }
  if ((style & WS_BORDER) != 0) {
    return POINT{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
  }
  return POINT{0, 0};
}

// The window rectangle less the frame.
RECT Inner(HWND hwnd, DWORD style) {
  RECT r;
  GetWindowRect(hwnd, &r);
  POINT f = FrameThickness(style);
  InflateRect(&r, -f.x, -f.y);
  return r;
}

BOOL Found(LPRECT rect, const RECT& part) {
  *rect = part;
  return TRUE;
}

BOOL Missing(LPRECT rect) {
  // Emptying the rectangle lets callers that ignore the result still read a width of 0, as Width
  // in proc.cpp does.
  if (rect != nullptr) SetRectEmpty(rect);
  return FALSE;
}

}  // namespace

UINT GetCaptionSize(HWND hwnd) {
  return static_cast<UINT>(Thickness(hwnd)) + 1;
}

BOOL SetCaptionSize(HWND hwnd, UINT size) {
  if (size == 0) return FALSE;
  BOOL stored = SetProp(hwnd, kSizeProp, static_cast<HANDLE>(size - 1));
  // The new thickness must be stored first: SWP_FRAMECHANGED makes the platform send
  // WM_NCCALCSIZE, whose handler reads it to place the client area.
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return stored;
}

BOOL GetCaptionRect(HWND hwnd, LPRECT rect) {
  DWORD style = StyleOf(hwnd);
  if (rect == nullptr || !IsWindow(hwnd) || !HasSmallCaption(style)) return Missing(rect);
  RECT in = Inner(hwnd, style);
  int s = Thickness(hwnd);
  if (IsLeftCaption(style)) return Found(rect, RECT{in.left, in.top, in.left + s, in.bottom});
  return Found(rect, RECT{in.left, in.top, in.right, in.top + s});
}

BOOL GetSysMenuBoxRect(HWND hwnd, LPRECT rect) {
  DWORD style = StyleOf(hwnd);
  if (rect == nullptr || !IsWindow(hwnd) || !HasSmallCaption(style) || (style & WS_SYSMENU) == 0) {
    return Missing(rect);
  }
  RECT in = Inner(hwnd, style);
  int s = Thickness(hwnd);
  // The box is one pixel short of s both ways, leaving room for the frame line and the separator.
  // With s = 10 and in.left = 100 it covers columns 100 to 108, and column 109 is the separator.
  return Found(rect, RECT{in.left, in.top, in.left + s - 1, in.top + s - 1});
}

BOOL GetCaptionButtonRect(HWND hwnd, int n, LPRECT rect) {
  DWORD style = StyleOf(hwnd);
  if (rect == nullptr || n < 1 || !IsWindow(hwnd) || !HasSmallCaption(style)) {
    return Missing(rect);
  }
  RECT in = Inner(hwnd, style);
  int s = Thickness(hwnd);
  if (IsLeftCaption(style)) {
    // Boxes stack upwards from the bottom, s pixels apart. With in.bottom = 200, s = 10 and n = 2
    // the box runs from 181 to 190, and row 180 is left for its separator.
    return Found(rect, RECT{in.left, in.bottom - n * s + 1, in.left + s, in.bottom - (n - 1) * s});
  }
  return Found(rect, RECT{in.right - n * s + 1, in.top, in.right - (n - 1) * s, in.top + s});
}

BOOL GetMaxBoxRect(HWND hwnd, LPRECT rect) {
  if ((StyleOf(hwnd) & WS_MAXIMIZEBOX) == 0) return Missing(rect);
  return GetCaptionButtonRect(hwnd, 1, rect);
}

BOOL GetMinBoxRect(HWND hwnd, LPRECT rect) {
  DWORD style = StyleOf(hwnd);
  if ((style & WS_MINIMIZEBOX) == 0) return Missing(rect);
  // The maximize box takes the last place when it exists, which moves the minimize box to the
  // second.
  return GetCaptionButtonRect(hwnd, (style & WS_MAXIMIZEBOX) != 0 ? 2 : 1, rect);
}
