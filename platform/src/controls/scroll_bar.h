// Scroll bars of both kinds: the "scrollbar" control (SB_CTL) and a window's own bars in its frame
// (SB_VERT, SB_HORZ). One layout, one painter and one tracking loop serve both.
#pragma once

#include "win/controls.h"
#include "win/window.h"

namespace controls {

struct ScrollInfo {
  int min = 0;
  int max = 0;
  int pos = 0;
  UINT disabled = ESB_ENABLE_BOTH;  // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN bits
};

// The parts of a bar laid out in rect. The thumb is empty when the range is empty or there is no
// room for it.
struct ScrollParts {
  RECT up{};    // left or top arrow
  RECT down{};  // right or bottom arrow
  RECT thumb{};
  int trackStart = 0;  // first and one-past-last pixel the thumb can cover, along the bar
  int trackEnd = 0;
};

enum class ScrollHit { None, Up, PageUp, Thumb, PageDown, Down };

ScrollParts LayoutScrollBar(const RECT& rect, bool vertical, const ScrollInfo& info, int pos);
ScrollHit HitScrollBar(const ScrollParts& parts, const RECT& rect, bool vertical, POINT p);

// Paints a bar; pressed marks an arrow held down, thumbPos the position to draw the thumb at.
void PaintScrollBar(HDC hdc, const RECT& rect, bool vertical, const ScrollInfo& info, bool enabled,
                    HBRUSH pageBrush, ScrollHit pressed, int thumbPos, bool focused);

// The settings of a scroll-bar control; null when hwnd is not one.
ScrollInfo* ControlScrollInfo(HWND hwnd);
// Repaints a bar at once (the control's client area or the window's frame bar).
void RedrawScrollBar(HWND hwnd, int bar);
// Runs the mouse loop of a press at a screen point on a bar: arrows and page areas send their
// codes (repeating while held), the thumb drags; SB_ENDSCROLL ends it.
void TrackScrollBar(HWND hwnd, int bar, POINT screen);
// Sends a scroll request for a bar: WM_HSCROLL or WM_VSCROLL with wParam the code and lParam
// MAKELPARAM(pos, control) to the control's parent, or with control 0 to the window itself.
void SendScroll(HWND hwnd, int bar, int code, int pos);

// The frame hooks of the window manager.
void PaintWindowScrollBars(HWND hwnd, HDC windowDC, const RECT& vertical, const RECT& horizontal);
void WindowScrollBarPress(HWND hwnd, int hit, POINT screen);
// Drops the window scroll bars of a window that is going away.
void ForgetWindowScrollBars(HWND hwnd);

}  // namespace controls
