#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "host/sdl/blit.h"
#include "host/sdl/keys.h"
#include "host/sdl/restack.h"
#include "host/sdl/scale.h"
#include "host/sdl/x11_errors.h"
#include "host/sdl/x11_events.h"

namespace host {
namespace {

bool Empty(const char* s) {
  return s == nullptr || *s == '\0';
}

// The video driver to use, or null with the reason in `error`. SDL would otherwise fall back to
// its off-screen driver and run without showing anything.
const char* VideoDriver(std::string& error) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (!Empty(chosen)) return chosen;
  if (!Empty(std::getenv("DISPLAY"))) return "x11";
  if (!Empty(std::getenv("WAYLAND_DISPLAY"))) return "wayland";
  error = "cannot open the display: DISPLAY is not set";
  return nullptr;
}

unsigned Mods(Uint16 m) {
  return ((m & KMOD_SHIFT) != 0 ? kShift : 0) | ((m & KMOD_CTRL) != 0 ? kCtrl : 0) |
         ((m & KMOD_ALT) != 0 ? kAlt : 0);
}

double MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Typed text without control characters; none while Alt is down, since Alt+letter is a system
// key, already reported as a key press.
void AppendTyped(const char* text, std::string* out) {
  if ((SDL_GetModState() & KMOD_ALT) != 0) return;
  for (const char* p = text; *p != '\0'; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c != 0x7F) out->push_back(*p);
  }
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::Open(std::string& error) {
  // Without this SDL puts OpenGL behind the window surface: slower start and far more memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The platform closes its windows itself; closing the last one is not the end of the session.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The X window class the desktop entry names (StartupWMClass), unless the user sets another.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  const char* driver = VideoDriver(error);
  if (driver == nullptr) return nullptr;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  IgnoreStaleWakeups(driver);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const char* display = std::getenv("DISPLAY");
    error = std::string("cannot open the display") + (Empty(display) ? "" : " ") +
            (Empty(display) ? "" : display) + ": " + SDL_GetError();
    return nullptr;
  }
  FollowX11Events(driver);
  Uint32 wake = SDL_RegisterEvents(1);
  if (wake == static_cast<Uint32>(-1)) {
    error = std::string("cannot set up the event queue: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0) dpi = 0;
  int scale = ChooseScale(std::getenv("SPINDEX_SCALE"), dpi);
  SDL_StartTextInput();
  return std::unique_ptr<SdlHost>(
      new SdlHost(scale, std::getenv("SPINDEX_FIRST_FRAME") != nullptr, wake));
}

SdlHost::SdlHost(int scale, bool reportFirstFrame, std::uint32_t wakeEvent)
    : scale_(scale), reportFirstFrame_(reportFirstFrame), wakeEvent_(wakeEvent) {}

SdlHost::~SdlHost() {
  for (auto& [hwnd, n] : windows_) {
    if (n.window != nullptr) SDL_DestroyWindow(n.window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::uint32_t SdlHost::NativeId(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? 0 : it->second.id;
}

SdlHost::Native* SdlHost::Find(HWND hwnd) {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

HWND SdlHost::FromNativeId(std::uint32_t id) const {
  if (id == 0) return 0;
  for (const auto& [hwnd, n] : windows_) {
    if (n.id == id) return hwnd;
  }
  return 0;
}

std::uint32_t SdlHost::Ticks() {
  return SDL_GetTicks();
}

void SdlHost::BusyWaitSlice() {
  SDL_Delay(1);
}

RECT SdlHost::ScreenRect() {
  SDL_Rect b;
  if (SDL_GetDisplayBounds(0, &b) != 0) return RECT{0, 0, 640, 480};
  return RECT{FloorDiv(b.x, scale_), FloorDiv(b.y, scale_), FloorDiv(b.x + b.w, scale_),
              FloorDiv(b.y + b.h, scale_)};
}

// Events.

bool SdlHost::MouseEvent(const SDL_Event& in, Event& out) {
  Uint32 id = 0;
  int x = 0;
  int y = 0;
  if (in.type == SDL_MOUSEMOTION) {
    out.kind = EventKind::MouseMove;
    id = in.motion.windowID;
    x = in.motion.x;
    y = in.motion.y;
  } else {
    if (in.button.button < SDL_BUTTON_LEFT || in.button.button > SDL_BUTTON_RIGHT) return false;
    out.kind = in.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
    id = in.button.windowID;
    x = in.button.x;
    y = in.button.y;
    out.button = in.button.button;
    // The third press of a quick series starts a new double click, as the platform counts.
    out.clicks = in.button.clicks % 2 == 0 ? 2 : 1;
  }
  HWND hwnd = FromNativeId(id);
  Native* n = Find(hwnd);
  if (n == nullptr || n->window == nullptr) return false;
  // Motion: the event's window position plus its coordinates (the global pointer state lags
  // behind synthetic input; while the mouse is captured the coordinates may lie outside the
  // window). Buttons: SDL gives them the coordinates of the last motion, which are stale once
  // the window has moved under a still pointer (the end of a drag), so they take the screen
  // position of the last motion instead.
  if (in.type == SDL_MOUSEMOTION || !pointerKnown_) {
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(n->window, &wx, &wy);
    pointer_ = POINT{wx + x, wy + y};
    pointerKnown_ = in.type == SDL_MOUSEMOTION;
  }
  out.window = hwnd;
  out.x = FloorDiv(pointer_.x, scale_);
  out.y = FloorDiv(pointer_.y, scale_);
  out.mods = Mods(static_cast<Uint16>(SDL_GetModState()));
  // Without a window manager the keyboard stays with the window shown last; a click moves it.
  if (out.kind == EventKind::MouseDown && !n->minimized) SDL_SetWindowInputFocus(n->window);
  return true;
}

// True for a press SDL makes up as a window gets the focus because the key is still held (the
// modifier state of later events still tells that Alt, Shift or Ctrl is held): it comes straight
// after the X event of the focus's arrival, where a real press comes after an X key event of its
// own. Without X events to go by, nothing is taken for one.
bool SdlHost::ReportedAnew(const SDL_Event& in) {
  if (in.type == SDL_SYSWMEVENT) {
    focusJustArrived_ = ArrivesWithFocus(*in.syswm.msg);
    return false;
  }
  return in.type == SDL_KEYDOWN && in.key.repeat == 0 && focusJustArrived_;
}

bool SdlHost::Translate(const SDL_Event& in, Event& out) {
  out = Event{};
  out.time = in.common.timestamp;
  if (in.type == wakeEvent_) {
    wakePending_ = false;
    return false;
  }
  if (ReportedAnew(in)) return false;
  switch (in.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return MouseEvent(in, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& key = in.key.keysym;
      out.vk = VirtualKey(key.sym, (key.mod & KMOD_NUM) != 0);
      if (out.vk == 0) return false;
      out.kind = in.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      out.window = FromNativeId(in.key.windowID);
      out.mods = Mods(key.mod);
      out.repeat = in.key.repeat != 0;
      // The text a press typed comes as the very next event; it travels with the key.
      SDL_Event next;
      if (in.type == SDL_KEYDOWN &&
          SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
          next.type == SDL_TEXTINPUT && next.text.windowID == in.key.windowID &&
          SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
        AppendTyped(next.text.text, &out.text);
      }
      return true;
    }
    case SDL_TEXTINPUT: {
      AppendTyped(in.text.text, &out.text);
      if (out.text.empty()) return false;
      out.kind = EventKind::Text;
      out.window = FromNativeId(in.text.windowID);
      return true;
    }
    case SDL_QUIT:
      out.kind = EventKind::Quit;
      return true;
    case SDL_WINDOWEVENT: {
      HWND hwnd = FromNativeId(in.window.windowID);
      Native* n = Find(hwnd);
      if (n == nullptr) return false;
      out.window = hwnd;
      switch (in.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.kind = EventKind::CloseRequest;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          n->needsAll = true;
          out.kind = EventKind::Expose;
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          // Our own SetMinimized(false) has already cleared the flag: the content only needs
          // presenting again. A restore by the desktop is news to the platform.
          n->needsAll = true;
          out.kind = n->minimized ? EventKind::Restore : EventKind::Expose;
          n->minimized = false;
          return true;
        default:
          return false;
      }
    }
    default:
      return false;
  }
}

void SdlHost::TakePending() {
  SDL_Event in;
  Event out;
  while (SDL_PollEvent(&in) == 1) {
    if (Translate(in, out)) pending_.push_back(std::move(out));
  }
}

bool SdlHost::NextEvent(Event& event) {
  if (pending_.empty()) TakePending();
  if (pending_.empty()) return false;
  event = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

void SdlHost::WaitEvent(std::uint32_t timeoutMs) {
  if (!pending_.empty()) return;
  if (firstWait_) std::exchange(firstWait_, nullptr)();
  int timeout =
      timeoutMs == kForever ? -1 : static_cast<int>(std::min<std::uint32_t>(timeoutMs, INT_MAX));
  SDL_Event in;
  if (SDL_WaitEventTimeout(&in, timeout) != 1) return;
  Event out;
  if (Translate(in, out)) pending_.push_back(std::move(out));
  TakePending();
}

void SdlHost::Wake() {
  // One wake event in the queue is enough however often this is called.
  if (wakePending_.exchange(true)) return;
  SDL_Event e{};
  e.type = wakeEvent_;
  if (SDL_PushEvent(&e) != 1) wakePending_ = false;
}

// Native windows.

void SdlHost::Create(HWND hwnd, Native& n) {
  Uint32 flags = SDL_WINDOW_BORDERLESS;
  if (n.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  int w = std::max(1, n.rect.right - n.rect.left);
  int h = std::max(1, n.rect.bottom - n.rect.top);
  n.window = SDL_CreateWindow(n.title.c_str(), n.rect.left * scale_, n.rect.top * scale_,
                              w * scale_, h * scale_, flags);
  if (n.window == nullptr) {
    std::fprintf(stderr, "spindex: cannot create window %u: %s\n", static_cast<unsigned>(hwnd),
                 SDL_GetError());
    return;
  }
  n.id = SDL_GetWindowID(n.window);
  ApplyIcon(n);
  if (n.minimized) SDL_MinimizeWindow(n.window);
}

void SdlHost::ApplyIcon(Native& n) {
  const gdi::Surface* icon = n.icon != nullptr ? n.icon.get() : programIcon_.get();
  if (n.window == nullptr || icon == nullptr) return;
  // Icon pixels carry their transparency in the top byte.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(icon->pixels.data()), icon->width, icon->height, 32,
      icon->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return;
  SDL_SetWindowIcon(n.window, s);
  SDL_FreeSurface(s);
}

void SdlHost::RaiseTopmost() {
  auto raise = [this](HWND hwnd) {
    Native* n = Find(hwnd);
    if (n != nullptr && n->topmost && n->shown && n->window != nullptr) Restack(n->window);
  };
  for (const auto& entry : windows_) {
    if (std::find(stacking_.begin(), stacking_.end(), entry.first) == stacking_.end()) {
      raise(entry.first);
    }
  }
  for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) raise(*it);
}

void SdlHost::ShowWindow(HWND hwnd, const RECT& rect, bool show) {
  if (hwnd == 0) return;
  Native& n = windows_[hwnd];
  if (!show) {
    if (n.window != nullptr) {
      bool focused = SDL_GetKeyboardFocus() == n.window;
      SDL_HideWindow(n.window);
      if (focused) HandBackFocus(hwnd);
    }
    n.shown = false;
    return;
  }
  if (n.window == nullptr) {
    n.rect = rect;
    Create(hwnd, n);
    if (n.window == nullptr) return;
  } else {
    MoveWindow(hwnd, rect);
    SDL_ShowWindow(n.window);
  }
  n.shown = true;
  n.needsAll = true;
  RaiseTopmost();
}

void SdlHost::MoveWindow(HWND hwnd, const RECT& rect) {
  if (hwnd == 0) return;
  Native& n = windows_[hwnd];
  bool resized = rect.right - rect.left != n.rect.right - n.rect.left ||
                 rect.bottom - rect.top != n.rect.bottom - n.rect.top;
  n.rect = rect;
  if (n.window == nullptr) return;
  SDL_SetWindowPosition(n.window, rect.left * scale_, rect.top * scale_);
  if (resized) {
    SDL_SetWindowSize(n.window, std::max(1, rect.right - rect.left) * scale_,
                      std::max(1, rect.bottom - rect.top) * scale_);
    n.needsAll = true;
  }
}

void SdlHost::DestroyWindow(HWND hwnd) {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  if (hwnd == active_) active_ = 0;
  SDL_Window* window = it->second.window;
  windows_.erase(it);
  if (window == nullptr) return;
  bool focused = SDL_GetKeyboardFocus() == window;
  SDL_DestroyWindow(window);
  if (focused) HandBackFocus(hwnd);
}

void SdlHost::HandBackFocus(HWND gone) {
  Native* active = gone != active_ ? Find(active_) : nullptr;
  if (active != nullptr && active->window != nullptr && active->shown && !active->minimized) {
    SDL_SetWindowInputFocus(active->window);
  }
}

void SdlHost::SetTopmost(HWND hwnd, bool topmost) {
  if (hwnd == 0) return;
  Native& n = windows_[hwnd];
  n.topmost = topmost;
  if (n.window == nullptr) return;
  SDL_SetWindowAlwaysOnTop(n.window, topmost ? SDL_TRUE : SDL_FALSE);
  if (topmost) RaiseTopmost();
}

void SdlHost::SetMinimized(HWND hwnd, bool minimized) {
  if (hwnd == 0) return;
  Native& n = windows_[hwnd];
  if (n.minimized == minimized) return;
  n.minimized = minimized;
  if (n.window == nullptr) return;
  if (minimized) {
    SDL_MinimizeWindow(n.window);
  } else {
    SDL_RestoreWindow(n.window);
    n.needsAll = true;
  }
}

void SdlHost::SetTitle(HWND hwnd, const char* utf8) {
  if (hwnd == 0) return;
  Native& n = windows_[hwnd];
  n.title = utf8 != nullptr ? utf8 : "";
  if (n.window != nullptr) SDL_SetWindowTitle(n.window, n.title.c_str());
}

void SdlHost::SetIcon(HWND hwnd, const gdi::Surface& icon) {
  if (hwnd == 0) return;
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() < static_cast<std::size_t>(icon.width) * icon.height) {
    return;
  }
  Native& n = windows_[hwnd];
  n.icon = std::make_unique<gdi::Surface>(icon);
  ApplyIcon(n);
  if (programIcon_ != nullptr) return;
  programIcon_ = std::make_unique<gdi::Surface>(icon);
  for (auto& [other, native] : windows_) {
    if (native.icon == nullptr) ApplyIcon(native);
  }
}

void SdlHost::Activate(HWND hwnd) {
  active_ = hwnd;
  Native* n = Find(hwnd);
  if (n == nullptr || n->window == nullptr || !n->shown) return;
  SDL_RaiseWindow(n->window);
  if (!n->minimized) SDL_SetWindowInputFocus(n->window);
  // What the platform stacks above the active window (the windows it owns) stays above it.
  auto at = std::find(stacking_.begin(), stacking_.end(), hwnd);
  if (at == stacking_.end()) at = stacking_.begin();
  while (at != stacking_.begin()) {
    Native* above = Find(*--at);
    if (above != nullptr && above->shown && above->window != nullptr) Restack(above->window);
  }
  RaiseTopmost();
}

void SdlHost::CaptureMouse(bool on) {
  SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void SdlHost::Present(HWND hwnd, const gdi::Surface& surface) {
  Native* n = Find(hwnd);
  if (n == nullptr || n->window == nullptr || !n->shown) return;
  if (surface.width <= 0 || surface.height <= 0 ||
      surface.pixels.size() < static_cast<std::size_t>(surface.width) * surface.height) {
    return;
  }
  SDL_Surface* dst = SDL_GetWindowSurface(n->window);
  if (dst == nullptr) return;
  bool all = n->needsAll || dst != n->presentedTo;
  RECT r = all ? RECT{0, 0, surface.width, surface.height} : surface.dirty;
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min({r.right, surface.width, dst->w / scale_});
  r.bottom = std::min({r.bottom, surface.height, dst->h / scale_});
  if (r.right <= r.left || r.bottom <= r.top) return;
  CopyScaled(surface, r, scale_, dst);
  SDL_Rect area{r.left * scale_, r.top * scale_, (r.right - r.left) * scale_,
                (r.bottom - r.top) * scale_};
  if (SDL_UpdateWindowSurfaceRects(n->window, &area, 1) != 0) return;
  n->needsAll = false;
  n->presentedTo = dst;
  if (reportFirstFrame_) {
    reportFirstFrame_ = false;
    std::fprintf(stderr, "first-frame %.3f\n", MonotonicMs());
    std::fflush(stderr);
  }
}

bool InstallSdl(std::function<void()> firstWait) {
  std::string error;
  std::unique_ptr<SdlHost> sdl = SdlHost::Open(error);
  if (sdl == nullptr) {
    std::fprintf(stderr, "spindex: %s\n", error.c_str());
    return false;
  }
  sdl->CallOnFirstWait(std::move(firstWait));
  Install(std::move(sdl));
  return true;
}

}  // namespace host
