// Creation and destruction: message order, failure paths, window data and invalid handles.
#include "fixture.h"

namespace test {
namespace {

using CreateTest = UserTest;

// Drives creation, placement and destruction of windows through the API and checks the results
// together with the messages the window procedures heard. The procedures append each message to a
// shared log; where earlier messages would get in the way, a test clears the log just before the
// step it examines. Filtered then picks out the kinds that matter, in order. Two procedures refuse
// creation at different stages to exercise the cleanup. Some tests also look at the host's own
// window records, to see that titles, positions and topmost state arrive there.
LRESULT RefuseNcCreate(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().push_back(Logged{h, m, w, l});
  if (m == WM_NCCREATE) return FALSE;
  return DefWindowProc(h, m, w, l);
}

// WM_CREATE refuses with -1, unlike WM_NCCREATE, which refuses with FALSE; a 0 here would let the
// creation go on.
LRESULT RefuseCreate(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().push_back(Logged{h, m, w, l});
  if (m == WM_CREATE) return -1;
  return DefWindowProc(h, m, w, l);
}

TEST_F(CreateTest, MessageOrderOnCreateAndDestroy) {
  HWND top = TopLevel(WS_OVERLAPPED | WS_SYSMENU, RECT{10, 10, 210, 160});
  ASSERT_NE(top, 0);
  // Only the listed kinds are compared, so other messages may come in between without failing the
  // test.
  auto created =
      Filtered({WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE});
  std::vector<std::pair<HWND, UINT>> expected{{top, WM_GETMINMAXINFO}, {top, WM_NCCREATE},
                                              {top, WM_NCCALCSIZE},    {top, WM_CREATE},
                                              {top, WM_SIZE},          {top, WM_MOVE}};
  EXPECT_EQ(created, expected);

  HWND child = Child(top, 7, RECT{5, 5, 50, 30});
  HWND grandChild = Child(child, 8, RECT{1, 1, 10, 10});
  Log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  auto destroyed = Filtered({WM_DESTROY, WM_NCDESTROY});
  // WM_DESTROY runs from the parent down, while its children still exist; WM_NCDESTROY runs from
  // the innermost window up, so a parent hears it last.
  std::vector<std::pair<HWND, UINT>> order{{top, WM_DESTROY},        {child, WM_DESTROY},
                                           {grandChild, WM_DESTROY}, {grandChild, WM_NCDESTROY},
                                           {child, WM_NCDESTROY},    {top, WM_NCDESTROY}};
  EXPECT_EQ(destroyed, order);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandChild));
}

TEST_F(CreateTest, RefusedCreationCleansUp) {
  struct Case {
    const char* name;
    WNDPROCPTR proc;
    std::vector<UINT> expected;
  };
  // The cleanup mirrors how far creation got: a window refused at WM_NCCREATE hears only
  // WM_NCDESTROY, one refused at WM_CREATE hears WM_DESTROY first.
  const Case cases[] = {
      {"RefuseNc", RefuseNcCreate, {WM_NCCREATE, WM_NCDESTROY}},
      {"RefuseCreate", RefuseCreate, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WNDCLASS wc{};
    wc.lpfnWndProc = c.proc;
    wc.lpszClassName = c.name;
    ASSERT_NE(RegisterClass(&wc), 0);
    Log().clear();
    HWND h = CreateWindow(c.name, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 1, nullptr);
    EXPECT_EQ(h, 0);
    // CreateWindow returned 0, so there is no handle to expect in pairs; the messages alone are
    // compared.
    std::vector<UINT> got;
    for (const Logged& l : Log()) {
      if (l.message == WM_NCCREATE || l.message == WM_CREATE || l.message == WM_DESTROY ||
          l.message == WM_NCDESTROY) {
        got.push_back(l.message);
      }
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(CreateTest, OwnedWindowsAreDestroyedFirst) {
  HWND owner = TopLevel(WS_POPUP, RECT{0, 0, 100, 100});
  // For a popup the parent argument names the owner, and GetParent returns that owner as well.
  HWND owned = CreateWindow(kRecorder, "", WS_POPUP, 0, 0, 20, 20, owner, 0, 1, nullptr);
  ASSERT_NE(owned, 0);
  EXPECT_EQ(GetParent(owned), owner);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  Log().clear();
  DestroyWindow(owner);
  auto order = Filtered({WM_DESTROY});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].first, owned);
  EXPECT_EQ(order[1].first, owner);
}

TEST_F(CreateTest, StylesIdentifiersExtraBytesAndProperties) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.cbWndExtra = 30;
  wc.lpszClassName = "WithExtra";
  RegisterClass(&wc);
  // Class names match in any letter case; GetClassName below gives the registered spelling back.
  HWND top = CreateWindow("withextra", "", WS_POPUP, 0, 0, 50, 50, 0, 0, 1, nullptr);
  ASSERT_NE(top, 0);
  HWND child = Child(top, 1031, RECT{0, 0, 5, 5});
  EXPECT_EQ(GetWindowWord(child, GWW_ID), 1031);
  EXPECT_EQ(GetParent(child), top);
  EXPECT_NE(GetWindowLong(top, GWL_STYLE) & WS_POPUP, 0);

  // With 30 extra bytes, 26 is the last offset where a four-byte long fits, filling 26 to 29. At
  // 27 it would need byte 30, so that read gives 0. The setters return the previous value, here 0.
  EXPECT_EQ(SetWindowLong(top, 26, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(top, 26), 0x12345678);
  EXPECT_EQ(GetWindowLong(top, 27), 0) << "a long reaching past the extra bytes";
  // The long is stored low byte first, so the word at 28 holds its upper half, 0x1234.
  EXPECT_EQ(SetWindowWord(top, 28, 7), 0x1234);
  EXPECT_EQ(GetWindowWord(top, 28), 7);

  EXPECT_TRUE(SetProp(top, "ibSize", 11));
  EXPECT_EQ(GetProp(top, "IBSIZE"), 11);
  EXPECT_EQ(RemoveProp(top, "ibSize"), 11);
  EXPECT_EQ(GetProp(top, "ibSize"), 0);

  char name[16];
  EXPECT_EQ(GetClassName(top, name, sizeof name), 9);
  EXPECT_STREQ(name, "WithExtra");
}

TEST_F(CreateTest, WindowTextIsCutWithoutSplittingCharacters) {
  HWND top = TopLevel(WS_POPUP, RECT{0, 0, 50, 50}, "caf\xC3\xA9!");
  // Room for four bytes and the NUL. The text takes six bytes, and its fourth is the first half of
  // a two-byte letter, so the copy stops after three. The length is counted in bytes too, hence 6.
  char buf[5];
  EXPECT_EQ(GetWindowText(top, buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "caf");
  EXPECT_EQ(GetWindowTextLength(top), 6);
  SetWindowText(top, "Brisolo");
  char full[32];
  GetWindowText(top, full, sizeof full);
  EXPECT_STREQ(full, "Brisolo");
  EXPECT_EQ(Host().Windows().at(top).title, "Brisolo");
}

TEST_F(CreateTest, InvalidHandlesGiveZeroResults) {
  HWND gone = TopLevel(WS_POPUP, RECT{0, 0, 10, 10});
  DestroyWindow(gone);
  // Three kinds of invalid handle: null, one that was valid until its window was destroyed, and a
  // number used for no window.
  for (HWND h : {static_cast<HWND>(0), gone, static_cast<HWND>(0x7777)}) {
    SCOPED_TRACE(h);
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetWindowLong(h, GWL_STYLE), 0);
    EXPECT_FALSE(GetWindowRect(h, &r));
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_FALSE(SetWindowPos(h, 0, 1, 1, 1, 1, 0));
    EXPECT_FALSE(DestroyWindow(h));
    // Null has a meaning of its own in some calls: GetDC takes it for the screen, InvalidateRect
    // for all windows, SetTimer for a timer without a window, and PostMessage for the thread.
    // Those calls get another invalid handle or are skipped.
    EXPECT_EQ(GetDC(h == 0 ? static_cast<HWND>(0x7777) : h), 0);
    EXPECT_FALSE(InvalidateRect(h == 0 ? gone : h, nullptr, TRUE));
    EXPECT_EQ(SetTimer(h == 0 ? gone : h, 1, 10, nullptr), 0u);
    if (h != 0) {
      EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    }
  }
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(CreateWindow(kRecorder, "", WS_CHILD, 0, 0, 1, 1, gone, 0, 1, nullptr), 0);
}

TEST_F(CreateTest, GeometryAndTopmostOrder) {
  HWND a = TopLevel(WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{100, 50, 300, 150});
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 150);
  GetClientRect(a, &r);
  // Client coordinates start at 0, so the right edge is the width: 200 less two border pixels.
  EXPECT_EQ(r.right, 198) << "a one-pixel border on each side";
  POINT p{0, 0};
  ClientToScreen(a, &p);
  EXPECT_EQ(p.x, 101);
  EXPECT_EQ(p.y, 51);
  ScreenToClient(a, &p);
  EXPECT_EQ(p.x, 0);

  HWND b = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20});
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(Host().Windows().at(a).topmost);
  // Created while the first window is topmost, this one goes to the front of the ordinary windows
  // only. The order is now a, c, b.
  HWND c = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20});
  EXPECT_EQ(GetTopWindow(0), a) << "a new window stays behind a topmost one";
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(Host().Windows().at(a).topmost);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);

  MoveWindow(a, 5, 6, 100, 40, TRUE);
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 5);
  // MoveWindow takes a width and not a right edge: 5 + 100 = 105.
  EXPECT_EQ(r.right, 105);
  EXPECT_EQ(Host().Windows().at(a).rect.top, 6);
}

// On a host that keeps windows in reach, a top-level window shown mostly off the 640 x 480 screen
// comes fully onto it, and hears of the move; one mostly on the screen, a hidden one and a
// minimized one stay where they were put. A virtual screen keeps every position as given.
TEST_F(CreateTest, AWindowShownMostlyOffTheScreenComesIntoReach) {
  HWND kept = TopLevel(WS_POPUP, RECT{640, 480, 840, 580});
  ShowWindow(kept, SW_SHOWNORMAL);
  RECT keptRect{};
  GetWindowRect(kept, &keptRect);
  EXPECT_EQ(keptRect.left, 640) << "a virtual screen moves nothing";
  EXPECT_EQ(keptRect.top, 480) << "a virtual screen moves nothing";
  DestroyWindow(kept);

  // From here on the host corrects positions; the window above was shown and destroyed without
  // that.
  Host().SetKeepsWindowsInReach(true);
  struct Case {
    const char* what;
    RECT placed;
    int showCommand;  // 0: left hidden
    POINT shownAt;
  };
  // The far corner case lies wholly outside and moves back by its own size, to 640 - 200 = 440 and
  // 480 - 100 = 380. The window at (-30, -10) shows 170 x 90 of its 200 x 100 pixels and stays.
  // The 800 x 600 one can't fit, so its top left corner goes to (0, 0).
  const Case cases[] = {
      {"on the screen", RECT{100, 100, 300, 200}, SW_SHOWNORMAL, POINT{100, 100}},
      {"partly off, mostly on", RECT{-30, -10, 170, 90}, SW_SHOWNORMAL, POINT{-30, -10}},
      {"mostly off to the right", RECT{600, 400, 800, 500}, SW_SHOWNORMAL, POINT{440, 400}},
      {"at the screen's far corner", RECT{640, 480, 840, 580}, SW_SHOWNORMAL, POINT{440, 380}},
      {"mostly off to the left", RECT{-150, 50, 50, 150}, SW_SHOWNORMAL, POINT{0, 50}},
      {"larger than the screen and mostly off", RECT{400, 300, 1200, 900}, SW_SHOWNORMAL,
       POINT{0, 0}},
      {"hidden", RECT{640, 480, 840, 580}, 0, POINT{640, 480}},
      {"minimized", RECT{640, 480, 840, 580}, SW_SHOWMINNOACTIVE, POINT{640, 480}},
  };
  for (const Case& c : cases) {
    HWND h = TopLevel(WS_POPUP, c.placed);
    // Drops the WM_MOVE sent during creation, so that the count below covers only the move made on
    // showing.
    Log().clear();
    if (c.showCommand != 0) ShowWindow(h, c.showCommand);
    RECT r{};
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, c.shownAt.x) << c.what;
    EXPECT_EQ(r.top, c.shownAt.y) << c.what;
    EXPECT_EQ(r.right - r.left, c.placed.right - c.placed.left) << c.what << ": the size stays";
    // The expectation follows from the table: a window that ends where it was placed must hear no
    // WM_MOVE at all, and a moved one exactly one.
    const bool moved = c.shownAt.x != c.placed.left || c.shownAt.y != c.placed.top;
    EXPECT_EQ(Filtered({WM_MOVE}).size(), moved ? 1u : 0u) << c.what;
    if (moved) {
      EXPECT_EQ(Host().Windows().at(h).rect.left, c.shownAt.x) << c.what;
    }
    DestroyWindow(h);
  }
}

}  // namespace
}  // namespace test
