// Window geometry, Z order, visibility, minimize and maximize, enabling.
#include <algorithm>

#include "host/host.h"
#include "user/internal.h"

namespace user {
namespace {

// Moves, sizes, orders, shows, hides and enables windows, and converts points between client areas
// and the screen. Geometry changes run through SetWindowPos(), which lets the window adjust the
// request, stores the rectangle, has the client area recalculated, informs the host, and then
// deals with Z order, visibility and activation before reporting the result. Top-level windows are
// mirrored in the host, while children cause repainting in their parent. Sending a message can
// destroy the window, so a pointer taken before a send must be looked up again by handle.
int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

// Repaints the part of the parent that a child covered or now covers.
void InvalidateInParent(const Window& child, const RECT& rectInParent) {
  if (IsTopLevel(child)) return;
  if (Window* p = Find(child.parent)) InvalidateClientRect(*p, rectInParent, true);
}

// Along one axis: the start that keeps a window of the given extent in reach. A window that has
// less than half of itself on the screen comes fully onto it (to the screen's start when it is
// larger); one mostly on the screen stays where it is.
int InReach(int start, int extent, int screenStart, int screenEnd) {
  // On a screen from 0 to 800, a window 300 wide at 700 shows 100 pixels and is moved to 500; at
  // 600 it shows 200 and stays. For a window wholly outside, shown is negative, so it moves too.
  const int shown = std::min(start + extent, screenEnd) - std::max(start, screenStart);
  if (2 * shown >= extent) return start;
  return std::max(screenStart, std::min(start, screenEnd - extent));
}

// Moves a top-level window shown mostly off the screen (a position kept from a larger screen, or
// from a smaller scale) onto it, so that it can be reached.
void KeepInReach(Window& w) {
  // Children are placed by their parent, and a minimized window isn't at its normal place, so both
  // are left alone.
  if (!IsTopLevel(w) || (w.style & WS_MINIMIZE) != 0) return;
  if (!host::Current().KeepsWindowsInReach()) return;
  const RECT s = host::Current().ScreenRect();
  const int x = InReach(w.rect.left, Width(w.rect), s.left, s.right);
  const int y = InReach(w.rect.top, Height(w.rect), s.top, s.bottom);
  if (x == w.rect.left && y == w.rect.top) return;
  ::SetWindowPos(w.handle, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Show(Window& w, bool activate) {
  HWND h = w.handle;
  if ((w.style & WS_VISIBLE) == 0) {
    ::SendMessage(h, WM_SHOWWINDOW, TRUE, 0);
    Window* again = Find(h);
    if (again == nullptr) return;
    // Done before the window becomes visible, so that the host first shows it at its final place.
    // The move sends messages, hence the new lookup after it.
    KeepInReach(*again);
    if ((again = Find(h)) == nullptr) return;
    again->style |= WS_VISIBLE;
    InvalidateWhole(*again);
    if (IsTopLevel(*again)) {
      Restack();
      host::Current().ShowWindow(h, again->rect, true);
    } else {
      InvalidateInParent(*again, again->rect);
    }
  }
  // Also reached by a window that was visible already, which can still be activated. A disabled
  // one is shown but not activated.
  Window* again = Find(h);
  if (again != nullptr && activate && IsTopLevel(*again) && (again->style & WS_DISABLED) == 0) {
    Activate(h, WA_ACTIVE);
  }
}

void Hide(Window& w) {
  HWND h = w.handle;
  ::SendMessage(h, WM_SHOWWINDOW, FALSE, 0);
  Window* again = Find(h);
  // The handler of WM_SHOWWINDOW may have destroyed or hidden the window itself.
  if (again == nullptr || (again->style & WS_VISIBLE) == 0) return;
  again->style &= ~static_cast<DWORD>(WS_VISIBLE);
  if (IsTopLevel(*again)) {
    host::Current().ShowWindow(h, again->rect, false);
    Restack();
    if (::GetActiveWindow() == h) {
      HWND next = NextToActivate(h);
      Activate(next, WA_ACTIVE);
    }
  } else {
    InvalidateInParent(*again, again->rect);
    HWND focus = ::GetFocus();
    // The focus may be in the hidden child or anywhere below it; it passes to the parent, so that
    // keys don't go to a window nobody sees.
    if (focus == h || ::IsChild(h, focus)) ::SetFocus(again->parent);
  }
}

void ReportSize(HWND h) {
  Window* w = Find(h);
  if (w == nullptr) return;
  // Minimized is tested first because minimizing a maximized window leaves WS_MAXIMIZE set.
  WPARAM type = (w->style & WS_MINIMIZE) != 0   ? SIZE_MINIMIZED
                : (w->style & WS_MAXIMIZE) != 0 ? SIZE_MAXIMIZED
                                                : SIZE_RESTORED;
  ::SendMessage(h, WM_SIZE, type, MAKELPARAM(Width(w->client), Height(w->client)));
}

}  // namespace

// Changes only the parent's list of children and the topmost marks; for a top-level window the
// caller follows with Restack() to apply the new order.
void Reorder(Window& w, HWND after) {
  Window* parent = Find(w.parent);
  if (parent == nullptr) return;
  auto& list = parent->children;
  // Taken out first, so that the positions found below are those among the other windows and the
  // handle can't appear twice.
  std::erase(list, w.handle);
  bool top = IsTopLevel(w);
  // A normal top-level window goes behind the leading topmost ones; a topmost window or a child
  // goes to the very front.
  auto frontOfClass = [&]() {
    auto it = list.begin();
    if (top && !InTopmostBand(w)) {
      while (it != list.end() && Find(*it) != nullptr && InTopmostBand(*Find(*it))) ++it;
    }
    return it;
  };
  if (after == HWND_TOPMOST && top) {
    w.topmost = true;
    w.exStyle |= WS_EX_TOPMOST;
    list.insert(list.begin(), w.handle);
  } else if (after == HWND_NOTOPMOST && top) {
    w.topmost = false;
    w.exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    list.insert(frontOfClass(), w.handle);
  } else if (after == HWND_BOTTOM) {
    list.push_back(w.handle);
  } else if (auto it = std::find(list.begin(), list.end(), after);
             after != HWND_TOP && it != list.end()) {
    list.insert(it + 1, w.handle);
  } else {
    // Serves HWND_TOP, a handle that isn't among the siblings, and the two topmost requests when
    // made for a child.
    list.insert(frontOfClass(), w.handle);
  }
}

void RecalcClient(Window& w) {
  NCCALCSIZE_PARAMS params{};
  // The same slot carries the window rectangle in and the client rectangle out, both in the
  // coordinates of w.rect.
  params.rgrc[0] = w.rect;
  HWND h = w.handle;
  ::SendMessage(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
  Window* again = Find(h);
  if (again == nullptr) return;
  RECT c = params.rgrc[0];
  // A handler may return crossed edges; they become an empty area, so width and height are never
  // negative.
  c.right = std::max(c.right, c.left);
  c.bottom = std::max(c.bottom, c.top);
  again->client = c;
}

}  // namespace user

using user::Find;

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  const user::Window* w = Find(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = user::WindowRectOnScreen(*w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  const user::Window* w = Find(hwnd);
  if (w == nullptr || rect == nullptr) return FALSE;
  *rect = RECT{0, 0, user::Width(w->client), user::Height(w->client)};
  return TRUE;
}

void ClientToScreen(HWND hwnd, LPPOINT point) {
  const user::Window* w = Find(hwnd);
  if (w == nullptr || point == nullptr) return;
  POINT o = user::ClientOriginOnScreen(*w);
  point->x += o.x;
  point->y += o.y;
}

void ScreenToClient(HWND hwnd, LPPOINT point) {
  const user::Window* w = Find(hwnd);
  if (w == nullptr || point == nullptr) return;
  POINT o = user::ClientOriginOnScreen(*w);
  point->x -= o.x;
  point->y -= o.y;
}

void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  if (points == nullptr) return;
  // Each point goes by way of the screen, and a handle of 0 stands for the screen itself. From a
  // client origin of (100, 50) to one of (30, 20), the point (5, 5) becomes (105, 55) and then
  // (75, 35).
  for (UINT i = 0; i < count; ++i) {
    if (from != 0) ClientToScreen(from, &points[i]);
    if (to != 0) ScreenToClient(to, &points[i]);
  }
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  user::Window* w = Find(hwnd);
  if (w == nullptr || hwnd == user::Desktop()) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
  // Values the caller asked to ignore are replaced by the current ones, so the handler of
  // WM_WINDOWPOSCHANGING sees real numbers.
  if ((flags & SWP_NOMOVE) != 0) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if ((flags & SWP_NOSIZE) != 0) {
    wp.cx = user::Width(w->rect);
    wp.cy = user::Height(w->rect);
  }
  ::SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  // The handler may have changed the position, size and insertion place in wp, and those are used
  // from here on. Decisions on flags still follow the caller's flags, not wp.flags.
  if ((w = Find(hwnd)) == nullptr) return FALSE;
  wp.cx = std::max(wp.cx, 0);
  wp.cy = std::max(wp.cy, 0);
  bool moved = wp.x != w->rect.left || wp.y != w->rect.top;
  bool sized = wp.cx != user::Width(w->rect) || wp.cy != user::Height(w->rect);
  bool frame = (flags & SWP_FRAMECHANGED) != 0;
  bool redraw = (flags & SWP_NOREDRAW) == 0;
  // Kept because the parent must repaint both the area left behind and the one now covered.
  RECT oldRect = w->rect;
  if (moved || sized || frame) {
    // Stored before RecalcClient(), which derives the client area from it.
    w->rect = RECT{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    user::RecalcClient(*w);
    if ((w = Find(hwnd)) == nullptr) return FALSE;
    // The surface gets the new size before the repaint is requested.
    if (sized && w->surface) w->surface->Resize(wp.cx, wp.cy);
    if ((sized || frame) && redraw) user::InvalidateWhole(*w);
    if ((moved || sized) && redraw && (w->style & WS_VISIBLE) != 0) {
      user::InvalidateInParent(*w, oldRect);
      user::InvalidateInParent(*w, w->rect);
    }
    if (user::IsTopLevel(*w) && (moved || sized)) {
      host::Current().MoveWindow(hwnd, w->rect);
    }
  }
  if ((flags & SWP_NOZORDER) == 0) {
    user::Reorder(*w, wp.hwndInsertAfter);
    if (user::IsTopLevel(*w)) {
      user::Restack();
    } else if (redraw) {
      user::InvalidateWhole(*w);
    }
  }
  if ((flags & SWP_SHOWWINDOW) != 0) {
    user::Show(*w, (flags & SWP_NOACTIVATE) == 0);
  } else if ((flags & SWP_HIDEWINDOW) != 0) {
    user::Hide(*w);
  } else if ((flags & (SWP_NOACTIVATE | SWP_NOZORDER)) == 0 && user::IsTopLevel(*w) &&
             (w->style & WS_VISIBLE) != 0) {
    // Reached only when both SWP_NOACTIVATE and SWP_NOZORDER are absent, so a plain move such as
    // MoveWindow() doesn't activate.
    user::Raise(hwnd);
  }
  // The request has been carried out by now, so a window destroyed while being shown, hidden or
  // raised still counts as success.
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  // The final message tells what really changed: a move to the same place is reported as no move.
  if (!moved) wp.flags |= SWP_NOMOVE;
  if (!sized) wp.flags |= SWP_NOSIZE;
  ::SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int command) {
  user::Window* w = Find(hwnd);
  if (w == nullptr || hwnd == user::Desktop()) return FALSE;
  // The result is the earlier visibility, not success, so it is read before anything changes.
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
  bool top = user::IsTopLevel(*w);
  switch (command) {
    case SW_HIDE:
      if (wasVisible) user::Hide(*w);
      return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      if ((w->style & WS_MINIMIZE) == 0) {
        // Set before the client area and size are worked out, so that WM_SIZE reports
        // SIZE_MINIMIZED.
        w->style |= WS_MINIMIZE;
        if (top) host::Current().SetMinimized(hwnd, true);
        user::RecalcClient(*w);
        user::ReportSize(hwnd);
        if ((w = Find(hwnd)) == nullptr) return wasVisible;
      }
      user::Show(*w, command == SW_SHOWMINIMIZED);
      if ((w = Find(hwnd)) != nullptr && command == SW_MINIMIZE && top &&
          ::GetActiveWindow() == hwnd) {
        // SW_MINIMIZE passes activation on to another window, whereas SW_SHOWMINIMIZED keeps it
        // here.
        user::Activate(user::NextToActivate(hwnd), WA_ACTIVE);
      }
      return wasVisible;
    case SW_SHOWMAXIMIZED:
      if ((w->style & WS_MAXIMIZE) == 0 && top) {
        if ((w->style & WS_MINIMIZE) != 0) {
          w->style &= ~static_cast<DWORD>(WS_MINIMIZE);
          host::Current().SetMinimized(hwnd, false);
        }
        // Saved while rect still holds the normal position. The check for WS_MAXIMIZE above keeps
        // a second request from overwriting it with the maximized one.
        w->restoreRect = w->rect;
        w->style |= WS_MAXIMIZE;
        user::FrameParts f = user::ComputeFrame(*w);
        RECT s = host::Current().ScreenRect();
        // The frame is pushed just outside the screen: with a frame of 4 on an 800 by 600 screen,
        // the window starts at -4, -4 and measures 808 by 608.
        SetWindowPos(hwnd, 0, s.left - f.frameX, s.top - f.frameY, user::Width(s) + 2 * f.frameX,
                     user::Height(s) + 2 * f.frameY,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        if ((w = Find(hwnd)) == nullptr) return wasVisible;
      }
      user::Show(*w, true);
      return wasVisible;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      // Only one step is undone per call. A window minimized while maximized comes back maximized,
      // and a further restore brings back restoreRect.
      if ((w->style & WS_MINIMIZE) != 0) {
        w->style &= ~static_cast<DWORD>(WS_MINIMIZE);
        if (top) host::Current().SetMinimized(hwnd, false);
        user::RecalcClient(*w);
        user::InvalidateWhole(*w);
        user::ReportSize(hwnd);
      } else if ((w->style & WS_MAXIMIZE) != 0) {
        w->style &= ~static_cast<DWORD>(WS_MAXIMIZE);
        RECT r = w->restoreRect;
        SetWindowPos(hwnd, 0, r.left, r.top, user::Width(r), user::Height(r),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      }
      if ((w = Find(hwnd)) != nullptr) user::Show(*w, false);
      // Shown without activation first; Raise() then activates it and brings it forward, unless it
      // is disabled.
      if (top) user::Raise(hwnd);
      return wasVisible;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      user::Show(*w, false);
      return wasVisible;
    default:
      user::Show(*w, true);
      return wasVisible;
  }
}

BOOL IsWindowVisible(HWND hwnd) {
  const user::Window* w = Find(hwnd);
  return w != nullptr && user::IsReallyVisible(*w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  const user::Window* w = Find(hwnd);
  return w != nullptr && (w->style & WS_MINIMIZE) != 0 ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  const user::Window* w = Find(hwnd);
  return w != nullptr && (w->style & WS_MAXIMIZE) != 0 ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  user::Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  // Already in the requested state, so no WM_ENABLE is sent.
  if ((enable != 0) == (wasDisabled == FALSE)) return wasDisabled;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
    // A disabled window must not go on receiving keys or captured mouse input. Only this very
    // handle is checked, so a focus in one of its children stays.
    if (::GetFocus() == hwnd) ::SetFocus(0);
    if (::GetCapture() == hwnd) ::ReleaseCapture();
  }
  ::SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  const user::Window* w = Find(hwnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}
