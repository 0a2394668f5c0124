// The SDL host on SDL's dummy video driver: native windows, presents, input translation and the
// event wait, with SDL events pushed into the queue as the X11 driver would deliver them.
#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "host/sdl/scale.h"
#include "win/window.h"

namespace {

using host::Event;
using host::EventKind;
using host::SdlHost;

// A setting counts only if the whole string is a number in range: "1" and "8" are taken, while
// "0", "9", "-2", "2x" and the empty string fall back to the dpi. That rule gives 1 below 192 dpi
// and 2 from there on; 288 dpi still gives 2, not 3.
TEST(ChooseScale, SettingWinsWhenValidElseDpiRule) {
  struct Case {
    const char* setting;
    float dpi;
    int expected;
  };
  const Case cases[] = {
      {nullptr, 96.0f, 1}, {nullptr, 191.9f, 1}, {nullptr, 192.0f, 2}, {nullptr, 288.0f, 2},
      {"3", 96.0f, 3},     {"1", 240.0f, 1},     {"8", 0.0f, 8},       {"0", 240.0f, 2},
      {"9", 96.0f, 1},     {"2x", 96.0f, 1},     {"", 200.0f, 2},      {"-2", 96.0f, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::ChooseScale(c.setting, c.dpi), c.expected)
        << "setting " << (c.setting ? c.setting : "(unset)") << ", dpi " << c.dpi;
  }
}

// The built-in division rounds towards zero, so -1 / 2 would be 0 and native pixels -1 and 0 would
// land on the same coordinate. Rounding down keeps each unscaled pixel the same width on both
// sides of the origin.
TEST(FloorDiv, RoundsTowardsMinusInfinity) {
  EXPECT_EQ(host::FloorDiv(5, 2), 2);
  EXPECT_EQ(host::FloorDiv(-1, 2), -1);
  EXPECT_EQ(host::FloorDiv(-2, 2), -1);
  EXPECT_EQ(host::FloorDiv(-3, 2), -2);
  EXPECT_EQ(host::FloorDiv(-3, 1), -3);
}

TEST(SdlHostOpen, ReportsAMissingDisplay) {
  struct Case {
    const char* display;
    const char* expectedStart;
  };
  const Case cases[] = {
      {nullptr, "cannot open the display: DISPLAY is not set"},
      {":987", "cannot open the display :987: "},
  };
  for (const Case& c : cases) {
    // The environment belongs to the whole process. A dummy driver left by another test, or a
    // Wayland session on the machine, could let Open succeed without an X display.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    if (c.display != nullptr) {
      setenv("DISPLAY", c.display, 1);
    } else {
      unsetenv("DISPLAY");
    }
    std::string error;
    EXPECT_EQ(SdlHost::Open(error), nullptr);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. For :987 the text after the last colon is left open.
    EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << error;
  }
}

// Each test calls Open first, since host_ is null until then. Events go in through SDL's own queue
// with Push and come out translated through Drain, while Native reaches the SDL window behind a
// platform handle so its state and pixels can be checked directly.
class SdlHostTest : public ::testing::Test {
 protected:
  void Open(const char* scale = nullptr) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (scale != nullptr) {
      setenv("SPINDEX_SCALE", scale, 1);
    } else {
      // A scale set by an earlier test or by the user's shell would otherwise still be in force.
      unsetenv("SPINDEX_SCALE");
    }
    std::string error;
    host_ = SdlHost::Open(error);
    ASSERT_NE(host_, nullptr) << error;
  }
  void TearDown() override {
    // SDL keeps the modifier state globally, not per host. The text test sets Alt, which would
    // swallow text in a later test if it stayed set.
    SDL_SetModState(KMOD_NONE);
    host_.reset();
  }

  // Gives null for a window without a native one: NativeId is then 0, and SDL never hands out 0 as
  // a window id.
  SDL_Window* Native(HWND hwnd) { return SDL_GetWindowFromID(host_->NativeId(hwnd)); }

  // Shows hwnd at rect and returns its native window.
  SDL_Window* Show(HWND hwnd, RECT rect) {
    host_->ShowWindow(hwnd, rect, true);
    return Native(hwnd);
  }

  // SDL copies the event into its queue, so the local may go at once. The result is 1 only when
  // the event was queued; 0 means that a filter dropped it, and a negative value is an error.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  // All host events now pending.
  std::vector<Event> Drain() {
    std::vector<Event> out;
    // One Event serves the whole loop, so NextEvent has to reset the fields a kind does not use:
    // the mouse test expects a move that follows a left press to report button 0.
    Event e;
    while (host_->NextEvent(e)) out.push_back(e);
    return out;
  }

  std::unique_ptr<SdlHost> host_;
};

// Reads from the window's SDL surface, where Present has drawn, and returns 0xRRGGBB so that the
// result compares directly with framebuffer pixels. The surface may use another pixel format,
// hence SDL_GetRGB, and its rows may be padded, hence the step by pitch rather than by width.
std::uint32_t NativePixel(SDL_Window* window, int x, int y) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  Uint32 raw = 0;
  std::memcpy(&raw, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
              s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(raw, s->format, &r, &g, &b);
  return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
}

// Pixels are 0xRRGGBB in rows from the top, so (x, y) is at index y * w + x. The dirty area starts
// as the whole surface; tests that want a partial present narrow it.
gdi::Surface Framebuffer(int w, int h, std::uint32_t fill) {
  gdi::Surface s;
  s.width = w;
  s.height = h;
  s.pixels.assign(static_cast<std::size_t>(w) * h, fill);
  s.dirty = RECT{0, 0, w, h};
  return s;
}

TEST_F(SdlHostTest, NativeWindowsAreScaledPlatformWindows) {
  for (const char* scale : {"1", "2"}) {
    Open(scale);
    int k = host_->Scale();
    // Works because the scales used here are single digits: '2' - '0' is 2.
    ASSERT_EQ(k, scale[0] - '0');
    EXPECT_EQ(Native(5), nullptr) << "no native window before the first show";
    // There is no native window yet, so the host has to keep the title until the first show.
    host_->SetTitle(5, "Demo");
    // Right and bottom are exclusive, so this is 120 by 50. At scale 2 the native window is 240 by
    // 100 at (-20, 40); a negative origin must survive the scaling.
    SDL_Window* w = Show(5, RECT{-10, 20, 110, 70});
    ASSERT_NE(w, nullptr);
    int x, y, cx, cy;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &cx, &cy);
    EXPECT_EQ(x, -10 * k);
    EXPECT_EQ(y, 20 * k);
    EXPECT_EQ(cx, 120 * k);
    EXPECT_EQ(cy, 50 * k);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Demo");
    EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS, 0u);

    host_->MoveWindow(5, RECT{30, 40, 60, 100});
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &cx, &cy);
    EXPECT_EQ(x, 30 * k);
    EXPECT_EQ(y, 40 * k);
    EXPECT_EQ(cx, 30 * k);
    EXPECT_EQ(cy, 60 * k);

    // Hiding keeps the native window, so w stays valid here. Only DestroyWindow below gives it up,
    // after which the id reads 0.
    host_->ShowWindow(5, RECT{30, 40, 60, 100}, false);
    EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN, 0u);

    SDL_Rect b;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &b), 0);
    // The screen is reported in unscaled pixels, rounded down: a display 1001 pixels wide counts
    // as 500 at scale 2.
    RECT screen = host_->ScreenRect();
    EXPECT_EQ(screen.right - screen.left, b.w / k);
    EXPECT_EQ(screen.bottom - screen.top, b.h / k);

    host_->DestroyWindow(5);
    EXPECT_EQ(host_->NativeId(5), 0u);
    // Without this, the assignment in Open would create the second host before the first one was
    // destroyed.
    host_.reset();
  }
}

// At scale 3 the 4 by 2 framebuffer fills 12 by 6 native pixels. Index 1 is (1, 0) and covers
// native x 3 to 5, y 0 to 2; index 6 is 1 * 4 + 2, so (2, 1), and covers x 6 to 8, y 3 to 5.
TEST_F(SdlHostTest, PresentScalesEachPixelToABlock) {
  Open("3");
  SDL_Window* w = Show(1, RECT{0, 0, 4, 2});
  gdi::Surface fb = Framebuffer(4, 2, 0x102030);
  fb.pixels[1] = 0xFF0000;  // (1, 0)
  fb.pixels[6] = 0x00FF00;  // (2, 1)
  host_->Present(1, fb);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 12; ++x) {
      std::uint32_t expected = x / 3 == 1 && y / 3 == 0   ? 0xFF0000u
                               : x / 3 == 2 && y / 3 == 1 ? 0x00FF00u
                                                          : 0x102030u;
      ASSERT_EQ(NativePixel(w, x, y), expected) << "native pixel " << x << "," << y;
    }
  }
}

TEST_F(SdlHostTest, PresentShowsOnlyTheDirtyPartUntilExposed) {
  Open("1");
  SDL_Window* w = Show(1, RECT{0, 0, 8, 8});
  gdi::Surface fb = Framebuffer(8, 8, 0x000080);
  host_->Present(1, fb);  // the first present shows everything whatever the dirty area
  // Every pixel changes but only a part is marked dirty, so old colour left in the window shows
  // what was not copied.
  std::fill(fb.pixels.begin(), fb.pixels.end(), 0xC0C0C0u);
  // Covers x 2 to 3 and y 3 to 4, as right and bottom are exclusive. The checks take two corners
  // inside, then the first pixel past each far edge.
  fb.dirty = RECT{2, 3, 4, 5};
  host_->Present(1, fb);
  EXPECT_EQ(NativePixel(w, 2, 3), 0xC0C0C0u);
  EXPECT_EQ(NativePixel(w, 3, 4), 0xC0C0C0u);
  EXPECT_EQ(NativePixel(w, 4, 4), 0x000080u) << "right edge is outside";
  EXPECT_EQ(NativePixel(w, 3, 5), 0x000080u) << "bottom edge is outside";
  EXPECT_EQ(NativePixel(w, 0, 0), 0x000080u);

  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = host_->NativeId(1);
  Push(e);
  std::vector<Event> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::Expose);
  EXPECT_EQ(events[0].window, 1);
  // With nothing marked dirty, only the expose before it can explain the whole window taking the
  // new colour: it makes the next present a full one.
  fb.dirty = RECT{0, 0, 0, 0};
  host_->Present(1, fb);
  EXPECT_EQ(NativePixel(w, 0, 0), 0xC0C0C0u);
  EXPECT_EQ(NativePixel(w, 7, 7), 0xC0C0C0u);
}

TEST_F(SdlHostTest, PresentIgnoresBadInput) {
  Open("1");
  SDL_Window* w = Show(1, RECT{0, 0, 4, 4});
  // Uses up the first present, which ignores the dirty area. Otherwise the cases with a bad dirty
  // area could be drawn in full.
  host_->Present(1, Framebuffer(4, 4, 0x111111));
  struct Case {
    const char* what;
    gdi::Surface fb;
  };
  gdi::Surface shortPixels = Framebuffer(4, 4, 0xFFFFFF);
  // A 4 by 4 surface needs 16 pixels. The size has to be checked before copying, or the copy would
  // read past the end of the vector.
  shortPixels.pixels.resize(3);
  gdi::Surface outside = Framebuffer(4, 4, 0xFFFFFF);
  outside.dirty = RECT{10, 10, 20, 20};
  gdi::Surface inverted = Framebuffer(4, 4, 0xFFFFFF);
  inverted.dirty = RECT{3, 3, 1, 1};
  const Case cases[] = {
      {"too few pixels", shortPixels},
      {"dirty area outside", outside},
      {"inverted dirty area", inverted},
      {"empty framebuffer", gdi::Surface{}},
  };
  // Each bad framebuffer is white or empty, so a pixel still at 0x111111 means nothing was drawn.
  // The window is not reset between cases.
  for (const Case& c : cases) {
    host_->Present(1, c.fb);
    EXPECT_EQ(NativePixel(w, 0, 0), 0x111111u) << c.what;
    EXPECT_EQ(NativePixel(w, 3, 3), 0x111111u) << c.what;
  }
  // Larger than the native window: cut to it.
  gdi::Surface large = Framebuffer(50, 50, 0x222222);
  host_->Present(1, large);
  EXPECT_EQ(NativePixel(w, 3, 3), 0x222222u);
  // Windows never shown or gone.
  host_->Present(77, large);
  host_->DestroyWindow(1);
  // The handle was known a moment ago, so this catches a native window or surface still held after
  // its destruction.
  host_->Present(1, large);
}

// Coordinates are native pixels relative to the window, as SDL delivers them. The clicks value is
// SDL's running count of quick clicks, which goes on past 2.
SDL_Event Button(Uint32 type, Uint32 window, int x, int y, Uint8 button, Uint8 clicks) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.clicks = clicks;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

SDL_Event Motion(Uint32 window, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// A position is the window's native origin plus the event's offset, divided by the scale and
// rounded down. The first press is at (200 + 11) / 2 = 105 and (100 + 21) / 2 = 60; the motion's y
// is -101 / 2, which gives -51 and not -50.
TEST_F(SdlHostTest, MouseEventsAreInUnscaledScreenCoordinates) {
  Open("2");
  Show(3, RECT{100, 50, 300, 200});  // native origin (200, 100)
  Uint32 id = host_->NativeId(3);
  // Before any motion a button is placed by its own coordinates.
  Push(Button(SDL_MOUSEBUTTONDOWN, id, 11, 21, SDL_BUTTON_LEFT, 1));
  Push(Motion(id, -3, -201));  // captured motion left of and above the window
  Push(Button(SDL_MOUSEBUTTONDOWN, id, -3, -201, SDL_BUTTON_RIGHT, 2));
  // SDL counts 3 and 4 here, but the host reports only single and double clicks, so odd counts
  // become 1 and even ones 2.
  Push(Button(SDL_MOUSEBUTTONDOWN, id, -3, -201, SDL_BUTTON_LEFT, 3));
  Push(Button(SDL_MOUSEBUTTONDOWN, id, -3, -201, SDL_BUTTON_LEFT, 4));
  Push(Button(SDL_MOUSEBUTTONUP, id, -3, -201, SDL_BUTTON_MIDDLE, 1));
  Push(Button(SDL_MOUSEBUTTONDOWN, id, 0, 0, SDL_BUTTON_X1, 1));     // no such button
  Push(Button(SDL_MOUSEBUTTONDOWN, 999, 0, 0, SDL_BUTTON_LEFT, 1));  // no such window
  Push(Motion(999, 0, 0));
  std::vector<Event> events = Drain();
  struct Expected {
    EventKind kind;
    int button;
    int clicks;
    int x;
    int y;
  };
  const Expected expected[] = {
      {EventKind::MouseDown, 1, 1, 105, 60},
      {EventKind::MouseMove, 0, 1, 98, -51},  // (200 - 3) / 2, (100 - 201) / 2 rounded down
      {EventKind::MouseDown, 3, 2, 98, -51},
      {EventKind::MouseDown, 1, 1, 98, -51},  // a third click starts a new pair
      {EventKind::MouseDown, 1, 2, 98, -51},
      {EventKind::MouseUp, 2, 1, 98, -51},
  };
  // Nine events went in and six come out: the extra button and the two events for window 999
  // vanish. It also has to stop the test on a mismatch, because the loop indexes expected by event
  // number.
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    EXPECT_EQ(e.kind, expected[i].kind) << i;
    EXPECT_EQ(e.window, 3) << i;
    EXPECT_EQ(e.button, expected[i].button) << i;
    EXPECT_EQ(e.clicks, expected[i].clicks) << i;
    EXPECT_EQ(e.x, expected[i].x) << i;
    EXPECT_EQ(e.y, expected[i].y) << i;
  }
}

TEST_F(SdlHostTest, ButtonAfterTheWindowMovedUnderTheStillPointer) {
  // The end of a drag: SDL reports the release at the last motion's window coordinates, which
  // no longer match the pointer once the window has moved.
  Open("1");
  Show(1, RECT{100, 100, 300, 200});
  Uint32 id = host_->NativeId(1);
  Push(Motion(id, 60, 8));
  // Taken out before the window moves, so the motion is placed against the old origin: 100 + 60 =
  // 160 and 100 + 8 = 108.
  std::vector<Event> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].x, 160);
  host_->MoveWindow(1, RECT{130, 120, 330, 220});
  // Added to the new origin, these coordinates would give (190, 128), although the pointer never
  // left (160, 108). The host must use the position of the last motion instead.
  Push(Button(SDL_MOUSEBUTTONUP, id, 60, 8, SDL_BUTTON_LEFT, 1));
  events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::MouseUp);
  EXPECT_EQ(events[0].x, 160);
  EXPECT_EQ(events[0].y, 108);
  // The next motion is placed against the window's new position.
  Push(Motion(id, 31, -11));
  events = Drain();
  ASSERT_EQ(events.size(), 1u);
  // 130 + 31 = 161, and 120 - 11 = 109 for y.
  EXPECT_EQ(events[0].x, 161);
  EXPECT_EQ(events[0].y, 109);
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod, Uint8 repeat, Uint32 window) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = window;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

// Letters give the capital's code with or without Shift, and left and right modifiers share one
// code. Keypad digits and the point depend on Num Lock in the event's modifiers: with it they are
// VK_NUMPAD0 onwards and VK_DECIMAL, without it the navigation keys, so 4 is VK_LEFT. Keys without
// a mapping produce no event at all.
TEST_F(SdlHostTest, KeysBecomeVirtualKeys) {
  Open("1");
  Show(2, RECT{0, 0, 10, 10});
  Uint32 id = host_->NativeId(2);
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    unsigned vk;  // 0: no event
  };
  const Case cases[] = {
      {SDLK_a, 0, 'A'},
      {SDLK_z, KMOD_LSHIFT, 'Z'},
      {SDLK_0, 0, '0'},
      {SDLK_9, 0, '9'},
      {SDLK_F1, 0, VK_F1},
      {SDLK_F4, KMOD_LALT, VK_F4},
      {SDLK_F12, 0, VK_F12},
      {SDLK_PAGEUP, 0, VK_PRIOR},
      {SDLK_PAGEDOWN, 0, VK_NEXT},
      {SDLK_HOME, 0, VK_HOME},
      {SDLK_END, 0, VK_END},
      {SDLK_LEFT, 0, VK_LEFT},
      {SDLK_DOWN, 0, VK_DOWN},
      {SDLK_TAB, 0, VK_TAB},
      {SDLK_RETURN, 0, VK_RETURN},
      {SDLK_KP_ENTER, 0, VK_RETURN},
      {SDLK_ESCAPE, 0, VK_ESCAPE},
      {SDLK_SPACE, 0, VK_SPACE},
      {SDLK_BACKSPACE, 0, VK_BACK},
      {SDLK_DELETE, 0, VK_DELETE},
      {SDLK_INSERT, 0, VK_INSERT},
      {SDLK_RSHIFT, 0, VK_SHIFT},
      {SDLK_LCTRL, 0, VK_CONTROL},
      {SDLK_RALT, 0, VK_MENU},
      {SDLK_KP_0, KMOD_NUM, VK_NUMPAD0},
      {SDLK_KP_1, KMOD_NUM, VK_NUMPAD0 + 1},
      {SDLK_KP_9, KMOD_NUM, VK_NUMPAD0 + 9},
      {SDLK_KP_4, 0, VK_LEFT},
      {SDLK_KP_9, 0, VK_PRIOR},
      {SDLK_KP_0, 0, VK_INSERT},
      {SDLK_KP_PERIOD, KMOD_NUM, VK_DECIMAL},
      {SDLK_KP_PERIOD, 0, VK_DELETE},
      {SDLK_KP_PLUS, 0, VK_ADD},
      {SDLK_KP_MULTIPLY, 0, VK_MULTIPLY},
      {SDLK_SEMICOLON, 0, VK_OEM_1},
      {SDLK_EQUALS, KMOD_LSHIFT, VK_OEM_PLUS},
      {SDLK_COMMA, 0, VK_OEM_COMMA},
      {SDLK_MINUS, 0, VK_OEM_MINUS},
      {SDLK_PERIOD, 0, VK_OEM_PERIOD},
      {SDLK_SLASH, 0, VK_OEM_2},
      {SDLK_BACKQUOTE, 0, VK_OEM_3},
      {SDLK_LEFTBRACKET, 0, VK_OEM_4},
      {SDLK_BACKSLASH, 0, VK_OEM_5},
      {SDLK_RIGHTBRACKET, KMOD_LCTRL, VK_OEM_6},
      {SDLK_QUOTE, 0, VK_OEM_7},
      {SDLK_WWW, 0, 0},
      {SDLK_VOLUMEUP, 0, 0},
  };
  for (const Case& c : cases) {
    Push(Key(SDL_KEYDOWN, c.sym, c.mod, 0, id));
    // Emptied after each key, so a key that gives two events, or none, is caught at its own case.
    std::vector<Event> events = Drain();
    if (c.vk == 0) {
      EXPECT_TRUE(events.empty()) << SDL_GetKeyName(c.sym);
      continue;
    }
    ASSERT_EQ(events.size(), 1u) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(events[0].kind, EventKind::KeyDown);
    EXPECT_EQ(events[0].vk, c.vk) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(events[0].window, 2);
  }

  // Lets the clock move on, so that a time left at zero or taken earlier falls below the value
  // read next.
  SDL_Delay(2);
  std::uint32_t before = host_->Ticks();
  // The modifiers come from the event itself, as SDL's global state is not touched here. Left Ctrl
  // with right Shift must fold into kCtrl and kShift, which do not tell the sides apart.
  Push(Key(SDL_KEYDOWN, SDLK_x, KMOD_LCTRL | KMOD_RSHIFT, 1, id));
  Push(Key(SDL_KEYUP, SDLK_x, KMOD_RALT, 0, id));
  std::vector<Event> events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_GE(events[0].time, before) << "stamped on the host clock when queued";
  EXPECT_LE(events[1].time, host_->Ticks());
  EXPECT_EQ(events[0].mods, host::kCtrl | host::kShift);
  EXPECT_TRUE(events[0].repeat);
  EXPECT_EQ(events[1].kind, EventKind::KeyUp);
  EXPECT_EQ(events[1].mods, host::kAlt);
  EXPECT_FALSE(events[1].repeat);
}

TEST_F(SdlHostTest, TextIsPassedOnExceptWhileAltIsHeld) {
  Open("1");
  Show(2, RECT{0, 0, 10, 10});
  auto text = [&](const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = host_->NativeId(2);
    // The text field in an SDL event is a fixed array, so longer text would be cut, still with its
    // terminator.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", s);
    Push(e);
    return Drain();
  };
  std::vector<Event> events = text("a\xC3\xA9");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::Text);
  EXPECT_EQ(events[0].text, "a\xC3\xA9");
  EXPECT_EQ(events[0].window, 2);

  // Tab and DEL are taken out and the rest is kept. Text that has nothing left, like the lone
  // carriage return below, gives no event rather than an empty one.
  events = text("x\ty\x7F");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "xy");
  EXPECT_TRUE(text("\r").empty());

  // A text event carries no modifiers, unlike a key event, so the host can only learn of Alt from
  // SDL's global state.
  SDL_SetModState(KMOD_LALT);
  EXPECT_TRUE(text("f").empty());
}

TEST_F(SdlHostTest, WindowEventsAndQuit) {
  Open("1");
  Show(4, RECT{0, 0, 10, 10});
  auto windowEvent = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = host_->NativeId(4);
    Push(e);
    return Drain();
  };
  std::vector<Event> events = windowEvent(SDL_WINDOWEVENT_CLOSE);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::CloseRequest);
  EXPECT_EQ(events[0].window, 4);

  // Restored by the desktop while minimized.
  host_->SetMinimized(4, true);
  // The host still has window 4 down as minimized, so the restore came from outside and the
  // platform must be told.
  events = windowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::Restore);
  EXPECT_EQ(events[0].window, 4);
  // Restored by the platform itself: only presented again.
  host_->SetMinimized(4, true);
  // Clears the host's minimized mark before SDL's event arrives, so the same event now asks only
  // for a redraw.
  host_->SetMinimized(4, false);
  events = windowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::Expose);

  EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_MOVED).empty());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::Quit);

  // Events of a window that is gone.
  Uint32 id = host_->NativeId(4);
  host_->DestroyWindow(4);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // This id was read before DestroyWindow, as NativeId gives 0 afterwards. Such an event can still
  // be in the queue when its window goes.
  close.window.windowID = id;
  Push(close);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlHostTest, WaitEventEndsOnWakeTimeoutOrInput) {
  using Clock = std::chrono::steady_clock;
  Open("1");
  Show(1, RECT{0, 0, 10, 10});
  Event e;
  EXPECT_FALSE(host_->NextEvent(e)) << "nothing pending, and NextEvent does not wait";

  // Wake from another thread ends a wait without a timeout, and is no event itself.
  std::thread waker([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    host_->Wake();
    // Wakes may pile up, and this one may come after the wait has already ended.
    host_->Wake();
  });
  auto start = Clock::now();
  host_->WaitEvent(SdlHost::kForever);
  waker.join();
  // Less than the 50 ms slept, because the thread may have begun its sleep before start was read.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40));
  // Both wakes must be used up here: one left over could end the timed wait below before its 120
  // ms.
  EXPECT_FALSE(host_->NextEvent(e));

  start = Clock::now();
  host_->WaitEvent(120);
  auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(110));
  EXPECT_LT(waited, std::chrono::seconds(2));

  // Input that arrives while waiting is kept for NextEvent, in order.
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    SDL_Event k = Key(SDL_KEYDOWN, SDLK_q, 0, 0, host_->NativeId(1));
    SDL_PushEvent(&k);
    // The same event can be changed and pushed again because SDL copied it the first time.
    k.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&k);
  });
  // May return after the first key alone; once the thread is joined, both keys are in.
  host_->WaitEvent(SdlHost::kForever);
  typist.join();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  host_->WaitEvent(SdlHost::kForever);  // returns at once: an event is pending
  ASSERT_TRUE(host_->NextEvent(e));
  EXPECT_EQ(e.vk, static_cast<unsigned>('Q'));
  ASSERT_TRUE(host_->NextEvent(e));
  EXPECT_EQ(e.vk, static_cast<unsigned>('W'));
  EXPECT_FALSE(host_->NextEvent(e));
}

// Window 9 is never shown and 0 is no window, so each call must do nothing, even a second destroy
// or a null title. The ids checked afterwards show that no native window was made on the way, not
// even by showing window 0.
TEST_F(SdlHostTest, CallsOnUnknownWindowsAreHarmless) {
  Open("1");
  gdi::Surface icon = Framebuffer(16, 16, 0xFF00FF);
  host_->SetIcon(9, icon);
  host_->SetTopmost(9, true);
  host_->SetMinimized(9, true);
  host_->Activate(9);
  host_->MoveWindow(9, RECT{1, 2, 3, 4});
  host_->DestroyWindow(9);
  host_->DestroyWindow(9);
  host_->SetIcon(0, icon);
  host_->SetTitle(0, nullptr);
  host_->ShowWindow(0, RECT{0, 0, 5, 5}, true);
  host_->CaptureMouse(true);
  host_->CaptureMouse(false);
  EXPECT_EQ(host_->NativeId(9), 0u);
  EXPECT_EQ(host_->NativeId(0), 0u);
  // Settings made before the first show reach the native window.
  host_->SetTitle(6, nullptr);
  host_->SetTopmost(6, true);
  SDL_Window* w = Show(6, RECT{0, 0, 0, 0});  // an empty window still gets a native one
  ASSERT_NE(w, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_ALWAYS_ON_TOP, 0u);
  // A null title is shown as an empty one.
  EXPECT_STREQ(SDL_GetWindowTitle(w), "");
}

}  // namespace
