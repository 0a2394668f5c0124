// Input: host events become queued mouse and keyboard messages, routed as the platform does.
#include <array>
#include <cstdlib>

#include "base/utf8.h"
#include "host/host.h"
#include "user/internal.h"

namespace user {
namespace {

constexpr UINT kDoubleClickMs = 500;

struct InputState {
  POINT cursor{0, 0};
  std::array<BYTE, 256> keys{};  // bit 7 down, bit 0 toggled
  // The last button press, to recognise the second press of a double click.
  HWND lastDownWindow = 0;
  UINT lastDownMessage = 0;
  DWORD lastDownTime = 0;
  POINT lastDownPoint{0, 0};
};

InputState& S() {
  static InputState s;
  return s;
}

bool ContainsOnScreen(const Window& w, POINT pt, bool clientOnly) {
  RECT r = clientOnly ? RECT{} : WindowRectOnScreen(w);
  if (clientOnly) {
    POINT o = ClientOriginOnScreen(w);
    r = RECT{o.x, o.y, o.x + (w.client.right - w.client.left),
             o.y + (w.client.bottom - w.client.top)};
  }
  return PtInRect(&r, pt) != 0;
}

WPARAM MouseKeyFlags() {
  const auto& k = S().keys;
  WPARAM f = 0;
  if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

void SetKey(unsigned vk, bool down) {
  auto& k = S().keys[vk & 0xFF];
  if (down && (k & 0x80) == 0) k ^= 0x01;
  k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
}

// The time of the event being translated: the messages it makes carry it.
DWORD eventTime = 0;

void QueueMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
  QueueInput(MSG{hwnd, message, wParam, lParam, eventTime, pt});
}

LPARAM ClientPoint(const Window& w, POINT screen) {
  POINT o = ClientOriginOnScreen(w);
  return MAKELPARAM(screen.x - o.x, screen.y - o.y);
}

// Button messages: client messages are WM_xBUTTONDOWN + 0, UP + 1, DBLCLK + 2; the frame ones
// follow the same pattern from WM_NCxBUTTONDOWN.
UINT ButtonBase(int button, bool client) {
  UINT base = button == 3 ? WM_RBUTTONDOWN : button == 2 ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  if (!client) base = base - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
  return base;
}

// The frame always takes double clicks; a client area only when its class asks for them.
bool WantsDoubleClicks(const Window& w, bool client) {
  return !client || (w.cls != nullptr && (w.cls->info.style & CS_DBLCLKS) != 0);
}

unsigned ButtonKey(int button) {
  return button == 3 ? VK_RBUTTON : button == 2 ? VK_MBUTTON : VK_LBUTTON;
}

// A press on a disabled window activates the enabled window it owns, if any, instead.
void ActivateForClick(Window& top) {
  if ((top.style & WS_DISABLED) == 0) {
    if (::GetActiveWindow() != top.handle) Activate(top.handle, WA_CLICKACTIVE);
    return;
  }
  for (HWND h : TopLevelWindows()) {
    Window* t = Find(h);
    if (t != nullptr && t->owner == top.handle && (t->style & WS_VISIBLE) != 0 &&
        (t->style & WS_DISABLED) == 0) {
      Activate(h, WA_CLICKACTIVE);
      ::MessageBeep(0);
      return;
    }
  }
}

void MouseEvent(const host::Event& e) {
  InputState& s = S();
  POINT pt{e.x, e.y};
  s.cursor = pt;
  bool down = e.kind == host::EventKind::MouseDown;
  bool up = e.kind == host::EventKind::MouseUp;
  if (down || up) SetKey(ButtonKey(e.button), down);

  HWND capture = ::GetCapture();
  HWND target = capture;
  int hit = HTCLIENT;
  if (target == 0) target = RouteMouse(pt, &hit);
  Window* w = Find(target);
  if (w == nullptr) return;
  Window* top = TopLevelOf(w);
  if (capture == 0 && top != nullptr && (top->style & WS_DISABLED) != 0) {
    if (down) ActivateForClick(*top);
    return;
  }
  bool client = hit == HTCLIENT;
  LPARAM where = client ? ClientPoint(*w, pt) : MAKELPARAM(pt.x, pt.y);
  WPARAM wParam = client ? MouseKeyFlags() : static_cast<WPARAM>(hit);

  if (!down && !up) {
    UINT message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    // Motion is coalesced: only the newest position of a run of moves is kept.
    QueueMouseMove(MSG{target, message, wParam, where, eventTime, pt});
    return;
  }
  UINT base = ButtonBase(e.button, client);
  if (up) {
    QueueMessage(target, base + 1, wParam, where, pt);
    return;
  }
  if (capture == 0 && top != nullptr) ActivateForClick(*top);
  DWORD now = eventTime;
  bool dbl = s.lastDownWindow == target && s.lastDownMessage == base &&
             PairsAsDoubleClick(s.lastDownPoint, s.lastDownTime, pt, now);
  if (dbl && WantsDoubleClicks(*w, client)) {
    s.lastDownWindow = 0;
    QueueMessage(target, base + 2, wParam, where, pt);
    return;
  }
  s.lastDownWindow = target;
  s.lastDownMessage = base;
  s.lastDownTime = now;
  s.lastDownPoint = pt;
  QueueMessage(target, base, wParam, where, pt);
}

LPARAM KeyData(bool alt, bool repeat, bool up) {
  DWORD data = 1;
  if (alt) data |= 1u << 29;
  if (repeat || up) data |= 1u << 30;
  if (up) data |= 1u << 31;
  return static_cast<LPARAM>(data);
}

void QueueChars(HWND target, const std::string& text) {
  const char* end = text.data() + text.size();
  for (const char* p = text.data(); p < end;) {
    char32_t cp = utf8::NextCodePoint(p, end);
    if (cp < 0x20 || cp > 0xFFFF) continue;
    QueueMessage(target, WM_CHAR, static_cast<WPARAM>(cp), 1, S().cursor);
  }
}

void KeyEvent(const host::Event& e) {
  bool down = e.kind == host::EventKind::KeyDown;
  bool alt = e.vk == VK_MENU ? down : (e.mods & host::kAlt) != 0;
  SetKey(e.vk, down);
  SetKey(VK_SHIFT, (e.mods & host::kShift) != 0 || (e.vk == VK_SHIFT && down));
  SetKey(VK_CONTROL, (e.mods & host::kCtrl) != 0 || (e.vk == VK_CONTROL && down));
  SetKey(VK_MENU, alt);
  if (down && e.vk != VK_MENU) KeyPressedBesideAlt();
  HWND target = ::GetFocus();
  bool sys = alt || e.vk == VK_MENU || e.vk == VK_F10;
  if (target == 0) {
    // With no focus the active window takes the keys, as system keys.
    target = ::GetActiveWindow();
    sys = true;
  }
  if (target == 0) return;
  UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  QueueMessage(target, message, static_cast<WPARAM>(e.vk), KeyData(alt, e.repeat, !down),
               S().cursor);
  // Queued with the key, so a key that moves the focus (a menu's mnemonic choosing a command
  // that opens a dialog) does not type into the window that has the focus next.
  if (down && !alt) QueueChars(target, e.text);
}

void TextEvent(const host::Event& e) {
  if ((S().keys[VK_MENU] & 0x80) != 0) return;
  HWND target = ::GetFocus();
  if (target == 0) target = ::GetActiveWindow();
  if (target != 0) QueueChars(target, e.text);
}

void Translate(const host::Event& e) {
  eventTime = e.time;
  switch (e.kind) {
    case host::EventKind::MouseMove:
    case host::EventKind::MouseDown:
    case host::EventKind::MouseUp:
      MouseEvent(e);
      break;
    case host::EventKind::KeyDown:
    case host::EventKind::KeyUp:
      KeyEvent(e);
      break;
    case host::EventKind::Text:
      TextEvent(e);
      break;
    case host::EventKind::CloseRequest:
      if (Window* w = Find(e.window); w != nullptr && (w->style & WS_DISABLED) == 0) {
        ::PostMessage(e.window, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      break;
    case host::EventKind::Quit:
      // The session is ending: every window of the program is closed as by the user.
      for (HWND h : std::vector<HWND>(TopLevelWindows())) {
        if (Window* w = Find(h); w != nullptr && w->owner == 0) ::PostMessage(h, WM_CLOSE, 0, 0);
      }
      break;
    case host::EventKind::Restore:
      if (::IsIconic(e.window)) ::PostMessage(e.window, WM_SYSCOMMAND, SC_RESTORE, 0);
      break;
    case host::EventKind::Expose:
      if (Window* w = Find(e.window); w != nullptr && w->surface) {
        w->surface->MarkDirty(RECT{0, 0, w->surface->width, w->surface->height});
      }
      break;
  }
}

}  // namespace

bool TranslateNextHostEvent() {
  host::Event e;
  if (!host::Current().NextEvent(e)) return false;
  Translate(e);
  return true;
}

bool PairsAsDoubleClick(POINT first, DWORD firstTime, POINT second, DWORD secondTime) {
  return secondTime - firstTime <= kDoubleClickMs &&
         std::abs(second.x - first.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
         std::abs(second.y - first.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

void QueueDoubleClick(POINT pt, DWORD time) {
  int hit = HTCLIENT;
  HWND target = RouteMouse(pt, &hit);
  Window* w = Find(target);
  if (w == nullptr) return;
  bool client = hit == HTCLIENT;
  UINT message = ButtonBase(1, client) + (WantsDoubleClicks(*w, client) ? 2 : 0);
  WPARAM wParam = client ? MouseKeyFlags() : static_cast<WPARAM>(hit);
  LPARAM where = client ? ClientPoint(*w, pt) : MAKELPARAM(pt.x, pt.y);
  // The pair is used up: a third quick press starts a new one.
  S().lastDownWindow = 0;
  QueueInputFront(MSG{target, message, wParam, where, time, pt});
}

void ForgetInputState(HWND hwnd) {
  if (S().lastDownWindow == hwnd) S().lastDownWindow = 0;
}

HWND RouteMouse(POINT screen, int* hitCode) {
  if (hitCode != nullptr) *hitCode = HTNOWHERE;
  Window* w = nullptr;
  for (HWND h : TopLevelWindows()) {
    Window* t = Find(h);
    if (t != nullptr && (t->style & WS_VISIBLE) != 0 && (t->style & WS_MINIMIZE) == 0 &&
        ContainsOnScreen(*t, screen, false)) {
      w = t;
      break;
    }
  }
  if (w == nullptr) return 0;
  // Down through the children under the point; a disabled child leaves the click to its parent,
  // a transparent one (a group box, a label) to the sibling beneath it.
  for (;;) {
    if (!ContainsOnScreen(*w, screen, true)) break;
    HWND here = w->handle;
    HWND next = 0;
    bool blocked = false;
    for (HWND c : std::vector<HWND>(w->children)) {
      Window* cw = Find(c);
      if (cw == nullptr || (cw->style & WS_VISIBLE) == 0 || !ContainsOnScreen(*cw, screen, false)) {
        continue;
      }
      if ((cw->style & WS_DISABLED) != 0) {
        blocked = true;
        break;
      }
      if (::SendMessage(c, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT) {
        continue;
      }
      next = c;
      break;
    }
    w = Find(blocked || next == 0 ? here : next);
    if (w == nullptr) return 0;
    if (blocked || next == 0) break;
  }
  HWND target = w->handle;
  if (hitCode != nullptr) {
    LRESULT hit = ::SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (Find(target) == nullptr) return 0;
    if (hit == HTTRANSPARENT && !IsTopLevel(*w)) {
      target = w->parent;
      hit = ::SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
    *hitCode = static_cast<int>(hit);
  }
  return target;
}

}  // namespace user

short GetKeyState(int virtualKey) {
  BYTE k = user::S().keys[static_cast<unsigned>(virtualKey) & 0xFF];
  return static_cast<short>(((k & 0x80) != 0 ? 0x8000 : 0) | (k & 0x01));
}

short GetAsyncKeyState(int virtualKey) {
  return GetKeyState(virtualKey);
}

void GetCursorPos(LPPOINT point) {
  if (point != nullptr) *point = user::S().cursor;
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR) {
  return 1;
}

HCURSOR SetCursor(HCURSOR cursor) {
  return cursor;
}

UINT GetDoubleClickTime() {
  return user::kDoubleClickMs;
}

void MessageBeep(UINT) {}
