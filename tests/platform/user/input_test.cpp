// Input routing: clicks and disabled children, double clicks, capture, keys, focus and activation.
#include "fixture.h"

namespace test {
namespace {

using InputTest = UserTest;

// Returns the first match in arrival order, or null. The pointer refers into the log's vector, so
// it holds only until the log is cleared or grows.
const Logged* FindLogged(UINT message) {
  for (const Logged& l : Log()) {
    if (l.message == message) return &l;
  }
  return nullptr;
}

// A popup at (100, 100) of 200 x 100 with no frame: client and screen differ by (100, 100).
class RoutingTest : public UserTest {
 protected:
  // On the screen the disabled child covers (110, 110) to (160, 160) and the enabled one (200,
  // 110) to (250, 160). The tests below derive their points from these.
  void SetUp() override {
    UserTest::SetUp();
    parent = TopLevel(WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 200});
    disabled = Child(parent, 999, RECT{10, 10, 60, 60}, WS_DISABLED);
    enabled = Child(parent, 200, RECT{100, 10, 150, 60});
    // A child lower in the Z order under the disabled one, as the digits lie under a frame.
    Child(parent, 107, RECT{20, 20, 30, 30});
    Pump();
    Log().clear();
  }
  HWND parent = 0;
  HWND disabled = 0;
  HWND enabled = 0;
};

TEST_F(RoutingTest, ClickOverADisabledChildReachesTheParent) {
  struct Case {
    int x, y;
    HWND* target;
    int clientX, clientY;
  };
  // Client coordinates are the screen point less the target's origin: (205, 115) less (200, 110)
  // gives (5, 5) in the enabled child, and (125, 125) less (100, 100) gives (25, 25) in the
  // parent.
  const Case cases[] = {
      {125, 125, &parent, 25, 25},  // over the disabled frame and the child beneath it
      {110, 110, &parent, 10, 10},  // the disabled child's corner
      {205, 115, &enabled, 5, 5},
      {180, 150, &parent, 80, 50},  // bare parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Cleared for each case because FindLogged returns the oldest match, which would otherwise be
    // the first case's press.
    Log().clear();
    MouseDown(c.x, c.y);
    MouseUp(c.x, c.y);
    Host().Advance(1000);  // no double click between cases
    Pump();
    const Logged* down = FindLogged(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->hwnd, *c.target);
    EXPECT_EQ(LOWORD(down->lParam), c.clientX);
    EXPECT_EQ(HIWORD(down->lParam), c.clientY);
    EXPECT_EQ(down->wParam & MK_LBUTTON, MK_LBUTTON);
  }
  // Unlike click routing, this lookup does find disabled children. A point on no child gives the
  // parent itself, and one outside the parent gives 0.
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{25, 25}), disabled);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{80, 80}), parent);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{500, 80}), 0);
}

TEST_F(RoutingTest, DoubleClickNeedsTheClassStyleAndTiming) {
  MouseDown(205, 115);
  MouseUp(205, 115);
  Host().Advance(100);
  // One pixel away and 100 ms later still makes a double click.
  MouseDown(206, 115);
  MouseUp(206, 115);
  Pump();
  EXPECT_NE(FindLogged(WM_LBUTTONDBLCLK), nullptr);
  Log().clear();
  // Separates the next press from the pair above, so that only the 600 ms gap is under test.
  Host().Advance(1000);
  MouseDown(205, 115);
  Host().Advance(600);
  MouseDown(205, 115);
  Pump();
  EXPECT_EQ(FindLogged(WM_LBUTTONDBLCLK), nullptr) << "600 ms apart is two single clicks";
}

TEST_F(RoutingTest, CaptureTakesEveryMouseMessage) {
  SetCapture(enabled);
  EXPECT_TRUE(Host().MouseCaptured());
  MouseMove(5, 7);  // outside every window
  Pump();
  const Logged* move = FindLogged(WM_MOUSEMOVE);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->hwnd, enabled);
  // The enabled child's origin is (200, 110), so the position is (-195, -103). LOWORD and HIWORD
  // are unsigned, and the cast to short brings the sign back.
  EXPECT_EQ(static_cast<short>(LOWORD(move->lParam)), 5 - 200);
  EXPECT_EQ(static_cast<short>(HIWORD(move->lParam)), 7 - 110);
  ReleaseCapture();
  EXPECT_FALSE(Host().MouseCaptured());
  EXPECT_EQ(GetCapture(), 0);
  Log().clear();
  // The same point as before, now without capture: it lies over no window, so nobody hears of the
  // move.
  MouseMove(5, 7);
  Pump();
  EXPECT_EQ(FindLogged(WM_MOUSEMOVE), nullptr);
}

TEST_F(RoutingTest, MotionWaitingInTheQueueIsCoalesced) {
  MouseMove(150, 150);
  MouseMove(151, 150);
  MouseMove(152, 150);
  // A loop that takes only keys leaves the motion queued: only the newest position stays.
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  Pump();
  int moves = 0;
  for (const Logged& l : Log()) moves += l.message == WM_MOUSEMOVE;
  EXPECT_EQ(moves, 1);
  // The newest position, 152 on the screen, is 52 in the parent's client area.
  EXPECT_EQ(LOWORD(FindLogged(WM_MOUSEMOVE)->lParam), 52);
}

TEST_F(InputTest, FocusAndActivationMessages) {
  HWND a = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
  HWND b = TopLevel(WS_POPUP | WS_VISIBLE, RECT{60, 0, 110, 50});
  HWND bChild = Child(b, 1, RECT{0, 0, 10, 10});
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  // Moves activation back to the first window, so that focusing the other window's child has to
  // cross between top-level windows.
  SetFocus(a);
  Log().clear();
  SetFocus(bChild);
  auto got = Filtered({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
  // Activation comes before the final focus change. Activating the second window first gives that
  // window itself the focus, so it gets WM_SETFOCUS and then WM_KILLFOCUS before its child gets
  // the focus.
  std::vector<std::pair<HWND, UINT>> expected{
      {a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {a, WM_KILLFOCUS}, {b, WM_NCACTIVATE},
      {b, WM_ACTIVATE},   {b, WM_SETFOCUS}, {b, WM_KILLFOCUS}, {bChild, WM_SETFOCUS}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(Host().ActiveNative(), b);
  // Destroys the active window together with the child that has the focus, so both activation and
  // focus need a new holder.
  DestroyWindow(b);
  EXPECT_EQ(GetActiveWindow(), a) << "the next window becomes active";
  EXPECT_EQ(GetFocus(), a);
}

TEST_F(InputTest, KeysGoToTheFocusAndAltMakesSystemKeys) {
  HWND top = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
  HWND edit = Child(top, 1, RECT{0, 0, 10, 10});
  SetFocus(edit);
  Pump();
  Log().clear();
  Key('A', true);
  Key('A', false);
  Key('X', true, host::kAlt);
  Key('X', false, host::kAlt);
  // Sent without the Alt modifier, since Alt is up by then; it must still arrive as WM_SYSKEYUP.
  Key(VK_MENU, false);
  host::Event text;
  text.kind = host::EventKind::Text;
  // The text is UTF-8. The two bytes C3 A9 form one character and must arrive as a single WM_CHAR
  // with 0xE9, not as two.
  text.text = "a\xC3\xA9";
  Host().Queue(text);
  Pump();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Logged& l : Log()) {
    if (l.message >= WM_KEYFIRST && l.message <= WM_KEYLAST) got.emplace_back(l.message, l.wParam);
  }
  // The plain A press produces no WM_CHAR here, while the press with Alt produces WM_SYSCHAR with
  // the lower-case letter. The typed characters come from the text event alone.
  std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, 'A'},  {WM_KEYUP, 'A'},        {WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'},
      {WM_SYSKEYUP, 'X'}, {WM_SYSKEYUP, VK_MENU}, {WM_CHAR, 'a'},       {WM_CHAR, 0xE9}};
  EXPECT_EQ(got, expected);
}

// The procedure that SetWindowProc replaced. Both substitute procedures below pass their messages
// on to it, so each test must set it before input is pumped.
WNDPROCPTR recorderProc = nullptr;
HWND focusOnKey = 0;

LRESULT CALLBACK MovesTheFocusOnKeyDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The focus moves before the key is passed on, so it is already elsewhere when the character of
  // this press is delivered.
  if (message == WM_KEYDOWN) SetFocus(focusOnKey);
  return CallWindowProc(recorderProc, hwnd, message, wParam, lParam);
}

// A key that moves the focus (a menu's mnemonic choosing a command that opens a dialog) types its
// character where the key went, not into the window that has the focus next.
TEST_F(InputTest, APressTypesWhereItsKeyWent) {
  HWND top = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
  HWND first = Child(top, 1, RECT{0, 0, 10, 10});
  HWND second = Child(top, 2, RECT{20, 0, 30, 10});
  SetFocus(first);
  recorderProc = SetWindowProc(first, MovesTheFocusOnKeyDown);
  focusOnKey = second;
  Pump();
  Log().clear();
  host::Event press;
  press.kind = host::EventKind::KeyDown;
  press.vk = 'P';
  // Key and text travel in one event, which is what ties the character to the window that got the
  // key. The release is a separate event and goes to the new focus.
  press.text = "p";
  Host().Queue(press);
  Key('P', false);
  Pump();
  std::vector<std::pair<HWND, UINT>> expected{
      {first, WM_KEYDOWN}, {first, WM_CHAR}, {second, WM_KEYUP}};
  EXPECT_EQ(Filtered({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), expected);
  EXPECT_EQ(FindLogged(WM_CHAR)->wParam, 'p');
}

int keyMenus = 0;

// Takes Alt+S itself, as a dialog takes a mnemonic, and counts the requests to open the menu
// instead of entering the menu loop.
LRESULT CALLBACK TakesAltS(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_SYSKEYDOWN && wParam == 'S') || (message == WM_SYSCHAR && wParam == 's')) {
    return 0;
  }
  // The low four bits of a WM_SYSCOMMAND wParam are not part of the command, so they are masked
  // off before comparing.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
    ++keyMenus;
    return 0;
  }
  return CallWindowProc(recorderProc, hwnd, message, wParam, lParam);
}

TEST_F(InputTest, OnlyAltPressedAloneOpensTheMenu) {
  struct Press {
    unsigned vk;
    bool down;
    bool repeat = false;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
    int keyMenus;
  };
  // A repeated Alt press must not add a second request, and a key pressed while Alt is down must
  // cancel the request even though the window consumed that key.
  const Case cases[] = {
      {"Alt alone", {{VK_MENU, true}, {VK_MENU, false}}, 1},
      {"Alt held", {{VK_MENU, true}, {VK_MENU, true, true}, {VK_MENU, false}}, 1},
      {"Alt+S taken by the window",
       {{VK_MENU, true}, {'S', true}, {'S', false}, {VK_MENU, false}},
       0},
  };
  // One window serves all the cases, so Alt state left over from one case would show up as a wrong
  // count in the next.
  HWND top = TopLevel(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, RECT{0, 0, 100, 80});
  SetFocus(top);
  recorderProc = SetWindowProc(top, TakesAltS);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keyMenus = 0;
    for (const Press& p : c.presses) {
      host::Event e;
      e.kind = p.down ? host::EventKind::KeyDown : host::EventKind::KeyUp;
      e.vk = p.vk;
      // Alt's own release carries no modifier, because Alt is no longer down; the other events in
      // the table carry it.
      e.mods = p.vk == VK_MENU && !p.down ? 0 : host::kAlt;
      e.repeat = p.repeat;
      Host().Queue(e);
    }
    Pump();
    EXPECT_EQ(keyMenus, c.keyMenus);
  }
}

TEST_F(InputTest, AltF4ClosesTheTopLevelWindow) {
  HWND top = TopLevel(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, RECT{0, 0, 100, 80});
  HWND child = Child(top, 1, RECT{0, 0, 10, 10});
  // The key goes to the child, so the close has to find its way from there to the top-level
  // window.
  SetFocus(child);
  Key(VK_F4, true, host::kAlt);
  Pump();
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(InputTest, ClickOnADisabledOwnerActivatesItsEnabledPopup) {
  HWND owner = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 200});
  HWND dialog =
      CreateWindow(kRecorder, "", WS_POPUP | WS_VISIBLE, 300, 0, 50, 50, owner, 0, 1, nullptr);
  EnableWindow(owner, FALSE);
  // Asks for the owner to be active, so that the click below has to bring the popup forward.
  SetActiveWindow(owner);
  Pump();
  Log().clear();
  MouseDown(20, 20);
  MouseUp(20, 20);
  Pump();
  // The press is swallowed: neither the disabled owner nor the popup sees it.
  EXPECT_EQ(FindLogged(WM_LBUTTONDOWN), nullptr);
  EXPECT_EQ(GetActiveWindow(), dialog);
}

}  // namespace
}  // namespace test
