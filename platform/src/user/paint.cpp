// Painting: update areas, WM_PAINT and WM_NCPAINT in painting order, device contexts of windows,
// and handing changed framebuffers to the host.
#include <algorithm>

#include "gdi/surface_dc.h"
#include "host/host.h"
#include "user/internal.h"

namespace user {
namespace {

// Moves the client rectangle to a zero origin: a client of {4, 24, 104, 74} becomes {0, 0, 100,
// 50}. Update areas are kept in these coordinates.
RECT ClientBox(const Window& w) {
  return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

bool NeedsPaint(const Window& w) {
  return !IsRectEmpty(&w.update);
}

// The part of w (its client area, or its whole window) that drawing may touch, in the
// coordinates of its top-level window's framebuffer.
RECT VisibleClip(const Window& w, bool whole) {
  POINT o = whole ? WindowOriginInSurface(w) : ClientOriginInSurface(w);
  const RECT& box = whole ? w.rect : w.client;
  RECT r{o.x, o.y, o.x + (box.right - box.left), o.y + (box.bottom - box.top)};
  // A child draws into its top-level window's framebuffer, so the box is cut by the client area of
  // each ancestor below the desktop. Once an intersection is empty it stays empty, and nothing can
  // be drawn.
  for (const Window* p = Find(w.parent); p != nullptr && p->handle != Desktop();
       p = Find(p->parent)) {
    POINT po = ClientOriginInSurface(*p);
    RECT pc{po.x, po.y, po.x + (p->client.right - p->client.left),
            po.y + (p->client.bottom - p->client.top)};
    IntersectRect(&r, &r, &pc);
  }
  return r;
}

// Target for DCs that belong to no window or to the desktop. It is static because the DC is given
// its address, and MakeDC pairs it with an empty clip.
gdi::Surface& NowhereSurface() {
  static gdi::Surface nowhere;
  return nowhere;
}

HDC MakeDC(Window* w, bool whole) {
  if (w == nullptr || w->handle == Desktop()) {
    return gdi::CreateSurfaceDC(&NowhereSurface(), POINT{0, 0}, RECT{0, 0, 0, 0}, 0);
  }
  Window* top = TopLevelOf(w);
  if (top == nullptr || !top->surface) return 0;
  POINT origin = whole ? WindowOriginInSurface(*w) : ClientOriginInSurface(*w);
  RECT clip = VisibleClip(*w, whole);
  return gdi::CreateSurfaceDC(top->surface.get(), origin, clip, w->handle);
}

void SendNcPaint(Window& w) {
  // Cleared before the message goes out, so a frame marked dirty again by the handler stays
  // marked. The handler may also destroy the window, so callers look it up again afterwards.
  w.ncDirty = false;
  ::SendMessage(w.handle, WM_NCPAINT, 1, 0);
}

HWND FindInTree(HWND h, HWND filter) {
  Window* w = Find(h);
  if (w == nullptr || (w->style & WS_VISIBLE) == 0) return 0;
  // When the client area needs painting too, the frame is left to BeginPaint, which paints it
  // first.
  if (w->ncDirty && !NeedsPaint(*w) && (filter == 0 || filter == h)) {
    SendNcPaint(*w);
    if ((w = Find(h)) == nullptr) return 0;
  }
  if (NeedsPaint(*w) && (filter == 0 || filter == h)) return h;
  // Iterates over a copy: the WM_NCPAINT sent further down the tree runs window procedures, which
  // may change the child list.
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    if (HWND found = FindInTree(c, filter)) return found;
  }
  return 0;
}

bool AnyInTree(HWND h) {
  const Window* w = Find(h);
  if (w == nullptr || (w->style & WS_VISIBLE) == 0) return false;
  if (w->ncDirty || NeedsPaint(*w)) return true;
  return std::any_of(w->children.begin(), w->children.end(), AnyInTree);
}

// Paints at once, without the queue: the parent goes first, then its children, so they end up on
// top of what it drew.
void UpdateTree(HWND h) {
  Window* w = Find(h);
  if (w == nullptr || !IsReallyVisible(*w)) return;
  if (w->ncDirty && !NeedsPaint(*w)) SendNcPaint(*w);
  if ((w = Find(h)) != nullptr && NeedsPaint(*w)) {
    ::SendMessage(h, WM_PAINT, 0, 0);
    if ((w = Find(h)) == nullptr) return;
    // Emptied even if the procedure never called BeginPaint, as DispatchMessage does for a queued
    // WM_PAINT.
    w->update = RECT{0, 0, 0, 0};
    w->erase = false;
  }
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) UpdateTree(c);
}

}  // namespace

void InvalidateClientRect(Window& w, const RECT& rect, bool erase) {
  RECT box = ClientBox(w);
  RECT r;
  if (!IntersectRect(&r, &rect, &box)) return;
  if (IsRectEmpty(&w.update)) {
    w.update = r;
  } else {
    // One bounding rectangle is kept, so the area can grow beyond what was asked: {0, 0, 10, 10}
    // and {90, 90, 100, 100} give {0, 0, 100, 100}.
    UnionRect(&w.update, &w.update, &r);
  }
  // An erase request stays until the area is painted or validated; a later call with erase false
  // doesn't cancel it.
  w.erase = w.erase || erase;
  if ((w.style & WS_CLIPCHILDREN) != 0) return;
  // Without WS_CLIPCHILDREN the parent paints over its children, so they are painted again.
  for (HWND c : w.children) {
    Window* cw = Find(c);
    if (cw == nullptr || (cw->style & WS_VISIBLE) == 0) continue;
    RECT over;
    if (!IntersectRect(&over, &r, &cw->rect)) continue;
    // Equal rectangles mean that the child has no frame to paint.
    if (!EqualRect(&cw->rect, &cw->client)) cw->ncDirty = true;
    // From the parent's client coordinates to the child's: with the child's client area at 30, 40,
    // an overlap starting at 35, 45 becomes 5, 5. Overlap with the frame alone falls outside the
    // child's client box and is dropped by the call below.
    OffsetRect(&over, -cw->client.left, -cw->client.top);
    InvalidateClientRect(*cw, over, erase);
  }
}

void InvalidateWhole(Window& w) {
  w.ncDirty = !EqualRect(&w.rect, &w.client);
  w.update = ClientBox(w);
  w.erase = true;
  for (HWND c : w.children) {
    if (Window* cw = Find(c)) InvalidateWhole(*cw);
  }
}

HWND NextWindowToPaint(HWND filter) {
  std::vector<HWND> tops = TopLevelWindows();
  for (HWND h : tops) {
    if (HWND found = FindInTree(h, filter)) return found;
  }
  return 0;
}

bool AnyWindowToPaint() {
  std::vector<HWND> tops = TopLevelWindows();
  return std::any_of(tops.begin(), tops.end(), AnyInTree);
}

void PresentAll() {
  for (HWND h : TopLevelWindows()) {
    Window* w = Find(h);
    if (w == nullptr || !w->surface || (w->style & WS_VISIBLE) == 0) continue;
    if (IsRectEmpty(&w->surface->dirty)) continue;
    host::Current().Present(h, *w->surface);
    // Reset only after presenting, so the next call skips this window until something is drawn
    // again.
    w->surface->ClearDirty();
  }
}

}  // namespace user

using user::Find;

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  // A zero handle repaints the windows of the whole program, frames included; rect and erase are
  // ignored.
  if (hwnd == 0) {
    for (HWND h : user::TopLevelWindows()) {
      if (user::Window* w = Find(h)) user::InvalidateWhole(*w);
    }
    return TRUE;
  }
  user::Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  RECT r = rect != nullptr ? *rect : user::ClientBox(*w);
  user::InvalidateClientRect(*w, r, erase != 0);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
  user::Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  RECT covered;
  // The update area is kept as one rectangle: it goes when the validated part covers it.
  if (rect == nullptr ||
      (IntersectRect(&covered, rect, &w->update) && EqualRect(&covered, &w->update))) {
    // Partial validation changes nothing: with an update area of {0, 0, 50, 50}, validating {0, 0,
    // 50, 20} leaves all of it.
    w->update = RECT{0, 0, 0, 0};
    w->erase = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  const user::Window* w = Find(hwnd);
  if (w == nullptr) return FALSE;
  if (rect != nullptr) *rect = w->update;
  return IsRectEmpty(&w->update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (Find(hwnd) == nullptr) return FALSE;
  user::UpdateTree(hwnd);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  user::Window* w = Find(hwnd);
  if (w == nullptr || ps == nullptr) return 0;
  *ps = PAINTSTRUCT{};
  if (w->ncDirty) {
    user::SendNcPaint(*w);
    if ((w = Find(hwnd)) == nullptr) return 0;
  }
  // Copied before the reset below, because the clip, rcPaint and the erase step still need the old
  // values.
  RECT area = w->update;
  bool erase = w->erase;
  w->update = RECT{0, 0, 0, 0};
  w->erase = false;
  HDC hdc = user::MakeDC(w, false);
  if (hdc == 0) return 0;
  POINT o = user::ClientOriginInSurface(*w);
  RECT clip = user::VisibleClip(*w, false);
  RECT areaInSurface = area;
  // The update area is in client coordinates and the clip in framebuffer ones, so it is shifted
  // before the two are intersected.
  OffsetRect(&areaInSurface, o.x, o.y);
  IntersectRect(&clip, &clip, &areaInSurface);
  gdi::SetSurfaceClip(hdc, clip);
  ps->hdc = hdc;
  ps->rcPaint = area;
  ps->fErase = FALSE;
  if (erase && !IsRectEmpty(&area)) {
    // A zero answer means the background was not erased, and fErase passes that duty to the
    // caller.
    ps->fErase = ::SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) == 0 ? TRUE : FALSE;
  }
  return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps != nullptr && ps->hdc != 0) DeleteDC(ps->hdc);
}

HDC GetDC(HWND hwnd) {
  // An unknown handle gets 0 here; MakeDC would otherwise take the null window for the desktop
  // case.
  if (hwnd != 0 && Find(hwnd) == nullptr) return 0;
  return user::MakeDC(Find(hwnd), false);
}

HDC GetWindowDC(HWND hwnd) {
  if (hwnd != 0 && Find(hwnd) == nullptr) return 0;
  return user::MakeDC(Find(hwnd), true);
}

// GetDC and GetWindowDC make a new DC on each call, so releasing one deletes it.
int ReleaseDC(HWND, HDC hdc) {
  return hdc != 0 && DeleteDC(hdc) ? 1 : 0;
}
