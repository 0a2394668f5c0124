// The small caption: a thin caption along the top or the left edge of a top-level window, with
// its own system-menu box and minimize and maximize boxes, laid out, hit-tested, painted and
// operated by SmallCaptionProc, the window's default processing.
#pragma once

#include "win/windows.h"

// Class-specific style bits that give a window the small caption; left wins over top.
#define SMCAP_LEFT 0x8000L
#define SMCAP_TOP 0x4000L

// 1 when the platform's version is above 3.0 (set at each WM_NCCREATE); the title is drawn only
// then.
extern WORD newShell;

// The default processing of a window with the small caption: the frame's non-client messages,
// the keys without the system-menu style and the system commands chosen from its own menu.
LRESULT SmallCaptionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The caption's thickness ("ibSize") plus one, and the setter that stores size - 1 and has the
// frame recalculated (0 for size 0, which changes nothing).
UINT GetCaptionSize(HWND hwnd);
BOOL SetCaptionSize(HWND hwnd, UINT size);

// The parts of the caption in screen coordinates: 1 when the part exists, else 0 with the
// rectangle emptied. Boxes are counted from the caption's end (n = 1 the last).
BOOL GetCaptionRect(HWND hwnd, LPRECT rect);
BOOL GetSysMenuBoxRect(HWND hwnd, LPRECT rect);
BOOL GetCaptionButtonRect(HWND hwnd, int n, LPRECT rect);
BOOL GetMaxBoxRect(HWND hwnd, LPRECT rect);
BOOL GetMinBoxRect(HWND hwnd, LPRECT rect);

// Paints the whole caption (rect in window coordinates) into hdc, a window device context;
// returns 1.
BOOL PaintCaption(HDC hdc, HWND hwnd, LPCRECT rect, BOOL left, BOOL sysMenu, BOOL minBox,
                  BOOL maxBox, BOOL active);
// Paint one box; with hdc 0 they take the window's device context themselves (nothing is drawn
// when there is none).
void DrawSysMenuBox(HDC hdc, HWND hwnd, BOOL inverted);
void DrawCaptionButton(HDC hdc, HWND hwnd, BOOL minimize, BOOL pressed);
// Kind 0 up arrow, 1 down arrow, anything else the double arrow of restore, in area.
void DrawCaptionArrow(HDC hdc, LPCRECT area, int kind);

// Drops the window's system menu down from its box; 0 when the style has no WS_SYSMENU.
BOOL ShowCaptionSysMenu(HWND hwnd);
// Enables or grays Move, Size, Minimize, Maximize and Restore by the window's style and state.
void UpdateSysMenuItems(HWND hwnd, HMENU menu);
// Tracks a press on the minimize box (hit HTMINBUTTON) or the maximize box (any other hit);
// 1 when the button was released over box (screen coordinates). Ends with 0 when the capture
// is lost or the button is found up without a release.
BOOL TrackCaptionButton(HWND hwnd, int hit, LPCRECT box);
