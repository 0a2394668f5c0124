// TrackPopupMenu: choosing with the mouse and the keyboard, dismissing, the no-dismiss
// rectangle, cascades, placement, the messages to the owner and the message-filter hook.
#include "fixture.h"

namespace test {
namespace {

// Tracks one fixed menu with scripted input. TrackPopupMenu returns only after the menu has
// closed, so everything done to an open menu happens in script steps.
class PopupLoopTest : public MenuTest {
 protected:
  // 1 "&Alpha", separator, 2 "&Beta", 3 "Gr&ayed" (grayed), "&More" -> 7 "&Seven", 8 "&Eight",
  // 4 "&Delta".
  void SetUp() override {
    MenuTest::SetUp();
    owner = Owner(WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300});
    sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 7, "&Seven");
    AppendMenu(sub, MF_STRING, 8, "&Eight");
    menu = CreatePopupMenu();
    // Positions and ids differ: the separator takes position 1, so Beta is at 2, Grayed at 3, More
    // at 4 and Delta at 5. Alpha and Grayed share the mnemonic A on purpose.
    AppendMenu(menu, MF_STRING, 1, "&Alpha");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, 2, "&Beta");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 3, "Gr&ayed");
    AppendMenu(menu, MF_POPUP, sub, "&More");
    AppendMenu(menu, MF_STRING, 4, "&Delta");
  }
  void TearDown() override {
    // sub is attached to menu and is destroyed with it.
    DestroyMenu(menu);
    MenuTest::TearDown();
  }
  // Tracks the menu at (100, 100) with the script; returns the commands that reached the owner.
  std::vector<WPARAM> Track(std::vector<Step> steps, const RECT* keep = nullptr,
                            UINT flags = TPM_LEFTALIGN) {
    // The steps must be in place before the call below, which runs them from its own loop.
    Script(std::move(steps));
    EXPECT_TRUE(TrackPopupMenu(menu, flags, 100, 100, 0, owner, keep));
    EXPECT_TRUE(Commands(WM_COMMAND).empty()) << "the command comes after the menu has closed";
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), 0);
    // The chosen command is still queued when TrackPopupMenu returns. Pumping delivers it to the
    // owner, which logs it.
    Pump();
    return Commands(WM_COMMAND);
  }
  Step Keys(std::vector<unsigned> keys) {
    // keys is captured by value, because the step runs after this function has returned.
    return [this, keys] {
      for (unsigned k : keys) Tap(k);
    };
  }
  // Moves the pointer to item index of the innermost pop-up, then presses and releases there.
  Step ClickItem(int index) {
    // The position is looked up when the step runs, since the pop-up window does not exist yet
    // when the step is made. With a cascade open, back() is the cascade.
    return [this, index] {
      POINT p = ItemCenter(Popups().back(), index);
      Click(p.x, p.y);
    };
  }
  HWND owner = 0;
  HMENU menu = 0, sub = 0;
};

TEST_F(PopupLoopTest, KeyboardChoices) {
  struct Case {
    const char* what;
    std::vector<unsigned> keys;
    std::vector<WPARAM> commands;
  };
  // For example, Up, Up, Right, Enter wraps to Delta, moves to More, opens the cascade with Seven
  // selected and chooses 7. Pressing A twice lands on Grayed, where Enter does nothing. Rows whose
  // Enter has no effect end with Escape, because a script that runs out while the menu is open
  // fails the test.
  const Case cases[] = {
      {"Down Enter: the first item", {VK_DOWN, VK_RETURN}, {1}},
      {"Down Down skips the separator", {VK_DOWN, VK_DOWN, VK_RETURN}, {2}},
      {"Up wraps to the last item", {VK_UP, VK_RETURN}, {4}},
      {"Enter on a grayed item does nothing",
       {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE},
       {}},
      {"a unique mnemonic chooses at once", {'B'}, {2}},
      {"a shared mnemonic only selects", {'A', VK_RETURN}, {1}},
      {"the second press moves on", {'A', 'A', VK_RETURN, VK_ESCAPE}, {}},
      {"a mnemonic opens the cascade on its first item", {'M', VK_DOWN, VK_RETURN}, {8}},
      {"Right opens the cascade", {VK_UP, VK_UP, VK_RIGHT, VK_RETURN}, {7}},
      {"Left closes the cascade", {'M', VK_LEFT, VK_DOWN, VK_RETURN}, {4}},
      {"Escape closes one level", {'M', VK_ESCAPE, VK_DOWN, VK_RETURN}, {4}},
      {"Escape dismisses", {VK_DOWN, VK_ESCAPE}, {}},
      {"no selection: Enter does nothing", {VK_RETURN, VK_ESCAPE}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Track returns every command in the log, so one left from the previous case would be counted
    // again.
    Log().clear();
    EXPECT_EQ(Track({Keys(c.keys)}), c.commands);
  }
}

TEST_F(PopupLoopTest, MouseChoicesAndDismissal) {
  EXPECT_EQ(Track({ClickItem(2)}), (std::vector<WPARAM>{2}));
  Log().clear();
  // The click leaves the menu open, so Escape has to end the loop.
  EXPECT_EQ(Track({ClickItem(3), Keys({VK_ESCAPE})}), std::vector<WPARAM>{})
      << "a grayed item is not chosen";
  Log().clear();
  // Into the cascade with the mouse.
  EXPECT_EQ(Track({[this] {
                     // Resting on More, at position 4, opens the cascade. The next step then finds
                     // the cascade as the innermost pop-up, and its item 1 is Eight.
                     POINT p = ItemCenter(Popups().back(), 4);
                     MouseMove(p.x, p.y);
                   },
                   ClickItem(1)}),
            (std::vector<WPARAM>{8}));
  Log().clear();
  // A click outside dismisses without a command.
  EXPECT_EQ(Track({[this] { Click(380, 280); }}), std::vector<WPARAM>{});
}

TEST_F(PopupLoopTest, ClickInsideTheNoDismissRectangleKeepsTheMenuOpen) {
  RECT keep{380, 250, 400, 300};
  // Recorded by a step between the click and the choice, because the menu has closed by the time
  // Track returns.
  bool stillOpen = false;
  EXPECT_EQ(Track({[this] { Click(390, 260); }, [&] { stillOpen = Popups().size() == 1; },
                   Keys({VK_DOWN, VK_RETURN})},
                  &keep),
            (std::vector<WPARAM>{1}));
  EXPECT_TRUE(stillOpen);
}

// The owner opens the menu from WM_LBUTTONDOWN at the press, as the player's track menu does,
// and from WM_KEYDOWN of the space bar at its top-left corner.
HMENU ownMenu = 0;
LRESULT OpeningProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_LBUTTONDOWN || (m == WM_KEYDOWN && w == VK_SPACE)) {
    // The press comes in client coordinates, while TrackPopupMenu takes screen coordinates.
    POINT p = m == WM_LBUTTONDOWN ? MAKEPOINT(l) : POINT{0, 0};
    ClientToScreen(h, &p);
    // The menu loop runs inside this message, so the procedure does not return until the menu has
    // closed.
    TrackPopupMenu(ownMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, p.x, p.y, 0, h, nullptr);
    return 0;
  }
  if (m == WM_COMMAND) Log().push_back(Logged{h, m, w, l});
  return DefWindowProc(h, m, w, l);
}

// Lets the menu open from real input: a queued press or key reaches the window's procedure, which
// starts the menu loop itself.
class OpenedByInputTest : public PopupLoopTest {
 protected:
  void SetUp() override {
    PopupLoopTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = OpeningProc;
    wc.lpszClassName = "OpeningOwner";
    RegisterClass(&wc);
    // A window procedure is a plain function with no access to the fixture, so the menu is passed
    // through this variable.
    ownMenu = menu;
    window =
        CreateWindow("OpeningOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, 0, 0, 1, nullptr);
    Pump();
  }
  // Moves the pointer onto item index of the open pop-up.
  void Hover(int index) {
    // Kept so that a test can release the button at the same place later.
    pointer = ItemCenter(Popups().back(), index);
    MouseMove(pointer.x, pointer.y);
  }
  HWND window = 0;
  POINT pointer{};
};

TEST_F(OpenedByInputTest, PressDragReleaseAndEscape) {
  struct Case {
    const char* what;
    Step afterPress;
    std::vector<WPARAM> commands;
    bool clicked = false;  // released at once: the release is queued before the menu opens
  };
  // The expected commands show when a release chooses: on Beta it does, but outside the menu, at
  // the opening point, or after Escape has closed the menu it does not. In the last row Escape
  // closes only the cascade and leaves More selected, so Down moves to Delta and Enter gives 4.
  const Case cases[] = {
      {"released on Beta",
       [this] {
         Hover(0);
         Hover(2);
         MouseUp(pointer.x, pointer.y);
       },
       {2}},
      {"released outside",
       [this] {
         Hover(2);
         MouseMove(290, 290);
         MouseUp(290, 290);
       },
       {}},
      {"Escape with the button still down", [this] { Tap(VK_ESCAPE); }, {}},
      {"a click, then Escape", [this] { Tap(VK_ESCAPE); }, {}, true},
      {"released where the menu opened, then Escape",
       [this] {
         MouseUp(50, 50);
         Tap(VK_ESCAPE);
       },
       {}},
      {"Escape over Beta with the button down, then released there",
       [this] {
         Hover(2);
         Tap(VK_ESCAPE);
       },
       {}},
      {"released, Escape closes the cascade only",
       [this] {
         MouseUp(50, 50);
         Hover(4);
         Tap(VK_ESCAPE);
         Tap(VK_DOWN);
         Tap(VK_RETURN);
       },
       {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log().clear();
    // Cases that never hover would otherwise release at the previous case's point.
    pointer = POINT{50, 50};
    MouseMove(50, 50);
    MouseDown(50, 50);
    if (c.clicked) MouseUp(50, 50);
    // The press is only queued so far. Pump dispatches it, the window opens the menu, and this
    // step runs when that loop goes idle. Capturing c by reference works because Pump finishes
    // within this iteration.
    Script({[&] { c.afterPress(); }});
    Pump();
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), 0);
    // A button still down comes up where the pointer is, after the menu has closed.
    if (GetKeyState(VK_LBUTTON) < 0) {
      // Without this release the next case would start with the button still down. It also shows
      // that a release after closing chooses nothing.
      MouseUp(pointer.x, pointer.y);
      Pump();
    }
    EXPECT_EQ(Commands(WM_COMMAND), c.commands);
  }
}

TEST_F(OpenedByInputTest, OpenedFromTheKeyboard) {
  struct Case {
    const char* what;
    std::vector<unsigned> keys;
    std::vector<WPARAM> commands;
  };
  const Case cases[] = {
      {"Escape dismisses", {VK_ESCAPE}, {}},
      {"Escape in the cascade closes that level", {'M', VK_ESCAPE, VK_DOWN, VK_RETURN}, {4}},
      {"Enter chooses", {VK_DOWN, VK_RETURN}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log().clear();
    // The key goes to the active window, so this also checks that the previous menu left the
    // activation unchanged.
    ASSERT_EQ(GetActiveWindow(), window);
    Host().KeyDown(VK_SPACE, 0);
    Script({[&] {
      // The space bar is still down when the menu opens, so its release is the first key message
      // the menu loop gets.
      Host().KeyUp(VK_SPACE, 0);
      for (unsigned k : c.keys) Tap(k);
    }});
    Pump();
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), 0);
    Pump();
    EXPECT_EQ(Commands(WM_COMMAND), c.commands);
  }
}

// An owner that takes double clicks and opens the menu below a press, with a small rectangle
// around the press that keeps the menu open, as the mini window's system-menu box does.
LRESULT KeepingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_LBUTTONDOWN) {
    POINT p = MAKEPOINT(l);
    ClientToScreen(h, &p);
    // A press at (50, 50) gives a rectangle from 45 up to 55 in both directions. The menu's top is
    // placed at 55, so it does not cover the rectangle.
    RECT keep{p.x - 5, p.y - 5, p.x + 5, p.y + 5};
    TrackPopupMenu(ownMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, p.x, keep.bottom, 0, h, &keep);
    return 0;
  }
  if (m == WM_LBUTTONDBLCLK) Log().push_back(Logged{h, m, w, l});
  return DefWindowProc(h, m, w, l);
}

TEST_F(PopupLoopTest, DoubleClickOnTheNoDismissRectangleEndsTheMenuAndReachesTheWindow) {
  // Without CS_DBLCLKS the window would get a second WM_LBUTTONDOWN instead of WM_LBUTTONDBLCLK.
  ASSERT_TRUE(RegisterTestClass("KeepingOwner", KeepingProc, COLOR_WINDOW, CS_DBLCLKS));
  ownMenu = menu;
  HWND window =
      CreateWindow("KeepingOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, 0, 0, 1, nullptr);
  Pump();
  struct Case {
    const char* what;
    int dx;       // where the second press is, from the first
    DWORD later;  // how long after the first
    bool stillOpen;
    bool doubleClick;
  };
  // The second press lands at x 51, 50 and 10. The first is near and quick, so it ends the menu
  // and counts as a double click. The second comes 100 ms after the double-click time has passed,
  // so the rectangle keeps the menu open. The third is outside the rectangle and too far away for
  // a double click.
  const Case cases[] = {
      {"a quick second press on the rectangle", 1, 0, false, true},
      {"a slow second press on the rectangle", 0, GetDoubleClickTime() + 100, true, false},
      {"a quick second press away from it dismisses", -40, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts time between the cases, so that this first press does not pair with the last click of
    // the case before.
    Host().Advance(1000);
    Log().clear();
    Click(50, 50);
    bool open = false;
    Script({[&] {
              Host().Advance(c.later);
              Click(50 + c.dx, 50);
            },
            [&] {
              // Read in a later idle turn, after the loop has handled the second click, and before
              // Escape closes a menu that is still open.
              open = !Popups().empty();
              Tap(VK_ESCAPE);
            }});
    Pump();
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(open, c.stillOpen);
    std::vector<Logged> doubles = Log();
    // KeepingProc logs double clicks and nothing else, so the size of the log is their number.
    ASSERT_EQ(doubles.size(), c.doubleClick ? 1u : 0u);
    if (c.doubleClick) {
      EXPECT_EQ(doubles[0].hwnd, window);
      EXPECT_EQ(doubles[0].lParam, MAKELPARAM(51, 50)) << "the second press's point";
    }
  }
}

TEST_F(PopupLoopTest, MessagesToTheOwner) {
  Track({Keys({'M', VK_RETURN})});
  std::vector<UINT> order;
  for (const Logged& l : Log()) {
    // Repeats in a row are folded into one entry, so the order is compared without depending on
    // how many selections follow each other.
    if (order.empty() || order.back() != l.message) order.push_back(l.message);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT,
                                      WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND}));
  const Logged& init = Log().front();
  EXPECT_EQ(init.wParam, menu);
  std::vector<std::pair<WPARAM, WPARAM>> popups;  // (menu, position in the parent)
  std::vector<WPARAM> selected;
  for (const Logged& l : Log()) {
    if (l.message == WM_INITMENUPOPUP) popups.emplace_back(l.wParam, LOWORD(l.lParam));
    if (l.message == WM_MENUSELECT) selected.push_back(l.wParam);
  }
  // The top menu has no parent and reports position 0; sub reports 4, the position of More.
  EXPECT_EQ(popups, (std::vector<std::pair<WPARAM, WPARAM>>{{menu, 0}, {sub, 4}}));
  ASSERT_EQ(selected.size(), 3u);
  EXPECT_EQ(selected[0], sub);  // "&More" selected: the pop-up's handle
  EXPECT_EQ(selected[1], 7u);
  // Ends up at the last WM_MENUSELECT. Flags of 0xFFFF with a zero menu handle tell the owner that
  // the menu has closed.
  const Logged* closing = nullptr;
  for (const Logged& l : Log()) {
    if (l.message == WM_MENUSELECT) closing = &l;
  }
  EXPECT_EQ(LOWORD(closing->lParam), 0xFFFF);
  EXPECT_EQ(HIWORD(closing->lParam), 0);
}

TEST_F(PopupLoopTest, PlacementAndAlignmentKeepTheMenuOnScreen) {
  struct Case {
    const char* what;
    int x, y;
    UINT flags;
  };
  // The first three rows have room and must line up exactly with x 200. The last two would hang
  // over an edge of the 640 by 480 screen and only have to end up inside it.
  const Case cases[] = {{"left", 200, 100, TPM_LEFTALIGN},
                        {"center", 200, 100, TPM_CENTERALIGN},
                        {"right", 200, 100, TPM_RIGHTALIGN},
                        {"bottom-right corner", 635, 475, TPM_LEFTALIGN},
                        {"left of the screen", -50, -20, TPM_LEFTALIGN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RECT r{};
    // The window exists only while the loop runs, so its rectangle is taken by a step before
    // Escape.
    Script({[&] { GetWindowRect(Popups().back(), &r); }, Keys({VK_ESCAPE})});
    TrackPopupMenu(menu, c.flags, c.x, c.y, 0, owner, nullptr);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 640);
    EXPECT_LE(r.bottom, 480);
    int width = r.right - r.left;
    if (c.x == 200) {
      int want = c.flags == TPM_LEFTALIGN     ? 200
                 : c.flags == TPM_CENTERALIGN ? 200 - width / 2
                                              : 200 - width;
      EXPECT_EQ(r.left, want);
      EXPECT_EQ(r.top, 100);
    }
  }
}

TEST_F(PopupLoopTest, RefusesBadArgumentsAndNesting) {
  EXPECT_FALSE(TrackPopupMenu(0x7777, 0, 10, 10, 0, owner, nullptr));
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 10, 10, 0, 0x7777, nullptr));
  // Starts as TRUE, so the test also fails if the step never runs.
  BOOL nested = TRUE;
  Track({[&] { nested = TrackPopupMenu(sub, 0, 10, 10, 0, owner, nullptr); }, Keys({VK_ESCAPE})});
  EXPECT_FALSE(nested);
}

// Timers of other windows keep running while the menu is open; the loop ends when its owner
// is destroyed.
int otherTicks = 0;
void CountTick(HWND, UINT, UINT, DWORD) {
  ++otherTicks;
}
// Runs as a timer callback inside the menu loop, so the owner disappears while its menu is open.
void DestroyOwner(HWND h, UINT, UINT, DWORD) {
  DestroyWindow(h);
}

TEST_F(PopupLoopTest, TimersRunAndTheLoopEndsWhenTheOwnerDies) {
  HWND other = Owner(WS_POPUP, RECT{500, 0, 600, 50});
  otherTicks = 0;
  // A tick every 100 ms against an owner that lives 1000 ms leaves room for about ten, so the five
  // required below allow for some delay.
  SetTimer(other, 1, 100, CountTick);
  SetTimer(owner, 1, 1000, DestroyOwner);
  // No input is scripted, so timers alone act on the menu.
  Script({});
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 100, 100, 0, owner, nullptr));
  EXPECT_FALSE(IsWindow(owner));
  EXPECT_GE(otherTicks, 5);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(GetCapture(), 0);
  Pump();
  EXPECT_TRUE(Commands(WM_COMMAND).empty());
  KillTimer(other, 1);
}

std::vector<std::pair<int, UINT>> hooked;
bool claimEscape = false;
// Notes each message and returns nonzero to claim it, which keeps the menu loop from acting on it.
// claimEscape is cleared on first use, so just one Escape is held back.
DWORD FilterHook(int code, WPARAM, LPARAM lParam) {
  const MSG* m = reinterpret_cast<const MSG*>(lParam);
  hooked.emplace_back(code, m->message);
  if (claimEscape && m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE) {
    claimEscape = false;
    return 1;
  }
  return 0;
}

TEST_F(PopupLoopTest, EveryMessageGoesToTheFilterHookFirst) {
  hooked.clear();
  claimEscape = true;
  SetWindowsHook(WH_MSGFILTER, FilterHook);
  bool openAfterClaimedEscape = false;
  // The first Escape is claimed and the menu stays open, which the middle step records. The second
  // passes through and closes it.
  Track(
      {Keys({VK_ESCAPE}), [&] { openAfterClaimedEscape = !Popups().empty(); }, Keys({VK_ESCAPE})});
  // Removed before the checks, because a failing ASSERT returns at once and would leave the hook
  // installed for later tests.
  UnhookWindowsHook(WH_MSGFILTER, FilterHook);
  EXPECT_TRUE(openAfterClaimedEscape);
  ASSERT_FALSE(hooked.empty());
  int escapes = 0;
  for (const auto& [code, message] : hooked) {
    EXPECT_EQ(code, MSGF_MENU);
    escapes += message == WM_KEYDOWN ? 1 : 0;
  }
  // Two key presses, so the hook also saw the Escape that closed the menu.
  EXPECT_EQ(escapes, 2);
}

}  // namespace
}  // namespace test
