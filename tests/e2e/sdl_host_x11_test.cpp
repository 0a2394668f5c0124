// The SDL host on a real X server without a window manager (run under with_xvfb.sh): what the
// dummy driver cannot show, namely stacking, keyboard focus and sleeping in the X event wait.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "host/sdl/sdl_host.h"
#include "win/window.h"

// Last: the X11 headers define macros (None, Expose, ...) that clash with names above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using host::SdlHost;

class SdlHostX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SPINDEX_SCALE");
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under with_xvfb.sh";
    std::string error;
    host_ = SdlHost::Open(error);
    ASSERT_NE(host_, nullptr) << error;
  }

  SDL_SysWMinfo Info(HWND hwnd) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* w = SDL_GetWindowFromID(host_->NativeId(hwnd));
    EXPECT_NE(w, nullptr);
    EXPECT_EQ(SDL_GetWindowWMInfo(w, &info), SDL_TRUE) << SDL_GetError();
    return info;
  }

  // Position of the window among the root's children, bottom first.
  int StackingIndex(HWND hwnd) {
    SDL_SysWMinfo info = Info(hwnd);
    Display* d = info.info.x11.display;
    XSync(d, False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int index = -1;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
      for (unsigned i = 0; i < count; ++i) {
        if (children[i] == info.info.x11.window) index = static_cast<int>(i);
      }
      XFree(children);
    }
    return index;
  }

  // Takes whatever the server has sent (map and expose events after a show).
  void Drain() {
    host::Event e;
    while (host_->NextEvent(e)) {
    }
  }

  std::unique_ptr<SdlHost> host_;
};

TEST_F(SdlHostX11Test, TopmostStaysAboveWhenAnotherWindowIsActivated) {
  host_->SetTopmost(1, true);
  host_->ShowWindow(1, RECT{0, 0, 100, 100}, true);
  host_->ShowWindow(2, RECT{50, 50, 150, 150}, true);
  EXPECT_GT(StackingIndex(1), StackingIndex(2)) << "after showing another window";
  host_->Activate(2);
  EXPECT_GT(StackingIndex(1), StackingIndex(2)) << "after activating another window";
  EXPECT_GE(StackingIndex(2), 0);

  SDL_SysWMinfo info = Info(2);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(info.info.x11.display, &focus, &revert);
  EXPECT_EQ(focus, info.info.x11.window) << "Activate gives the window the keyboard";

  host_->SetTopmost(1, false);
  host_->Activate(2);
  EXPECT_LT(StackingIndex(1), StackingIndex(2)) << "no longer topmost";
}

// The platform's stacking holds on the screen: activating an owner raises it, and what it owns
// above it comes back on top, in the topmost band and out of it. The owned windows have the lower
// handles, so an order by handle would put them beneath.
TEST_F(SdlHostX11Test, ActivatingAnOwnerKeepsWhatItOwnsAboveIt) {
  struct Case {
    const char* what;
    HWND owned;
    HWND owner;
    bool topmost;
  };
  const Case cases[] = {{"topmost", 1, 2, true}, {"ordinary", 3, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->SetStacking({c.owned, c.owner});
    host_->SetTopmost(c.owner, c.topmost);
    host_->SetTopmost(c.owned, c.topmost);
    host_->ShowWindow(c.owner, RECT{0, 0, 100, 100}, true);
    host_->ShowWindow(c.owned, RECT{20, 20, 80, 80}, true);
    host_->Activate(c.owner);
    EXPECT_GT(StackingIndex(c.owned), StackingIndex(c.owner));
  }
}

// Without a window manager a window that is shown takes the keyboard (a pop-up menu, say); when
// it goes, the keyboard must go back to the active window instead of to no window at all.
TEST_F(SdlHostX11Test, AWindowThatGoesHandsTheKeyboardBackToTheActiveOne) {
  struct Case {
    const char* what;
    bool destroy;
  };
  const Case cases[] = {{"hidden", false}, {"destroyed", true}};
  host_->ShowWindow(1, RECT{0, 0, 100, 100}, true);
  host_->Activate(1);
  SDL_SysWMinfo active = Info(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->ShowWindow(2, RECT{50, 50, 150, 150}, true);
    Drain();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(active.info.x11.display, &focus, &revert);
    ASSERT_NE(focus, active.info.x11.window) << "the new window took the keyboard";
    if (c.destroy) {
      host_->DestroyWindow(2);
    } else {
      host_->ShowWindow(2, RECT{}, false);
    }
    XSync(active.info.x11.display, False);
    XGetInputFocus(active.info.x11.display, &focus, &revert);
    EXPECT_EQ(focus, active.info.x11.window);
  }
}

// When the keyboard focus reaches a window SDL reports the modifiers still held as pressed there;
// those presses are not the user's (Alt pressed for a mnemonic and released in the dialog it
// opened would put the dialog in menu mode). A real press that reaches the server as the focus
// moves is the user's, even when SDL reads the focus change and the press together.
TEST_F(SdlHostX11Test, AWindowGettingTheFocusGetsOnlyTheUsersKeyPresses) {
  struct Case {
    const char* what;
    bool releasedBeforeTheMove;  // else Alt is held across it
    bool pressInTheNewWindow;
  };
  const Case cases[] = {{"Alt held across the move", false, false},
                        {"Alt released, then pressed as the focus arrives", true, true}};
  host_->ShowWindow(1, RECT{0, 0, 100, 100}, true);
  host_->ShowWindow(2, RECT{150, 0, 250, 100}, true);
  SDL_SysWMinfo from = Info(1);
  SDL_SysWMinfo to = Info(2);
  Display* d = from.info.x11.display;
  KeyCode alt = XKeysymToKeycode(d, XK_Alt_L);
  using Key = std::pair<host::EventKind, HWND>;
  // The host's events for Alt up to and with `last`.
  auto altUntil = [&](Key last) {
    std::vector<Key> keys;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      host_->WaitEvent(100);
      host::Event e;
      while (host_->NextEvent(e)) {
        if (e.vk != VK_MENU) continue;
        keys.emplace_back(e.kind, e.window);
        if (keys.back() == last) return keys;
      }
    }
    ADD_FAILURE() << "Alt's events stop short";
    return keys;
  };
  const Key upInTheNew{host::EventKind::KeyUp, HWND{2}};
  const Key downInTheNew{host::EventKind::KeyDown, HWND{2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XSetInputFocus(d, from.info.x11.window, RevertToParent, CurrentTime);
    XTestFakeKeyEvent(d, alt, True, CurrentTime);
    XSync(d, False);
    altUntil({host::EventKind::KeyDown, HWND{1}});
    std::vector<Key> keys;
    if (c.releasedBeforeTheMove) {
      XTestFakeKeyEvent(d, alt, False, CurrentTime);
      XSync(d, False);
      altUntil({host::EventKind::KeyUp, HWND{1}});
      // The focus change and the press reach the host together.
      XSetInputFocus(d, to.info.x11.window, RevertToParent, CurrentTime);
      XTestFakeKeyEvent(d, alt, True, CurrentTime);
      XTestFakeKeyEvent(d, alt, False, CurrentTime);
      XSync(d, False);
      keys = altUntil(upInTheNew);
    } else {
      // SDL releases the held key in the window the focus leaves and, reading the server's key
      // state as the focus arrives, presses it again in the next.
      XSetInputFocus(d, to.info.x11.window, RevertToParent, CurrentTime);
      XSync(d, False);
      altUntil({host::EventKind::KeyUp, HWND{1}});
      XTestFakeKeyEvent(d, alt, False, CurrentTime);
      XSync(d, False);
      keys = altUntil(upInTheNew);
    }
    bool pressed = std::find(keys.begin(), keys.end(), downInTheNew) != keys.end();
    EXPECT_EQ(pressed, c.pressInTheNewWindow);
    // Once the focus is there, every press is the user's.
    XTestFakeKeyEvent(d, alt, True, CurrentTime);
    XTestFakeKeyEvent(d, alt, False, CurrentTime);
    XSync(d, False);
    EXPECT_EQ(altUntil(upInTheNew), (std::vector<Key>{downInTheNew, upInTheNew}));
  }
}

long VoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

TEST_F(SdlHostX11Test, WaitingSleepsInsteadOfPolling) {
  using Clock = std::chrono::steady_clock;
  host_->ShowWindow(1, RECT{0, 0, 100, 100}, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Drain();
  // A polling wait would go to sleep about once a millisecond.
  long before = VoluntarySwitches();
  auto end = Clock::now() + std::chrono::milliseconds(400);
  while (Clock::now() < end) {
    host_->WaitEvent(400);
    Drain();
  }
  EXPECT_LT(VoluntarySwitches() - before, 40);

  std::thread waker([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host_->Wake();
  });
  auto start = Clock::now();
  host_->WaitEvent(SdlHost::kForever);
  waker.join();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << "Wake ends the X event wait";
}

// SDL wakes its event wait by sending to one of the program's windows over a second connection;
// a window destroyed just before makes the server answer BadWindow, which must not end the
// program. The answer may be read while the host runs or only when SDL closes that connection,
// after its video has ended. The same send, made here on purpose to a destroyed window and its
// answer read at either time, must be survived; the test fails by the process ending.
TEST_F(SdlHostX11Test, ASendToADestroyedWindowDoesNotEndTheProgram) {
  struct Case {
    const char* what;
    bool closeHostFirst;
  };
  const Case cases[] = {{"read while the host runs", false}, {"read after the host closed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (host_ == nullptr) {
      std::string error;
      host_ = SdlHost::Open(error);
      ASSERT_NE(host_, nullptr) << error;
    }
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, gone);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gone;
    event.xclient.format = 32;
    XSendEvent(d, gone, False, NoEventMask, &event);
    XFlush(d);
    if (c.closeHostFirst) host_.reset();
    XSync(d, False);
    XCloseDisplay(d);
  }
}

}  // namespace

namespace {

// The window's _NET_WM_ICON: width, height, then one ARGB value a pixel.
std::vector<unsigned long> NetWmIcon(Display* d, Window w) {
  Atom atom = XInternAtom(d, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(d, w, atom, 0, 1 << 16, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      auto* longs = reinterpret_cast<unsigned long*>(data);
      values.assign(longs, longs + count);
    }
    XFree(data);
  }
  return values;
}

std::string WmClass(Display* d, Window w) {
  XClassHint hint{};
  if (XGetClassHint(d, w, &hint) == 0) return "";
  std::string both = std::string(hint.res_name) + "." + hint.res_class;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return both;
}

// Every window carries the desktop entry's window class, and the program's icon: its own, or for
// a window given none (a dialog), the first icon given to any window, whichever came first.
TEST_F(SdlHostX11Test, WindowsCarryTheProgramIconAndClass) {
  gdi::Surface icon;
  icon.width = 2;
  icon.height = 1;
  icon.pixels = {0xFF112233u, 0x00000000u};
  host_->ShowWindow(2, RECT{50, 50, 150, 150}, true);  // before any icon was given
  host_->SetIcon(1, icon);
  host_->ShowWindow(1, RECT{0, 0, 100, 100}, true);
  host_->ShowWindow(3, RECT{80, 80, 180, 180}, true);  // after
  for (HWND hwnd : {1, 2, 3}) {
    SCOPED_TRACE(hwnd);
    SDL_SysWMinfo info = Info(hwnd);
    XSync(info.info.x11.display, False);
    EXPECT_EQ(WmClass(info.info.x11.display, info.info.x11.window), "spindex.spindex");
    std::vector<unsigned long> values = NetWmIcon(info.info.x11.display, info.info.x11.window);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], 2u);
    EXPECT_EQ(values[1], 1u);
    EXPECT_EQ(values[2] & 0xFFFFFFFFu, 0xFF112233u);
    EXPECT_EQ(values[3] >> 24, 0u) << "a transparent pixel stays transparent";
  }
}

}  // namespace
