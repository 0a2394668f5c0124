// Input on the caption: the push-button tracking of the boxes, the system menu dropped from its
// box (placement, item states, the "ibFlag" rule), system commands chosen from it, the key
// messages without the system-menu style, and the double click that closes.
#include "fixture.h"

namespace test {
namespace {

// Input reaches the caption in three ways here: queued mouse and key events that Pump delivers,
// messages sent straight to the window, and direct calls of the caption's functions. Steps handed
// to Script run while a tracking loop or a menu is still open, so they can look at the state in
// the middle of the action and then move, release or press Escape to end it. Results are read from
// the message log, from screen pixels and from the list of visible pop-ups.
class InputTest : public CaptionTest {
 protected:
  static POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Whether the box's face shows pressed: the bevel's first column is grey, raised it is white.
  static bool ShowsPressed(HWND h, BOOL (*part)(HWND, LPRECT)) {
    // The box rectangle is in screen coordinates while Pixel takes window coordinates, hence the
    // subtraction of the window's origin. The sample sits two rows down the box's first column,
    // where the bevel is grey only when pressed.
    RECT r, wr;
    part(h, &r);
    GetWindowRect(h, &wr);
    return Pixel(h, r.left - wr.left, r.top - wr.top + 2) == RGB(128, 128, 128);
  }
  static std::vector<HWND> Popups() {
    std::vector<HWND> out;
    // Walks the top-level windows from the top of the Z order. Hidden pop-up windows are skipped,
    // so an empty result means no menu is open on screen.
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
      char name[32];
      GetClassName(h, name, sizeof name);
      if (std::string(name) == "MenuPopup" && IsWindowVisible(h)) out.push_back(h);
    }
    return out;
  }
  static bool Grayed(HMENU m, UINT id) {
    return (GetMenuState(m, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
};

// Each case presses in the box, moves out, moves back and then releases inside or outside. The
// face must follow the pointer the whole way, but only the place of the release decides whether a
// command is sent.
TEST_F(InputTest, BoxesActOnlyWhenReleasedOverThemselves) {
  struct Case {
    const char* what;
    bool maxBox;
    bool zoomed;
    bool releaseInside;
    std::vector<WPARAM> commands;
  };
  const Case cases[] = {
      {"minimize, released inside", false, false, true, {SC_MINIMIZE}},
      {"minimize, released outside", false, false, false, {}},
      {"maximize, released inside", true, false, true, {SC_MAXIMIZE}},
      {"maximize of a maximized window", true, true, true, {SC_RESTORE}},
      {"maximize, released outside", true, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = Make(WS_SYSMENU | WS_MINIMIZEBOX | (c.maxBox ? WS_MAXIMIZEBOX : 0) | SMCAP_TOP,
                  RECT{100, 50, 300, 150});
    if (c.zoomed) ShowWindow(h, SW_SHOWMAXIMIZED);
    Pump();
    // Cleared after the window has been created and maybe maximized, so that only messages caused
    // by the click are compared.
    Log().clear();
    BOOL (*part)(HWND, LPRECT) = c.maxBox ? GetMaxBoxRect : GetMinBoxRect;
    RECT box;
    // The rectangle is asked for after ShowWindow because maximizing moves the box; a point
    // computed earlier would miss it.
    ASSERT_TRUE(part(h, &box));
    POINT in = Centre(box);
    POINT out{in.x - 60, in.y + 60};
    std::vector<bool> seen;
    // Each step first records the look produced by the step before it and then makes the next
    // move. The first entry therefore shows the effect of the press alone, the second that of
    // leaving and the third that of coming back.
    Script({[&] {
              seen.push_back(ShowsPressed(h, part));
              MouseMove(out.x, out.y);
            },
            [&] {
              seen.push_back(ShowsPressed(h, part));
              MouseMove(in.x, in.y);
            },
            [&] {
              seen.push_back(ShowsPressed(h, part));
              POINT up = c.releaseInside ? in : out;
              // The pointer is back inside at this point, so a release outside needs another move
              // first. That last move comes after the final entry in seen, which is why the
              // expected sequence is the same for every case.
              if (!c.releaseInside) MouseMove(up.x, up.y);
              MouseUp(up.x, up.y);
            }});
    MouseDown(in.x, in.y);
    Pump();
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true})) << "pressed, left, returned";
    EXPECT_EQ(SysCommands(), c.commands);
    // Without a command the log may hold nothing, and back() needs at least one entry. The command
    // carries the screen position of the release, which is the press point again.
    if (!c.commands.empty()) {
      EXPECT_EQ(Log().back().lParam, MAKELPARAM(in.x, in.y));
    }
    EXPECT_FALSE(ShowsPressed(h, part)) << "raised afterwards";
    EXPECT_EQ(GetCapture(), 0);
    DestroyWindow(h);
  }
}

TEST_F(InputTest, TrackingEndsWhenTheCaptureIsLost) {
  HWND h = Mini(100, 50);
  RECT box;
  GetMinBoxRect(h, &box);
  POINT in = Centre(box);
  // No release is ever queued, so losing the capture is the only thing that can end the tracking.
  // It must count as a cancel: no command, a raised face and no capture left behind.
  Script({[] { ReleaseCapture(); }});
  MouseDown(in.x, in.y);
  Pump();
  EXPECT_TRUE(SysCommands().empty());
  EXPECT_FALSE(ShowsPressed(h, GetMinBoxRect));
  EXPECT_EQ(GetCapture(), 0);
}

// Calls the tracking loop directly instead of through a press on the caption, to check its return
// value and that it leaves unrelated messages in the queue.
TEST_F(InputTest, TrackCaptionButtonResultAndTheWaitingQueue) {
  HWND h = Mini(100, 50);
  RECT box;
  GetMinBoxRect(h, &box);
  POINT in = Centre(box);
  struct Case {
    const char* what;
    POINT up;
    BOOL result;
  };
  const Case cases[] = {{"released inside", in, TRUE}, {"released outside", {in.x, 200}, FALSE}};
  for (const Case& c : cases) {
    // Queued ahead of the mouse events, so a loop that fetched every message would swallow it. The
    // PeekMessage below must still find it after the loop has returned.
    PostMessage(h, WM_USER, 7, 0);
    // The press arrives while the loop holds the capture: it is taken and dropped.
    MouseDown(in.x, in.y);
    MouseUp(c.up.x, c.up.y);
    EXPECT_EQ(TrackCaptionButton(h, HTMINBUTTON, &box), c.result) << c.what;
    MSG m;
    EXPECT_TRUE(PeekMessage(&m, h, WM_USER, WM_USER, PM_REMOVE)) << c.what << ": still queued";
    EXPECT_EQ(GetCapture(), 0);
  }
  // The button is up and no release comes: the loop does not wait for one.
  EXPECT_EQ(TrackCaptionButton(h, HTMINBUTTON, &box), FALSE);
  EXPECT_FALSE(ShowsPressed(h, GetMinBoxRect));
  // A missing rectangle and a handle that is no window both have to give FALSE at once; no mouse
  // event is queued that could end a loop.
  EXPECT_EQ(TrackCaptionButton(h, HTMINBUTTON, nullptr), FALSE);
  EXPECT_EQ(TrackCaptionButton(0x7777, HTMINBUTTON, &box), FALSE);
}

// The menu hangs from the caption's last row, 12 below the window's top, unless its estimated
// height passes the bottom of the screen. With the top at 306 it starts at 318, and 318 + 162 =
// 480 still fits. With 307 it would end at 481, so it goes above the caption instead, at 308 - 162
// - 1 = 145. Two added separators leave the estimate at 162, while one added item raises it to
// 180.
TEST_F(InputTest, SystemMenuDropsFromTheBoxAboveTheBottomEdge) {
  struct Case {
    const char* what;
    int y;                       // the window's top
    std::vector<UINT> appended;  // 0 appends a separator
    POINT popup;                 // expected top-left of the pop-up
  };
  // Estimate with the platform's nine items, two of them separators: 7 x 18 + 2 x 18 = 162.
  const Case cases[] = {
      {"below the caption, on its last row", 50, {}, {101, 62}},
      {"exactly reaching the bottom", 306, {}, {101, 318}},
      {"one pixel beyond: above the caption", 307, {}, {101, 308 - 162 - 1}},
      {"near the bottom", 420, {}, {101, 421 - 162 - 1}},
      {"separators do not count", 420, {0, 0}, {101, 421 - 162 - 1}},
      {"an item does", 420, {0, 999}, {101, 421 - 180 - 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = Mini(100, c.y);
    // FALSE returns this window's own copy of the system menu, so items appended here do not carry
    // over to the windows of later cases.
    HMENU sys = GetSystemMenu(h, FALSE);
    for (UINT id : c.appended) AppendMenu(sys, id == 0 ? MF_SEPARATOR : MF_STRING, id, "Extra");
    RECT placed{};
    bool inverted = false, keptOpen = false;
    Script({[&] {
              // Releasing the button inside the box does not dismiss the menu.
              MouseUp(105, c.y + 5);
            },
            [&] {
              // Measured one step after the button was released, so a single visible pop-up proves
              // that the release did not close it. The position and the inverted face have to be
              // read before Escape ends the menu.
              std::vector<HWND> p = Popups();
              keptOpen = p.size() == 1;
              if (keptOpen) GetWindowRect(p[0], &placed);
              // Inverting the face colour 192 gives 255 - 192 = 63 in each channel.
              inverted = Pixel(h, 1, 1) == RGB(63, 63, 63);
              Tap(VK_ESCAPE);
            }});
    MouseDown(105, c.y + 5);
    Pump();
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(placed.left, c.popup.x);
    EXPECT_EQ(placed.top, c.popup.y);
    EXPECT_TRUE(inverted) << "the box is inverted while the menu is open";
    EXPECT_EQ(Pixel(h, 1, 1), RGB(192, 192, 192)) << "and painted again afterwards";
    EXPECT_TRUE(Popups().empty());
    DestroyWindow(h);
  }
}

TEST_F(InputTest, LeftCaptionMenuAnchorsBesideTheCaption) {
  HWND h = Make(WS_BORDER | WS_SYSMENU | SMCAP_LEFT, RECT{100, 50, 300, 150});
  // Starts as all zeros, so if no menu opens the position checks below fail instead of passing on
  // stale values.
  RECT placed{};
  Script({[&] {
    std::vector<HWND> p = Popups();
    if (p.size() == 1) GetWindowRect(p[0], &placed);
    Tap(VK_ESCAPE);
  }});
  EXPECT_EQ(ShowCaptionSysMenu(h), TRUE);
  // Client origin (112, 51) on screen: the anchor (-1, 0) is the caption's last column.
  EXPECT_EQ(placed.left, 111);
  EXPECT_EQ(placed.top, 51);
}

// UpdateSysMenuItems runs on a menu built by the test, so the result depends only on the window's
// style and state. Only the maximized window is expected to have Restore enabled; the minimized
// one has it grayed, together with Move and Size.
TEST_F(InputTest, MenuItemsFollowStyleAndState) {
  struct Case {
    const char* what;
    DWORD style;
    int show;  // 0: as created
    bool move, size, minimize, maximize, restore;
  };
  const DWORD sizing = WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_TOP;
  const Case cases[] = {
      {"the mini window", kMiniStyle, 0, true, false, true, false, false},
      {"sizing frame", sizing, 0, true, true, true, true, false},
      {"sizing frame, maximized", sizing, SW_SHOWMAXIMIZED, false, false, true, true, true},
      {"sizing frame, minimized", sizing, SW_MINIMIZE, false, false, true, true, false},
      {"no border or dialog frame", WS_POPUP | WS_SYSMENU | SMCAP_TOP, 0, false, false, false,
       false, false},
  };
  for (const Case& c : cases) {
    HWND h = Make(c.style, RECT{100, 50, 300, 150});
    if (c.show != 0) ShowWindow(h, c.show);
    HMENU m = CreatePopupMenu();
    for (UINT id : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
      // All five items start in the state opposite to the one expected of Restore, so Restore
      // passes only if the update really changes it.
      AppendMenu(m, MF_STRING | (c.restore ? MF_GRAYED : MF_ENABLED), id, "Item");
    }
    // One foreign item of each state, so that an update which enabled or grayed everything would
    // be noticed either way.
    AppendMenu(m, MF_STRING | MF_GRAYED, 900, "Other, grayed");
    AppendMenu(m, MF_STRING, 901, "Other, enabled");
    UpdateSysMenuItems(h, m);
    EXPECT_EQ(!Grayed(m, SC_MOVE), c.move) << c.what << ": Move";
    EXPECT_EQ(!Grayed(m, SC_SIZE), c.size) << c.what << ": Size";
    EXPECT_EQ(!Grayed(m, SC_MINIMIZE), c.minimize) << c.what << ": Minimize";
    EXPECT_EQ(!Grayed(m, SC_MAXIMIZE), c.maximize) << c.what << ": Maximize";
    EXPECT_EQ(!Grayed(m, SC_RESTORE), c.restore) << c.what << ": Restore";
    EXPECT_TRUE(Grayed(m, 900)) << c.what << ": other items untouched";
    EXPECT_FALSE(Grayed(m, 901)) << c.what << ": other items untouched";
    DestroyMenu(m);
    DestroyWindow(h);
  }
}

// The window property "ibFlag" is 1 after a click that opened the menu and 0 after the next click,
// which opens nothing. Clicks on the box thus alternate, until a hit test elsewhere on the window
// resets the flag.
TEST_F(InputTest, TheMenuFlagLetsASecondClickCloseInsteadOfReopen) {
  HWND h = Mini(100, 50);
  int opened = 0;
  auto click = [&] {
    // Far enough apart in time not to make a double click.
    Host().Advance(1000);
    Script({[&] {
      // Counts only a menu that is visible when the step runs; a click that opens nothing leaves
      // opened at 0.
      if (!Popups().empty()) ++opened;
      Tap(VK_ESCAPE);
    }});
    MouseDown(105, 55);
    MouseUp(105, 55);
    Pump();
  };
  struct Step {
    const char* what;
    bool hitElsewhere;
    int opened;
    int flag;
  };
  const Step steps[] = {
      {"first click opens", false, 1, 1},
      {"second click opens nothing", false, 0, 0},
      {"third click opens again", false, 1, 1},
      {"after the pointer was elsewhere a click opens", true, 1, 1},
  };
  for (const Step& s : steps) {
    if (s.hitElsewhere) {
      // Screen point (150, 55) is on the bar, to the right of the box. The third click left the
      // flag at 1, so without this reset the fourth would open nothing.
      SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(150, 55));
      EXPECT_EQ(GetProp(h, "ibFlag"), 0) << s.what;
    }
    opened = 0;
    click();
    EXPECT_EQ(opened, s.opened) << s.what;
    EXPECT_EQ(GetProp(h, "ibFlag"), s.flag) << s.what;
  }

  // Without WS_SYSMENU there is no menu to show.
  HWND none = Make(WS_MINIMIZEBOX | SMCAP_TOP, RECT{300, 50, 400, 120});
  EXPECT_EQ(ShowCaptionSysMenu(none), FALSE);
}

TEST_F(InputTest, ChoicesFromTheDroppedMenuBecomeSystemCommands) {
  Mini(100, 50);
  // The letter M picks Move from the open menu. The choice arrives first as WM_COMMAND, and the
  // window then passes the same id on as WM_SYSCOMMAND, so both the order and the ids are
  // compared.
  Script({[&] { Tap('M'); }});
  MouseDown(105, 55);
  MouseUp(105, 55);
  Pump();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Logged& l : Log()) {
    if (l.message == WM_COMMAND || l.message == WM_SYSCOMMAND)
      got.emplace_back(l.message, l.wParam);
  }
  EXPECT_EQ(
      got, (std::vector<std::pair<UINT, WPARAM>>{{WM_COMMAND, SC_MOVE}, {WM_SYSCOMMAND, SC_MOVE}}));
}

// Ids from 0xF000 to 0xFFFF are passed on and anything lower is not; the cases take both ends of
// the range and 0xEFFF just below it.
TEST_F(InputTest, CommandsFromTheSystemRangeArePostedAsSystemCommands) {
  HWND h = Mini(100, 50);
  struct Case {
    WPARAM id;
    bool posted;
  };
  const Case cases[] = {
      {0xF000, true}, {SC_MOVE, true}, {0xFFFF, true}, {0xEFFF, false}, {305, false}};
  for (const Case& c : cases) {
    Log().clear();
    EXPECT_EQ(SendMessage(h, WM_COMMAND, c.id, 0x1234), 0);
    // Checked before Pump on purpose: a command that was sent instead of posted would already be
    // in the log.
    EXPECT_TRUE(SysCommands().empty()) << "posted, not sent";
    Pump();
    std::vector<WPARAM> want;
    if (c.posted) want.push_back(c.id);
    EXPECT_EQ(SysCommands(), want) << c.id;
    if (c.posted) {
      EXPECT_EQ(Log().back().lParam, 0x1234);
    }
  }
}

// The log keeps the window's style at the time of each message, which shows whether WS_SYSMENU was
// set while the platform handled the key. It is set only for Alt+Space on a window with a caption
// bit, and the style must be back to its old value once the message returns. Both windows serve
// several cases, even after SC_CLOSE, so commands must only be recorded here.
TEST_F(InputTest, KeysReachTheDefaultHandlingWithoutTheSystemMenuStyle) {
  HWND mini = Mini(100, 50);
  HWND plain = Make(WS_SYSMENU | WS_MINIMIZEBOX, RECT{300, 50, 500, 150});
  struct Case {
    const char* what;
    HWND h;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    WPARAM command;  // what the platform's handling sends; 0 when nothing
    bool sysMenuDuring;
  };
  const Case cases[] = {
      {"Alt+letter", mini, WM_SYSCHAR, 'x', 1L << 29, SC_KEYMENU, false},
      {"Alt+Space", mini, WM_SYSCHAR, ' ', 1L << 29, SC_KEYMENU, true},
      {"Alt+Space without a caption bit", plain, WM_SYSCHAR, ' ', 1L << 29, SC_KEYMENU, false},
      {"Alt+F4", mini, WM_SYSKEYDOWN, VK_F4, 1L << 29, SC_CLOSE, false},
      {"F10 released", mini, WM_SYSKEYUP, VK_F10, 0, SC_KEYMENU, false},
      {"key down", mini, WM_KEYDOWN, 'A', 1, 0, false},
      {"key up", mini, WM_KEYUP, 'A', 1, 0, false},
  };
  for (const Case& c : cases) {
    Log().clear();
    LONG before = GetWindowLong(c.h, GWL_STYLE);
    SendMessage(c.h, c.message, c.wParam, c.lParam);
    EXPECT_EQ(GetWindowLong(c.h, GWL_STYLE), before) << c.what << ": style restored";
    std::vector<WPARAM> want;
    if (c.command != 0) want.push_back(c.command);
    // An ASSERT, because the style check below reads Log().back() and relies on the command having
    // been logged.
    ASSERT_EQ(SysCommands(), want) << c.what;
    if (c.command != 0) {
      EXPECT_EQ((Log().back().style & WS_SYSMENU) != 0, c.sysMenuDuring) << c.what;
    }
  }
}

TEST_F(InputTest, AltSpaceOpensThePlatformsSystemMenuAtTheTopLeftCorner) {
  HWND h = Mini(100, 50);
  // Lets SC_KEYMENU go through to the platform, which then opens its own menu. That one appears at
  // the window's corner (100, 50), not at (101, 62) where the caption drops its menu.
  CarryOutSysCommands() = true;
  RECT placed{};
  Script({[&] {
    std::vector<HWND> p = Popups();
    if (p.size() == 1) GetWindowRect(p[0], &placed);
    // The first Escape closes the pop-up, the second leaves menu mode.
    Tap(VK_ESCAPE);
    Tap(VK_ESCAPE);
  }});
  SendMessage(h, WM_SYSCHAR, ' ', 1L << 29);
  EXPECT_EQ(placed.left, 100);
  EXPECT_EQ(placed.top, 50);
  EXPECT_TRUE(Popups().empty());
}

// On the box of a window that is not minimized, the caption sends WM_CLOSE itself and no system
// command appears. In the other cases the platform turns the double click into a command, which is
// only logged, so the window has to survive.
TEST_F(InputTest, DoubleClickOnTheBoxCloses) {
  struct Case {
    const char* what;
    DWORD style;
    bool minimized;
    WPARAM hit;
    bool closedByCaption;
    std::vector<WPARAM> platformCommands;
  };
  const Case cases[] = {
      {"on the box", kMiniStyle, false, HTSYSMENU, true, {}},
      {"minimized: the platform's handling", kMiniStyle, true, HTSYSMENU, false, {SC_CLOSE}},
      {"on the caption: the platform's handling",
       kMiniStyle,
       false,
       HTCAPTION,
       false,
       {SC_MOVE + HTCAPTION}},
      {"no caption bit: the platform's handling", WS_SYSMENU, false, HTSYSMENU, false, {SC_CLOSE}},
  };
  for (const Case& c : cases) {
    HWND h = Make(c.style, RECT{100, 50, 300, 150});
    if (c.minimized) ShowWindow(h, SW_MINIMIZE);
    Log().clear();
    EXPECT_EQ(SendMessage(h, WM_NCLBUTTONDBLCLK, c.hit, MAKELPARAM(105, 55)), 0) << c.what;
    // WM_CLOSE must be the first message logged, ahead of whatever the destruction of the window
    // adds.
    bool closeSent = !Log().empty() && Log().front().message == WM_CLOSE;
    EXPECT_EQ(closeSent, c.closedByCaption) << c.what;
    EXPECT_EQ(IsWindow(h) == FALSE, c.closedByCaption) << c.what;
    EXPECT_EQ(SysCommands(), c.platformCommands) << c.what;
    if (IsWindow(h)) DestroyWindow(h);
  }
}

}  // namespace
}  // namespace test
