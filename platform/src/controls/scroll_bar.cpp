// Scroll bars: layout, painting, the tracking loop, window scroll bars and the scroll functions.
#include "controls/scroll_bar.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "controls/control.h"
#include "user/internal.h"
#include "win/gdi.h"

namespace controls {
namespace {

// Lays out, paints and tracks scroll bars, and implements the public scroll functions on top of
// that. A bar is named by a window and a bar code, from which its settings and its rectangle are
// looked up afresh on each use, so control bars and frame bars share the same code. A press runs a
// nested message loop that sends scroll requests to the owner. That loop never stores a position
// itself: the thumb stays where it was dragged only if the owner answers with SetScrollPos.
constexpr UINT kRepeatTimer = 0xFE01;
// A held arrow or page area waits this long before its first repeat, then repeats every kRepeatMs,
// so a short click scrolls just once.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 60;

// Along and across the bar.
int Along(POINT p, bool vertical) {
  return vertical ? p.y : p.x;
}

// Cuts a slice out of the bar. from and to count from the bar's own left or top edge, and the
// slice keeps the bar's full thickness.
RECT Span(const RECT& rect, bool vertical, int from, int to) {
  return vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                  : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
}

// The window bars of every window that has set one, SB_HORZ then SB_VERT.
std::unordered_map<HWND, std::array<ScrollInfo, 2>>& WindowBars() {
  static std::unordered_map<HWND, std::array<ScrollInfo, 2>> bars;
  return bars;
}

// Creates both bars of a window on first use, even when the caller only reads, and gives them the
// range 0 to 100 instead of the struct's empty one. The pointer survives growth of the map but not
// ForgetWindowScrollBars, so look it up again after sending messages.
ScrollInfo* WindowBar(HWND hwnd, int bar) {
  if (user::Find(hwnd) == nullptr || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  auto [it, fresh] = WindowBars().try_emplace(hwnd);
  if (fresh) {
    for (ScrollInfo& i : it->second) i.max = 100;
  }
  return &it->second[bar];
}

ScrollInfo* InfoOf(HWND hwnd, int bar) {
  return bar == SB_CTL ? ControlScrollInfo(hwnd) : WindowBar(hwnd, bar);
}

// Where a bar lies: its rectangle in the coordinates of the context that draws it, and where
// that context's origin is on the screen.
struct Place {
  RECT rect{};
  POINT origin{};
  bool vertical = false;
  // Stays false for an unknown window, for SB_CTL on a window that is no scroll-bar control, and
  // for an empty rectangle; callers then do nothing.
  bool ok = false;
};

// Control bars use client coordinates and frame bars use window coordinates, matching the GetDC
// and GetWindowDC contexts that Draw picks.
Place PlaceOf(HWND hwnd, int bar) {
  Place p;
  user::Window* w = user::Find(hwnd);
  if (w == nullptr) return p;
  if (bar == SB_CTL) {
    if (ControlScrollInfo(hwnd) == nullptr) return p;
    p.rect = ClientRect(hwnd);
    p.origin = user::ClientOriginOnScreen(*w);
    p.vertical = (w->style & SBS_VERT) != 0;
  } else {
    user::FrameParts f = user::ComputeFrame(*w);
    p.rect = bar == SB_VERT ? f.vScroll : f.hScroll;
    RECT wr = user::WindowRectOnScreen(*w);
    p.origin = POINT{wr.left, wr.top};
    p.vertical = bar == SB_VERT;
  }
  p.ok = !IsRectEmpty(&p.rect);
  return p;
}

// Only both arrow bits together disable the bar as a whole. With one bit set the bar still works
// and just that side is refused.
bool Enabled(HWND hwnd, const ScrollInfo& info) {
  return IsWindowEnabled(hwnd) && info.disabled != ESB_DISABLE_BOTH;
}

// Draws the arrow as one-pixel slices that widen by two pixels from the apex. For a box 16 thick,
// rows is (16 - 4) / 4 + 1 = 4, giving widths 1, 3, 5 and 7. The off argument shifts the whole
// shape for the pressed look.
void Triangle(HDC hdc, const RECT& box, bool vertical, bool towardEnd, COLORREF color, int off) {
  int thick = vertical ? box.right - box.left : box.bottom - box.top;
  int rows = std::max(2, (thick - 4) / 4 + 1);
  int cx = (box.left + box.right - 1) / 2 + off;
  int cy = (box.top + box.bottom - 1) / 2 + off;
  HBRUSH brush = CreateSolidBrush(color);
  for (int i = 0; i < rows; ++i) {
    // Row i of the triangle, counted from its apex.
    int d = towardEnd ? (rows / 2 - i) : (i - rows / 2);
    RECT r = vertical ? RECT{cx - i, cy + d, cx + i + 1, cy + d + 1}
                      : RECT{cx + d, cy - i, cx + d + 1, cy + i + 1};
    FillRect(hdc, &r, brush);
  }
  DeleteObject(brush);
}

// A pressed box swaps the raised bevel for a shadow along its top and left edges and moves the
// triangle one pixel right and down.
void ArrowBox(HDC hdc, const RECT& box, bool vertical, bool towardEnd, bool pressed, bool enabled) {
  FrameRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT face = box;
  InflateRect(&face, -1, -1);
  FillSys(hdc, face, COLOR_BTNFACE);
  if (pressed) {
    FillSys(hdc, RECT{face.left, face.top, face.right, face.top + 1}, COLOR_BTNSHADOW);
    FillSys(hdc, RECT{face.left, face.top, face.left + 1, face.bottom}, COLOR_BTNSHADOW);
  } else {
    RaisedBevel(hdc, face, 2);
  }
  COLORREF color = enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_BTNSHADOW);
  Triangle(hdc, box, vertical, towardEnd, color, pressed ? 1 : 0);
}

// Paints at once instead of invalidating, so feedback appears while the tracking loop runs.
// thumbPos is separate from info->pos so that a drag can show the thumb at a position the owner
// has not accepted yet.
void Draw(HWND hwnd, int bar, ScrollHit pressed, int thumbPos) {
  ScrollInfo* info = InfoOf(hwnd, bar);
  Place place = PlaceOf(hwnd, bar);
  if (info == nullptr || !place.ok || !IsWindowVisible(hwnd)) return;
  HDC hdc = bar == SB_CTL ? GetDC(hwnd) : GetWindowDC(hwnd);
  if (hdc == 0) return;
  HBRUSH page = bar == SB_CTL ? CtlColor(hwnd, hdc, CTLCOLOR_SCROLLBAR, COLOR_SCROLLBAR)
                              : SysBrush(COLOR_SCROLLBAR);
  PaintScrollBar(hdc, place.rect, place.vertical, *info, Enabled(hwnd, *info), page, pressed,
                 thumbPos, bar == SB_CTL && GetFocus() == hwnd);
  ReleaseDC(hwnd, hdc);
}

// Turns a thumb offset back into a position, rounding to the nearest. With a track of 15 to 85,
// size 16 and range 0 to 100, room is 54; a thumbStart of 42 is 27 along, and (27 * 100 + 27) / 54
// gives 50. Without room or range the result is the minimum.
int PosFromThumb(const ScrollParts& parts, const ScrollInfo& info, int thumbStart, int size) {
  int room = parts.trackEnd - parts.trackStart - size;
  if (room <= 0 || info.max <= info.min) return info.min;
  int along = std::clamp(thumbStart - parts.trackStart, 0, room);
  long span = static_cast<long>(info.max) - info.min;
  return info.min + static_cast<int>((along * span + room / 2) / room);
}

// The default stands for PageDown; callers must not pass None or Thumb.
int LineCode(ScrollHit hit) {
  switch (hit) {
    case ScrollHit::Up:
      return SB_LINEUP;
    case ScrollHit::Down:
      return SB_LINEDOWN;
    case ScrollHit::PageUp:
      return SB_PAGEUP;
    default:
      return SB_PAGEDOWN;
  }
}

// A disabled arrow also takes the page area on its side out of use.
bool ArrowDisabled(const ScrollInfo& info, ScrollHit hit) {
  bool upward = hit == ScrollHit::Up || hit == ScrollHit::PageUp;
  return (info.disabled & (upward ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN)) != 0;
}

// std::clamp needs ordered bounds, so a reversed range is sorted first: min 10, max 0 and pos 20
// give 10.
void Clamp(ScrollInfo& info) {
  int lo = std::min(info.min, info.max), hi = std::max(info.min, info.max);
  info.pos = std::clamp(info.pos, lo, hi);
}

void SetStyleBits(HWND hwnd, DWORD bits, bool on) {
  DWORD style = Style(hwnd);
  DWORD next = on ? (style | bits) : (style & ~bits);
  // Without a real change the frame is not recalculated, so repeated SetScrollRange calls do not
  // make it flicker.
  if (next == style) return;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(next));
  // SWP_FRAMECHANGED makes the window work out its frame again; changing the style word alone
  // would not move the client area.
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

// Must run when a window goes away: a later window that got the same handle would otherwise
// inherit its ranges. Erasing a window that has no entry does nothing.
void ForgetWindowScrollBars(HWND hwnd) {
  WindowBars().erase(hwnd);
}

// Places the thumb in proportion to pos. A vertical bar 16 wide and 100 long has arrows of 16 and
// a track from 15 to 85. With a thumb of 16, room is 54, so pos 50 in 0 to 100 starts the thumb at
// 15 + 50 * 54 / 100 = 42.
ScrollParts LayoutScrollBar(const RECT& rect, bool vertical, const ScrollInfo& info, int pos) {
  ScrollParts parts;
  int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  int thick = vertical ? rect.right - rect.left : rect.bottom - rect.top;
  // On a bar too short for two square arrows, they shrink to half its length each and never
  // overlap.
  int arrow = std::min(thick, length / 2);
  parts.up = Span(rect, vertical, 0, arrow);
  parts.down = Span(rect, vertical, length - arrow, length);
  // The thumb overlaps the arrows' edge lines by one pixel, as the arrows overlap the outline.
  parts.trackStart = arrow - 1;
  parts.trackEnd = length - arrow + 1;
  int size = std::min(thick, GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB));
  int room = parts.trackEnd - parts.trackStart - size;
  // If this fails the thumb stays an empty rectangle, which hit testing and painting both check
  // for. A bar 16 thick and 20 long has a track of 2 pixels, too short for a 16-pixel thumb.
  if (info.max > info.min && room >= 0 && arrow > 0) {
    long span = static_cast<long>(info.max) - info.min;
    int at = std::clamp(pos, info.min, info.max) - info.min;
    int start = parts.trackStart + static_cast<int>(at * static_cast<long>(room) / span);
    parts.thumb = Span(rect, vertical, start, start + size);
  }
  return parts;
}

ScrollHit HitScrollBar(const ScrollParts& parts, const RECT& rect, bool vertical, POINT p) {
  if (!PtInRect(&rect, p)) return ScrollHit::None;
  // The arrows are tested before the thumb because the two overlap by one pixel; that shared line
  // counts as arrow.
  if (PtInRect(&parts.up, p)) return ScrollHit::Up;
  if (PtInRect(&parts.down, p)) return ScrollHit::Down;
  int at = Along(p, vertical);
  // With no thumb to separate the page areas, the midpoint between the arrows does. Arrows ending
  // at 16 and starting again at 84 split the bar at 50.
  if (IsRectEmpty(&parts.thumb)) {
    int mid = (Along(POINT{parts.up.right, parts.up.bottom}, vertical) +
               Along(POINT{parts.down.left, parts.down.top}, vertical)) /
              2;
    return at < mid ? ScrollHit::PageUp : ScrollHit::PageDown;
  }
  if (PtInRect(&parts.thumb, p)) return ScrollHit::Thumb;
  return at < Along(POINT{parts.thumb.left, parts.thumb.top}, vertical) ? ScrollHit::PageUp
                                                                        : ScrollHit::PageDown;
}

// Paints from back to front: outline, page area, arrows, then the thumb, which covers the line it
// shares with an arrow. A disabled bar shows no thumb.
void PaintScrollBar(HDC hdc, const RECT& rect, bool vertical, const ScrollInfo& info, bool enabled,
                    HBRUSH pageBrush, ScrollHit pressed, int thumbPos, bool focused) {
  ScrollParts parts = LayoutScrollBar(rect, vertical, info, thumbPos);
  FrameRect(hdc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT page = vertical ? RECT{rect.left + 1, parts.up.bottom, rect.right - 1, parts.down.top}
                       : RECT{parts.up.right, rect.top + 1, parts.down.left, rect.bottom - 1};
  FillRect(hdc, &page, pageBrush);
  ArrowBox(hdc, parts.up, vertical, false, pressed == ScrollHit::Up,
           enabled && (info.disabled & ESB_DISABLE_LTUP) == 0);
  ArrowBox(hdc, parts.down, vertical, true, pressed == ScrollHit::Down,
           enabled && (info.disabled & ESB_DISABLE_RTDN) == 0);
  if (!enabled || IsRectEmpty(&parts.thumb)) return;
  FrameRect(hdc, &parts.thumb, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT face = parts.thumb;
  InflateRect(&face, -1, -1);
  FillSys(hdc, face, COLOR_BTNFACE);
  RaisedBevel(hdc, face, 1);
  if (focused) {
    InflateRect(&face, -2, -2);
    DrawFocusRect(hdc, &face);
  }
}

void RedrawScrollBar(HWND hwnd, int bar) {
  if (ScrollInfo* info = InfoOf(hwnd, bar)) Draw(hwnd, bar, ScrollHit::None, info->pos);
}

// The message is sent, not posted, so the owner may move the bar, change its range or destroy the
// window before this returns. A control without a parent sends nothing.
void SendScroll(HWND hwnd, int bar, int code, int pos) {
  bool vertical = bar == SB_CTL ? (Style(hwnd) & SBS_VERT) != 0 : bar == SB_VERT;
  UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  HWND target = bar == SB_CTL ? GetParent(hwnd) : hwnd;
  HWND control = bar == SB_CTL ? hwnd : 0;
  if (target != 0)
    SendMessage(target, message, static_cast<WPARAM>(code), MAKELPARAM(pos, control));
}

// Returns only when the press is over. Messages from other sources are still dispatched meanwhile,
// so any state read before the loop may be out of date.
void TrackScrollBar(HWND hwnd, int bar, POINT screen) {
  ScrollInfo* info = InfoOf(hwnd, bar);
  Place place = PlaceOf(hwnd, bar);
  if (info == nullptr || !place.ok || !Enabled(hwnd, *info)) return;
  auto local = [&place](POINT s) { return POINT{s.x - place.origin.x, s.y - place.origin.y}; };
  POINT p = local(screen);
  ScrollParts parts = LayoutScrollBar(place.rect, place.vertical, *info, info->pos);
  ScrollHit hit = HitScrollBar(parts, place.rect, place.vertical, p);
  // The thumb can be dragged even when one side of the bar is disabled.
  if (hit == ScrollHit::None || (hit != ScrollHit::Thumb && ArrowDisabled(*info, hit))) return;
  bool arrow = hit == ScrollHit::Up || hit == ScrollHit::Down;
  int size =
      place.vertical ? parts.thumb.bottom - parts.thumb.top : parts.thumb.right - parts.thumb.left;
  int grab =
      Along(p, place.vertical) - Along(POINT{parts.thumb.left, parts.thumb.top}, place.vertical);
  int dragPos = info->pos;
  // The part under the pointer now, laid out for the bar's present position.
  auto under = [&](POINT at) {
    ScrollInfo* now = InfoOf(hwnd, bar);
    if (now == nullptr) return ScrollHit::None;
    Place here = PlaceOf(hwnd, bar);
    return HitScrollBar(LayoutScrollBar(here.rect, here.vertical, *now, now->pos), here.rect,
                        here.vertical, at);
  };

  SetCapture(hwnd);
  bool held = true;
  if (hit != ScrollHit::Thumb) {
    if (arrow) Draw(hwnd, bar, hit, info->pos);
    SendScroll(hwnd, bar, LineCode(hit), 0);
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
  }
  for (;;) {
    // Checked before each message, since a handler may have destroyed the window or taken the
    // capture away.
    if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
    MSG m;
    if (!GetMessage(&m, 0, 0, 0)) {
      // GetMessage has consumed the WM_QUIT, so it is posted again for the outer message loop to
      // end on.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_LBUTTONUP) {
      if (hit == ScrollHit::Thumb) SendScroll(hwnd, bar, SB_THUMBPOSITION, dragPos);
      break;
    }
    if (m.message == WM_MOUSEMOVE) {
      p = local(m.pt);
      if (hit == ScrollHit::Thumb) {
        ScrollInfo* now = InfoOf(hwnd, bar);
        if (now == nullptr) break;
        int pos = PosFromThumb(parts, *now, Along(p, place.vertical) - grab, size);
        // Several pixels can map to one position; the owner hears only of changes.
        if (pos != dragPos) {
          dragPos = pos;
          Draw(hwnd, bar, ScrollHit::None, dragPos);
          SendScroll(hwnd, bar, SB_THUMBTRACK, dragPos);
        }
      } else if (arrow) {
        // An arrow pops up when the pointer leaves it and goes down again on return, while the
        // button stays held.
        bool over = under(p) == hit;
        if (over != held) {
          held = over;
          Draw(hwnd, bar, held ? hit : ScrollHit::None, InfoOf(hwnd, bar)->pos);
        }
      }
      continue;
    }
    if (m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == kRepeatTimer) {
      // Setting the same timer id again replaces the long first delay with the short one.
      SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
      // Repeats pause while the pointer is elsewhere. Paging thus stops once the thumb arrives
      // under the pointer, because the hit is then no longer the page area.
      if (under(p) == hit) SendScroll(hwnd, bar, LineCode(hit), 0);
      continue;
    }
    // Other mouse and keyboard input is swallowed, so nothing else reacts to it during the press.
    if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
        (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST)) {
      continue;
    }
    if (!CallMsgFilter(&m, MSGF_SCROLLBAR)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  // A destroyed window gets no repaint and no SB_ENDSCROLL.
  if (!IsWindow(hwnd)) return;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  // Draws the thumb at the stored position, so it snaps back if the owner did not accept the drag.
  RedrawScrollBar(hwnd, bar);
  SendScroll(hwnd, bar, SB_ENDSCROLL, 0);
}

void PaintWindowScrollBars(HWND hwnd, HDC windowDC, const RECT& vertical, const RECT& horizontal) {
  bool enabled = IsWindowEnabled(hwnd) != 0;
  if (!IsRectEmpty(&vertical)) {
    ScrollInfo* info = WindowBar(hwnd, SB_VERT);
    PaintScrollBar(windowDC, vertical, true, *info, enabled && info->disabled != ESB_DISABLE_BOTH,
                   SysBrush(COLOR_SCROLLBAR), ScrollHit::None, info->pos, false);
  }
  if (!IsRectEmpty(&horizontal)) {
    ScrollInfo* info = WindowBar(hwnd, SB_HORZ);
    PaintScrollBar(windowDC, horizontal, false, *info,
                   enabled && info->disabled != ESB_DISABLE_BOTH, SysBrush(COLOR_SCROLLBAR),
                   ScrollHit::None, info->pos, false);
  }
  // With both bars present, the square where they meet belongs to neither and is filled here.
  if (!IsRectEmpty(&vertical) && !IsRectEmpty(&horizontal)) {
    FillSys(windowDC, RECT{vertical.left, horizontal.top, vertical.right, horizontal.bottom},
            COLOR_BTNFACE);
  }
}

void WindowScrollBarPress(HWND hwnd, int hit, POINT screen) {
  TrackScrollBar(hwnd, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen);
}

}  // namespace controls

using controls::InfoOf;

// The position is clamped into the new range before any drawing. The style change applies whatever
// redraw says.
void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  controls::ScrollInfo* info = InfoOf(hwnd, bar);
  if (info == nullptr) return;
  info->min = min;
  info->max = max;
  controls::Clamp(*info);
  if (bar != SB_CTL) {
    // An empty range hides a window's bar; a range shows it again.
    controls::SetStyleBits(hwnd, bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL, min != max);
  }
  if (redraw) controls::RedrawScrollBar(hwnd, bar);
}

void GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  const controls::ScrollInfo* info = InfoOf(hwnd, bar);
  if (min != nullptr) *min = info != nullptr ? info->min : 0;
  if (max != nullptr) *max = info != nullptr ? info->max : 0;
}

// Returns the previous position, or 0 when there is no such bar. The new one is clamped: 150 in a
// range of 0 to 100 stores 100.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  controls::ScrollInfo* info = InfoOf(hwnd, bar);
  if (info == nullptr) return 0;
  int old = info->pos;
  info->pos = pos;
  controls::Clamp(*info);
  if (redraw) controls::RedrawScrollBar(hwnd, bar);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  const controls::ScrollInfo* info = InfoOf(hwnd, bar);
  return info != nullptr ? info->pos : 0;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (user::Find(hwnd) == nullptr) return;
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return;
  }
  // SB_BOTH sets both bits in one step, so the frame is recalculated once. An unknown code yields
  // 0 and changes nothing.
  DWORD bits = bar == SB_VERT   ? WS_VSCROLL
               : bar == SB_HORZ ? WS_HSCROLL
               : bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL)
                                : 0;
  if (bits != 0) controls::SetStyleBits(hwnd, bits, show != 0);
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
  bool any = false;
  for (int b : {SB_HORZ, SB_VERT, SB_CTL}) {
    // SB_BOTH means the window's two frame bars and never the control.
    if (b != bar && !(bar == SB_BOTH && b != SB_CTL)) continue;
    controls::ScrollInfo* info = InfoOf(hwnd, b);
    if (info == nullptr) continue;
    // Replaces the earlier bits, so ESB_ENABLE_BOTH turns both sides on again.
    info->disabled = arrows & ESB_DISABLE_BOTH;
    controls::RedrawScrollBar(hwnd, b);
    any = true;
  }
  return any ? TRUE : FALSE;
}
