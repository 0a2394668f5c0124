/*
 * Keeps each window in a slot indexed by its handle, so Find is a bounds check and an array read.
 * Desktop fills the first slot on demand, and Allocate goes through it so that the desktop exists
 * before any other window. Parent and child links are handles, not pointers, and are looked up
 * again at each step of a walk, so a released ancestor reads as null.
 */
#include "user/wnd.h"

#include <strings.h>

#include "host/host.h"

namespace user {
namespace {

// Handles 0 and 1 (null, HWND_BOTTOM) and 0xFFFE, 0xFFFF (HWND_NOTOPMOST, HWND_TOPMOST) are never
// given out, so every insert-after value stays unambiguous.
constexpr unsigned kFirstHandle = 2;
constexpr unsigned kLastHandle = 0xFFFD;

struct Tables {
  // Grown as handles are given out: the whole range would be half a megabyte to clear at start.
  std::vector<std::unique_ptr<Window>> windows;
  unsigned next = kFirstHandle;
  HWND desktop = 0;
};

Tables& T() {
  static Tables tables;
  return tables;
}

Window* AllocateEntry() {
  Tables& t = T();
  for (unsigned tries = 0; tries <= kLastHandle - kFirstHandle; ++tries) {
    // Searching on from the last handle given out, not from the lowest free one, keeps a stale
    // handle invalid until the counter has gone round: after 2, 3 and 4, releasing 3 still makes 5
    // the next.
    unsigned h = t.next;
    t.next = h == kLastHandle ? kFirstHandle : h + 1;
    if (h >= t.windows.size()) t.windows.resize(h + 1);
    if (!t.windows[h]) {
      t.windows[h] = std::make_unique<Window>();
      t.windows[h]->handle = static_cast<HWND>(h);
      return t.windows[h].get();
    }
  }
  return nullptr;
}

}  // namespace

HWND Desktop() {
  Tables& t = T();
  if (t.desktop == 0) {
    Window* d = AllocateEntry();
    d->style = WS_VISIBLE | WS_CLIPCHILDREN;
    d->created = true;
    RECT screen = host::Current().ScreenRect();
    d->rect = screen;
    d->client = screen;
    t.desktop = d->handle;
  }
  return t.desktop;
}

Window* Find(HWND hwnd) {
  if (hwnd == 0) return nullptr;
  const Tables& t = T();
  return hwnd < t.windows.size() ? t.windows[hwnd].get() : nullptr;
}

Window* Allocate() {
  Desktop();
  return AllocateEntry();
}

void Release(HWND hwnd) {
  Tables& t = T();
  if (hwnd != 0 && hwnd != t.desktop && hwnd < t.windows.size()) t.windows[hwnd].reset();
}

Window* TopLevelOf(Window* w) {
  HWND desktop = Desktop();
  while (w != nullptr && w->parent != desktop && w->handle != desktop) w = Find(w->parent);
  return w;
}

bool IsReallyVisible(const Window& w) {
  const Window* p = &w;
  HWND desktop = Desktop();
  // The walk must end at the desktop: a chain that breaks at a released parent leaves p null and
  // counts as hidden.
  while (p != nullptr && p->handle != desktop) {
    if ((p->style & WS_VISIBLE) == 0) return false;
    p = Find(p->parent);
  }
  return p != nullptr;
}

POINT WindowOriginInSurface(const Window& w) {
  if (IsTopLevel(w) || w.handle == Desktop()) return POINT{0, 0};
  const Window* parent = Find(w.parent);
  POINT o = parent != nullptr ? ClientOriginInSurface(*parent) : POINT{0, 0};
  return POINT{o.x + w.rect.left, o.y + w.rect.top};
}

POINT ClientOriginInSurface(const Window& w) {
  POINT o = WindowOriginInSurface(w);
  // A top-level window at left 100 with its client area at 104 gives 0 + 104 - 100 = 4; a child
  // whose rect.left is 10 then starts at 14 in the surface.
  return POINT{o.x + w.client.left - w.rect.left, o.y + w.client.top - w.rect.top};
}

POINT ClientOriginOnScreen(const Window& w) {
  POINT o{w.client.left, w.client.top};
  for (const Window* p = Find(w.parent); p != nullptr && p->handle != Desktop();
       p = Find(p->parent)) {
    o.x += p->client.left;
    o.y += p->client.top;
  }
  return o;
}

RECT WindowRectOnScreen(const Window& w) {
  POINT o{0, 0};
  if (const Window* p = Find(w.parent); p != nullptr && p->handle != Desktop()) {
    o = ClientOriginOnScreen(*p);
  }
  return RECT{w.rect.left + o.x, w.rect.top + o.y, w.rect.right + o.x, w.rect.bottom + o.y};
}

const std::vector<HWND>& TopLevelWindows() {
  // This is the live list, which Restack replaces, so a loop that may restack needs its own copy.
  return Find(Desktop())->children;
}

}  // namespace user
