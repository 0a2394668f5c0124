// The active window, the keyboard focus and the mouse capture.
#include "host/host.h"
#include "user/internal.h"

namespace user {
namespace {

// Keeps one shared record of the active, focused and capturing windows as handles, and tells the
// affected windows and the host when it changes. Activation and focus call each other: setting the
// focus first activates the top-level window around the target, and activating takes away a focus
// left inside the old window. Message handlers may destroy windows or change the record, so
// handles are looked up again after a send.
struct FocusState {
  HWND active = 0;
  HWND focus = 0;
  HWND capture = 0;
};

FocusState& S() {
  static FocusState s;
  return s;
}

bool Inside(HWND hwnd, HWND top) {
  Window* w = Find(hwnd);
  return w != nullptr && TopLevelOf(w) != nullptr && TopLevelOf(w)->handle == top;
}

}  // namespace

// A visible owner wins, even a disabled one; otherwise the first visible, enabled and not
// minimized window in TopLevelWindows() order is taken, or 0.
HWND NextToActivate(HWND leaving) {
  const Window* w = Find(leaving);
  if (w != nullptr && w->owner != 0) {
    const Window* o = Find(w->owner);
    if (o != nullptr && (o->style & WS_VISIBLE) != 0 && !o->destroying) return w->owner;
  }
  for (HWND h : TopLevelWindows()) {
    const Window* t = Find(h);
    if (h != leaving && t != nullptr && !t->destroying && (t->style & WS_VISIBLE) != 0 &&
        (t->style & WS_DISABLED) == 0 && (t->style & WS_MINIMIZE) == 0) {
      return h;
    }
  }
  return 0;
}

void Activate(HWND hwnd, int how) {
  FocusState& s = S();
  HWND old = s.active;
  if (hwnd == old) return;
  Window* w = Find(hwnd);
  if (hwnd != 0 && (w == nullptr || !IsTopLevel(*w))) return;
  // Stored before any message goes out, so a nested call for the same window returns at once.
  s.active = hwnd;
  if (Find(old) != nullptr) {
    ::SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    ::SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, 0));
    if (s.focus != 0 && Inside(s.focus, old)) ::SetFocus(0);
  }
  // A handler of the deactivation messages may have activated another window or destroyed this
  // one; that result stands.
  if (s.active != hwnd || Find(hwnd) == nullptr) return;
  if (hwnd == 0) {
    ::SetFocus(0);
    return;
  }
  // The active window comes to the front of its band, what it owns still above it.
  Reorder(*Find(hwnd), HWND_TOP);
  Restack();
  host::Current().Activate(hwnd);
  ::SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
  ::SendMessage(hwnd, WM_ACTIVATE, static_cast<WPARAM>(how),
                MAKELPARAM(old, ::IsIconic(hwnd) ? 1 : 0));
}

void Raise(HWND hwnd) {
  Window* w = Find(hwnd);
  if (w == nullptr || (w->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) return;
  if (S().active != hwnd) {
    Activate(hwnd, WA_ACTIVE);
    return;
  }
  // Activate() returns early for the window already active, so the reordering is done here.
  Reorder(*w, HWND_TOP);
  Restack();
  host::Current().Activate(hwnd);
}

void OnWindowGone(HWND hwnd) {
  FocusState& s = S();
  if (s.capture == hwnd) ::ReleaseCapture();
  if (s.focus == hwnd) s.focus = 0;
  if (s.active == hwnd) {
    // Cleared first, so that Activate() takes 0 as the old window and not the handle that is going
    // away.
    s.active = 0;
    Activate(NextToActivate(hwnd), WA_ACTIVE);
  }
}

}  // namespace user

HWND SetFocus(HWND hwnd) {
  auto& s = user::S();
  HWND old = s.focus;
  if (hwnd != 0) {
    user::Window* w = user::Find(hwnd);
    if (w == nullptr || hwnd == user::Desktop()) return 0;
    user::Window* top = user::TopLevelOf(w);
    if (top != nullptr && top->handle != s.active) {
      user::Activate(top->handle, WA_ACTIVE);
      // A handler may already have set this focus during activation; if not, the old focus is read
      // again, since Activate() may have cleared it.
      if (s.focus == hwnd) return old;
      old = s.focus;
    }
  }
  if (hwnd == s.focus) return old;
  if (user::Find(old) != nullptr) ::SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  s.focus = user::Find(hwnd) != nullptr ? hwnd : 0;
  if (s.focus != 0) ::SendMessage(hwnd, WM_SETFOCUS, old, 0);
  return old;
}

HWND GetFocus() {
  return user::S().focus;
}

HWND GetActiveWindow() {
  return user::S().active;
}

HWND SetActiveWindow(HWND hwnd) {
  HWND old = user::S().active;
  user::Window* w = user::Find(hwnd);
  if (w == nullptr || !user::IsTopLevel(*w)) return 0;
  user::Activate(hwnd, WA_ACTIVE);
  return old;
}

HWND SetCapture(HWND hwnd) {
  auto& s = user::S();
  HWND old = s.capture;
  if (user::Find(hwnd) == nullptr) return old;
  s.capture = hwnd;
  // The host hears only of the change from no capture to some; passing capture between windows
  // needs no call.
  if (old == 0) host::Current().CaptureMouse(true);
  return old;
}

void ReleaseCapture() {
  auto& s = user::S();
  if (s.capture == 0) return;
  s.capture = 0;
  host::Current().CaptureMouse(false);
}

HWND GetCapture() {
  return user::S().capture;
}
