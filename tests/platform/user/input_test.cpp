// Input routing: clicks and disabled children, double clicks, capture, keys, focus and activation.
#include "fixture.h"

namespace test {
namespace {

using InputTest = UserTest;

const Logged* FindLogged(UINT message) {
  for (const Logged& l : Log()) {
    if (l.message == message) return &l;
  }
  return nullptr;
}

// A popup at (100, 100) of 200 x 100 with no frame: client and screen differ by (100, 100).
class RoutingTest : public UserTest {
 protected:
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
  const Case cases[] = {
      {125, 125, &parent, 25, 25},  // over the disabled frame and the child beneath it
      {110, 110, &parent, 10, 10},  // the disabled child's corner
      {205, 115, &enabled, 5, 5},
      {180, 150, &parent, 80, 50},  // bare parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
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
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{25, 25}), disabled);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{80, 80}), parent);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{500, 80}), 0);
}

TEST_F(RoutingTest, DoubleClickNeedsTheClassStyleAndTiming) {
  MouseDown(205, 115);
  MouseUp(205, 115);
  Host().Advance(100);
  MouseDown(206, 115);
  MouseUp(206, 115);
  Pump();
  EXPECT_NE(FindLogged(WM_LBUTTONDBLCLK), nullptr);
  Log().clear();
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
  EXPECT_EQ(static_cast<short>(LOWORD(move->lParam)), 5 - 200);
  EXPECT_EQ(static_cast<short>(HIWORD(move->lParam)), 7 - 110);
  ReleaseCapture();
  EXPECT_FALSE(Host().MouseCaptured());
  EXPECT_EQ(GetCapture(), 0);
  Log().clear();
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
  EXPECT_EQ(LOWORD(FindLogged(WM_MOUSEMOVE)->lParam), 52);
}

TEST_F(InputTest, FocusAndActivationMessages) {
  HWND a = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
  HWND b = TopLevel(WS_POPUP | WS_VISIBLE, RECT{60, 0, 110, 50});
  HWND bChild = Child(b, 1, RECT{0, 0, 10, 10});
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  SetFocus(a);
  Log().clear();
  SetFocus(bChild);
  auto got = Filtered({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
  std::vector<std::pair<HWND, UINT>> expected{
      {a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {a, WM_KILLFOCUS}, {b, WM_NCACTIVATE},
      {b, WM_ACTIVATE},   {b, WM_SETFOCUS}, {b, WM_KILLFOCUS}, {bChild, WM_SETFOCUS}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(Host().ActiveNative(), b);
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
  Key(VK_MENU, false);
  host::Event text;
  text.kind = host::EventKind::Text;
  text.text = "a\xC3\xA9";
  Host().Queue(text);
  Pump();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Logged& l : Log()) {
    if (l.message >= WM_KEYFIRST && l.message <= WM_KEYLAST) got.emplace_back(l.message, l.wParam);
  }
  std::vector<std::pair<UINT, WPARAM>> expected{
      {WM_KEYDOWN, 'A'},  {WM_KEYUP, 'A'},        {WM_SYSKEYDOWN, 'X'}, {WM_SYSCHAR, 'x'},
      {WM_SYSKEYUP, 'X'}, {WM_SYSKEYUP, VK_MENU}, {WM_CHAR, 'a'},       {WM_CHAR, 0xE9}};
  EXPECT_EQ(got, expected);
}

TEST_F(InputTest, AltF4ClosesTheTopLevelWindow) {
  HWND top = TopLevel(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, RECT{0, 0, 100, 80});
  HWND child = Child(top, 1, RECT{0, 0, 10, 10});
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
  SetActiveWindow(owner);
  Pump();
  Log().clear();
  MouseDown(20, 20);
  MouseUp(20, 20);
  Pump();
  EXPECT_EQ(FindLogged(WM_LBUTTONDOWN), nullptr);
  EXPECT_EQ(GetActiveWindow(), dialog);
}

}  // namespace
}  // namespace test
