// Menu mode on a window's menu bar and system menu: Alt, F10, Alt+letter, Alt+Space, arrows,
// the mouse on the bar and on the system-menu box, and the system menu's item states.
#include "fixture.h"
#include "menu/layout.h"

namespace test {
namespace {

constexpr unsigned kAlt = host::kAlt;

// One message as the tests expect it. The comparison lets whole lists be checked at once, so order
// and number count too.
struct Sent {
  UINT message;
  WPARAM id;
  bool operator==(const Sent&) const = default;
};

class BarLoopTest : public MenuTest {
 protected:
  // The base class has to be set up before a menu is loaded or a window made. The window is 400 by
  // 300 at (20, 20), and the mouse positions in the tests below are worked out from that.
  void SetUp() override {
    MenuTest::SetUp();
    bar = LoadMenu(1, "TESTMENU");
    win = Owner(WS_OVERLAPPEDWINDOW, RECT{20, 20, 420, 320}, bar);
  }
  // Commands and system commands the window got, menu mode's own SC_KEYMENU and SC_MOUSEMENU
  // left out.
  static std::vector<Sent> Sents() {
    std::vector<Sent> out;
    for (const Logged& l : Log()) {
      // The low four bits of a system command are for the system's own use, so they are masked off
      // before comparing. The entry keeps the full value.
      UINT sc = l.wParam & 0xFFF0;
      if (l.message == WM_COMMAND) out.push_back(Sent{WM_COMMAND, l.wParam});
      if (l.message == WM_SYSCOMMAND && sc != SC_KEYMENU && sc != SC_MOUSEMENU) {
        out.push_back(Sent{WM_SYSCOMMAND, l.wParam});
      }
    }
    return out;
  }
  // The middle of bar item index, on the screen.
  POINT BarItem(int index) {
    // The bar is as wide as the window less a frame of 4 on either side, 400 - 8. Its layout
    // starts from its own corner, so the window's origin of 20 and the offsets 4 and 23 of the bar
    // are added to get screen positions.
    menu::BarLayout layout = menu::LayoutBar(*menu::Find(bar), 400 - 8);
    const RECT& r = layout.items[static_cast<std::size_t>(index)];
    return POINT{20 + 4 + (r.left + r.right) / 2, 20 + 23 + (r.top + r.bottom) / 2};
  }
  // A pop-up window keeps its menu's handle in its first window word, which tells the tests which
  // menu is open.
  HMENU MenuOf(HWND popup) { return static_cast<HMENU>(GetWindowWord(popup, 0)); }
  // Alt pressed and released with no key between selects the bar without opening anything.
  void AltTap() {
    Key(VK_MENU, true, kAlt);
    Key(VK_MENU, false);
  }
  // Alt stays down while the letter goes down and up, so this opens an item at once and does not
  // count as Alt alone.
  void AltLetter(unsigned vk) {
    Key(VK_MENU, true, kAlt);
    Key(vk, true, kAlt);
    Key(vk, false, kAlt);
    Key(VK_MENU, false);
  }
  HMENU bar = 0;
  HWND win = 0;
};

TEST_F(BarLoopTest, KeyboardTable) {
  enum Start { kAltAlone, kF10, kAltH, kAltO, kAltSpace, kAltZ };
  struct Case {
    const char* what;
    Start start;
    std::vector<unsigned> keys;
    std::vector<Sent> sent;
  };
  // A pop-up opened by key starts on its first item: Alt+H and Enter sends 501, and with one Down
  // it is 304. In the system menu that first item is Restore, grayed in a normal window, so one
  // more Down reaches Move. A letter that matches no item sends nothing and leaves no menu open.
  const Case cases[] = {
      {"Alt Down Enter: the first item", kAltAlone, {VK_DOWN, VK_RETURN}, {{WM_COMMAND, 605}}},
      {"F10 works as Alt", kF10, {VK_DOWN, VK_RETURN}, {{WM_COMMAND, 605}}},
      {"Alt Right Down Enter", kAltAlone, {VK_RIGHT, VK_DOWN, VK_RETURN}, {{WM_COMMAND, 501}}},
      {"a letter on the bar opens its pop-up",
       kAltAlone,
       {'H', VK_DOWN, VK_RETURN},
       {{WM_COMMAND, 304}}},
      {"Alt+H opens Help", kAltH, {VK_RETURN}, {{WM_COMMAND, 501}}},
      {"Alt+O then Up wraps", kAltO, {VK_UP, VK_RETURN}, {{WM_COMMAND, 504}}},
      {"Right from the pop-up goes to the next one",
       kAltO,
       {VK_RIGHT, VK_RETURN},
       {{WM_COMMAND, 501}}},
      {"Left from the first item opens the system menu",
       kAltO,
       {VK_LEFT, VK_DOWN, VK_RETURN},
       {{WM_SYSCOMMAND, SC_MOVE}}},
      {"Left on the bar selects the system-menu box",
       kAltAlone,
       {VK_LEFT, VK_DOWN, VK_DOWN, VK_RETURN},
       {{WM_SYSCOMMAND, SC_MOVE}}},
      {"Alt+Space then M", kAltSpace, {'M'}, {{WM_SYSCOMMAND, SC_MOVE}}},
      {"Alt+Space then Down Enter", kAltSpace, {VK_DOWN, VK_RETURN}, {{WM_SYSCOMMAND, SC_MOVE}}},
      {"Escape in the pop-up, then on the bar", kAltO, {VK_ESCAPE, VK_ESCAPE}, {}},
      {"Alt again leaves menu mode", kAltAlone, {VK_MENU}, {}},
      {"Alt+letter of no item", kAltZ, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log().clear();
    switch (c.start) {
      case kAltAlone:
        AltTap();
        break;
      case kF10:
        Tap(VK_F10);
        break;
      case kAltH:
        AltLetter('H');
        break;
      case kAltO:
        AltLetter('O');
        break;
      case kAltSpace:
        AltLetter(VK_SPACE);
        break;
      case kAltZ:
        AltLetter('Z');
        break;
    }
    for (unsigned k : c.keys) {
      // Alt needs its modifier on the press and a plain release, which Tap does not give it.
      if (k == VK_MENU) {
        AltTap();
      } else {
        Tap(k);
      }
    }
    Pump();
    EXPECT_EQ(Sents(), c.sent);
    // Menu mode must have ended with its pop-ups gone and the mouse released, or the next case
    // would start inside it.
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), 0);
  }
}

TEST_F(BarLoopTest, SystemMenuItemsFollowTheWindowState) {
  struct Case {
    bool maximized;
    UINT item;
    bool grayed;
  };
  const Case cases[] = {{false, SC_RESTORE, true},  {false, SC_MOVE, false},
                        {false, SC_SIZE, false},    {false, SC_MAXIMIZE, false},
                        {true, SC_RESTORE, false},  {true, SC_MOVE, true},
                        {true, SC_SIZE, true},      {true, SC_MAXIMIZE, true},
                        {true, SC_MINIMIZE, false}, {true, SC_CLOSE, false}};
  // The order matters, as the window is maximized for the second pass and not restored.
  for (bool maximized : {false, true}) {
    if (maximized) ShowWindow(win, SW_SHOWMAXIMIZED);
    Pump();
    HMENU sys = GetSystemMenu(win, FALSE);
    std::vector<UINT> states;
    AltLetter(VK_SPACE);
    // These steps run during the Pump below, while the menu is open, so what they capture has to
    // live until it returns.
    Script({[&] {
              EXPECT_EQ(MenuOf(Popups().back()), sys);
              for (const Case& c : cases) {
                if (c.maximized != maximized) continue;
                SCOPED_TRACE(c.item);
                EXPECT_EQ((GetMenuState(sys, c.item, MF_BYCOMMAND) & MF_GRAYED) != 0, c.grayed);
              }
            },
            [this] {
              Tap(VK_ESCAPE);  // closes the pop-up, the box stays selected
              Tap(VK_ESCAPE);
            }});
    Pump();
  }
}

TEST_F(BarLoopTest, MouseOnTheBar) {
  HMENU options = GetSubMenu(bar, 0);
  HMENU help = GetSubMenu(bar, 1);
  POINT o = BarItem(0);
  POINT h = BarItem(1);
  // Click on Options: it opens and stays open, highlighted in the bar; a click on its first
  // item chooses it.
  std::uint32_t highlight = 0;
  Click(o.x, o.y);
  Script({[&] {
            ASSERT_EQ(Popups().size(), 1u);
            EXPECT_EQ(MenuOf(Popups().back()), options);
            // Taken while Options is open, 12 pixels left of the item's middle and 2 below the top
            // of the bar. Pixel counts from the window's corner, so its origin of 20 is taken off.
            highlight = Pixel(win, o.x - 20 - 12, 20 + 23 + 2 - 20);
            // No button is down here: with a pop-up open, moving over another bar item is enough
            // to switch.
            MouseMove(h.x, h.y);
          },
          [&] {
            ASSERT_EQ(Popups().size(), 1u);
            EXPECT_EQ(MenuOf(Popups().back()), help) << "moving along the bar switches pop-ups";
            POINT p = ItemCenter(Popups().back(), 1);
            Click(p.x, p.y);
          }});
  Pump();
  EXPECT_EQ(highlight, 0x000080u);
  EXPECT_EQ(Sents(), (std::vector<Sent>{{WM_COMMAND, 304}}));
  EXPECT_EQ(Pixel(win, o.x - 20 - 12, 20 + 23 + 2 - 20), 0xFFFFFFu) << "unselected again";

  // Press on the bar, drag into the pop-up, release on an item. (Each part starts a while
  // after the last press, so no press makes a double click.)
  Host().Advance(1000);
  Log().clear();
  MouseMove(o.x, o.y);
  // The button stays down until the step below releases it over the second item, which sends 305.
  MouseDown(o.x, o.y);
  Script({[&] {
    POINT p = ItemCenter(Popups().back(), 1);
    MouseMove(p.x, p.y);
    MouseUp(p.x, p.y);
  }});
  Pump();
  EXPECT_EQ(Sents(), (std::vector<Sent>{{WM_COMMAND, 305}}));

  // A second click on the open bar item closes the menu.
  Host().Advance(1000);
  Log().clear();
  Click(o.x, o.y);
  Script({[&] { Click(o.x, o.y); }});
  Pump();
  EXPECT_TRUE(Popups().empty());
  EXPECT_TRUE(Sents().empty());
}

TEST_F(BarLoopTest, ClickOnTheSystemMenuBoxDropsTheSystemMenu) {
  HMENU sys = GetSystemMenu(win, FALSE);
  // Five pixels inside the box, whose corner is at 24, the window's 20 plus the frame of 4.
  Click(20 + 4 + 5, 20 + 4 + 5);
  RECT r{};
  Script({[&] {
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(MenuOf(Popups().back()), sys);
    // Read while the pop-up exists, since the click below closes it and the window with it. The
    // checks after Pump use this copy.
    GetWindowRect(Popups().back(), &r);
    POINT p = ItemCenter(Popups().back(), 6);  // "&Close"
    Click(p.x, p.y);
  }});
  Pump();
  EXPECT_EQ(r.left, 24);
  EXPECT_EQ(r.top, 20 + 4 + 18);
  EXPECT_FALSE(IsWindow(win)) << "SC_CLOSE reached the window as WM_SYSCOMMAND";
}

TEST_F(BarLoopTest, DoubleClickOnTheSystemMenuBoxClosesTheWindow) {
  // A second press a while later only closes the menu.
  Click(29, 29);
  Script({[&] {
    // Waiting 100 ms past the double-click time makes the second press a single click, which
    // closes the menu and leaves the window.
    Host().Advance(GetDoubleClickTime() + 100);
    Click(29, 29);
  }});
  Pump();
  EXPECT_TRUE(Popups().empty());
  ASSERT_TRUE(IsWindow(win));

  // Keeps the last click above from pairing with the next one. The two clicks that follow come
  // with no wait between them and make the double click.
  Host().Advance(1000);
  Click(29, 29);
  Script({[&] { Click(29, 29); }});
  Pump();
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_FALSE(IsWindow(win));
}

TEST_F(BarLoopTest, HookSeesMenuCode) {
  // A lambda passed as a HOOKPROC cannot capture, so the codes go to a static, cleared first
  // because it outlives a run of the test.
  static std::vector<int> codes;
  codes.clear();
  HOOKPROC hook = [](int code, WPARAM, LPARAM) -> DWORD {
    codes.push_back(code);
    return 0;
  };
  SetWindowsHook(WH_MSGFILTER, hook);
  AltTap();
  Tap(VK_ESCAPE);
  Pump();
  // Removed before the checks, so that a failed ASSERT cannot leave the hook in place for later
  // tests.
  UnhookWindowsHook(WH_MSGFILTER, hook);
  // With no codes at all the loop below would pass without checking anything.
  ASSERT_FALSE(codes.empty());
  for (int c : codes) EXPECT_EQ(c, MSGF_MENU);
}

}  // namespace
}  // namespace test
