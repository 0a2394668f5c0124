// The stacking of top-level windows: owned windows above their owners, and the topmost band
// that a topmost owner lends to the windows it owns while they are shown.
#include <algorithm>
#include <vector>

#include "fixture.h"

namespace test {
namespace {

class ZOrderTest : public UserTest {
 protected:
  static HWND Popup(HWND owner, RECT r, bool visible = true) {
    return CreateWindow(kRecorder, "", WS_POPUP | WS_BORDER | (visible ? WS_VISIBLE : 0), r.left,
                        r.top, r.right - r.left, r.bottom - r.top, owner, 0, 1, nullptr);
  }
  static void MakeTopmost(HWND h, bool on) {
    // The two flags make the call ignore the zero position and size, so only the band changes.
    SetWindowPos(h, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  // The windows among `of`, top first, as the platform stacks them; the host must agree.
  static std::vector<HWND> Stack(std::initializer_list<HWND> of) {
    // Windows that are not in the list are skipped, so a test compares just the relative order of
    // its own windows. The walk through the platform's list and the host's list must both run from
    // top to bottom.
    std::vector<HWND> order;
    for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
      if (std::find(of.begin(), of.end(), h) != of.end()) order.push_back(h);
    }
    std::vector<HWND> native;
    for (HWND h : Host().Stacking()) {
      if (std::find(of.begin(), of.end(), h) != of.end()) native.push_back(h);
    }
    EXPECT_EQ(native, order) << "the host was told another stacking";
    return order;
  }
  // Reads the band from the host's own record of the window, not from the platform's styles; at()
  // throws if the host does not know the window.
  static bool NativeTopmost(HWND h) { return Host().Windows().at(h).topmost; }
};

TEST_F(ZOrderTest, ATopmostOwnerLendsItsBandToWhatItOwnsWhileShown) {
  HWND mini = TopLevel(WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{0, 0, 200, 60});
  MakeTopmost(mini, true);
  // Created after the topmost window, yet it must stay below it, because it is in the ordinary
  // band.
  HWND other = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300});
  HWND dialog = Popup(mini, RECT{20, 20, 180, 120});
  EXPECT_EQ(Stack({mini, other, dialog}), (std::vector<HWND>{dialog, mini, other}));
  EXPECT_TRUE(NativeTopmost(dialog));

  // The steps run in sequence on the same three windows, so each starts from the state the
  // previous one left. Reordering them would change what they test.
  struct Step {
    const char* what;
    void (*act)(HWND mini, HWND dialog, HWND other);
    bool dialogTopmost;
    std::vector<int> order;  // 0 mini, 1 dialog, 2 other
  };
  // Hiding the owned window takes its band away but not its place in the order. Once the owner is
  // ordinary, activating the unrelated window brings it above both, which gives {2, 1, 0}. Asking
  // for the bottom in the last step must move the owned window neither below its owner nor out of
  // the topmost band.
  const Step steps[] = {
      {"the owner activated", [](HWND m, HWND, HWND) { SetActiveWindow(m); }, true, {1, 0, 2}},
      {"another window activated", [](HWND, HWND, HWND o) { SetActiveWindow(o); }, true, {1, 0, 2}},
      {"the owned window hidden",
       [](HWND, HWND d, HWND) { ShowWindow(d, SW_HIDE); },
       false,
       {1, 0, 2}},
      {"shown again", [](HWND, HWND d, HWND) { ShowWindow(d, SW_SHOWNORMAL); }, true, {1, 0, 2}},
      {"the owner no longer topmost",
       [](HWND m, HWND, HWND) { MakeTopmost(m, false); },
       false,
       {1, 0, 2}},
      {"another window activated then",
       [](HWND, HWND, HWND o) { SetActiveWindow(o); },
       false,
       {2, 1, 0}},
      {"the owner activated then",
       [](HWND m, HWND, HWND) { SetActiveWindow(m); },
       false,
       {1, 0, 2}},
      {"the owner topmost again",
       [](HWND m, HWND, HWND) { MakeTopmost(m, true); },
       true,
       {1, 0, 2}},
      {"the owned window put at the bottom",
       [](HWND, HWND d, HWND) {
         SetWindowPos(d, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
       },
       true,
       {1, 0, 2}},
  };
  for (const Step& s : steps) {
    s.act(mini, dialog, other);
    // Turns the indexes into handles: {1, 0, 2} becomes dialog, mini, other.
    HWND names[] = {mini, dialog, other};
    std::vector<HWND> expected;
    for (int i : s.order) expected.push_back(names[i]);
    EXPECT_EQ(Stack({mini, other, dialog}), expected) << s.what;
    EXPECT_EQ(NativeTopmost(dialog), s.dialogTopmost) << s.what;
  }
}

TEST_F(ZOrderTest, OwnedWindowsStayAboveTheirOwnerAndTakeItsClicks) {
  HWND owner = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
  HWND first = Popup(owner, RECT{50, 50, 150, 150});
  HWND second = Popup(owner, RECT{100, 100, 200, 180});
  HWND stranger = TopLevel(WS_POPUP | WS_VISIBLE, RECT{250, 150, 400, 300});
  // The unrelated window was created last, so activating the owner has to raise the owner and its
  // owned windows above it.
  SetActiveWindow(owner);
  std::vector<HWND> order = Stack({owner, first, second, stranger});
  // Guards the indexing below. Which of the two owned windows is on top is left open; the owner
  // must be third.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[2], owner) << "both owned windows above the owner";
  EXPECT_EQ(order[3], stranger);
  // (60, 60) lies in the owner and in the first owned window, but outside the second, which starts
  // at (100, 100).
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), first) << "the owned window takes the click";

  // An owned window shown later still comes above its owner, whatever was active.
  SetActiveWindow(stranger);
  // Created hidden while the unrelated window is active, then shown without activation, so its
  // place above the owner can come from ownership alone.
  HWND late = Popup(owner, RECT{10, 10, 40, 40}, false);
  ShowWindow(late, SW_SHOWNOACTIVATE);
  order = Stack({owner, late});
  EXPECT_EQ(order, (std::vector<HWND>{late, owner}));
  EXPECT_FALSE(NativeTopmost(late)) << "an ordinary owner lends no band";
}

}  // namespace
}  // namespace test
