// The classic frame: hit testing, the move loop, the caption boxes and the system commands.
#include "fixture.h"

namespace test {
namespace {

constexpr DWORD kCaptioned =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class FrameTest : public UserTest {
 protected:
  // Leaves a 200 x 150 window at screen (100, 50). The log is cleared after pumping, so a test
  // sees none of the messages of creation and first painting.
  void SetUp() override {
    UserTest::SetUp();
    win = TopLevel(kCaptioned, RECT{100, 50, 300, 200});
    Pump();
    Log().clear();
  }
  RECT Rect() {
    RECT r;
    GetWindowRect(win, &r);
    return r;
  }
  HWND win = 0;
};

TEST_F(FrameTest, HitTestTable) {
  struct Case {
    int x, y;  // window coordinates
    LRESULT hit;
  };
  // The right and bottom edges are exclusive: in the 200-wide window x = 199 is still border,
  // while 200 and -1 are outside.
  const Case cases[] = {
      {5, 5, HTSYSMENU},   {19, 5, HTCAPTION},    {100, 5, HTCAPTION},  {170, 5, HTMINBUTTON},
      {180, 5, HTCAPTION}, {190, 5, HTMAXBUTTON}, {100, 19, HTCAPTION}, {100, 60, HTCLIENT},
      {0, 60, HTBORDER},   {199, 149, HTBORDER},  {-1, 60, HTNOWHERE},  {200, 60, HTNOWHERE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // WM_NCHITTEST takes screen coordinates, so the window's origin is added: case (170, 5) is
    // sent as (270, 55).
    EXPECT_EQ(SendMessage(win, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 50 + c.y)), c.hit);
  }
  RECT client;
  GetClientRect(win, &client);
  // One border column on each side leaves 200 - 2 = 198. Vertically the client loses the top 20
  // rows and one border row at the bottom, 129 in all.
  EXPECT_EQ(client.right, 198);
  EXPECT_EQ(client.bottom, 150 - 20 - 1);
}

TEST_F(FrameTest, ThickFrameEdgesAndUnknownFrameParts) {
  // Placed at the screen origin, so that window and screen coordinates are the same in the cases
  // below.
  HWND sizing = TopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200});
  struct Case {
    int x, y;
    LRESULT hit;
  };
  const Case cases[] = {{1, 100, HTLEFT},     {298, 100, HTRIGHT}, {150, 1, HTTOP},
                        {150, 198, HTBOTTOM}, {1, 1, HTTOPLEFT},   {298, 198, HTBOTTOMRIGHT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(SendMessage(sizing, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit);
  }
  // A frame part the default frame does not lay out itself answers HTNOWHERE.
  WNDCLASS wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    LRESULT r = DefWindowProc(h, m, w, l);
    // Moves the client's top 12 rows further down after the default layout, which leaves a strip
    // between border and client that belongs to neither. Row 5 falls into it, row 0 is border and
    // row 30 is client.
    if (m == WM_NCCALCSIZE) reinterpret_cast<RECT*>(l)->top += 12;
    return r;
  };
  wc.lpszClassName = "ExtraStrip";
  RegisterClass(&wc);
  HWND strip = CreateWindow("ExtraStrip", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 400, 0, 100, 60, 0,
                            0, 1, nullptr);
  EXPECT_EQ(DefWindowProc(strip, WM_NCHITTEST, 0, MAKELPARAM(450, 5)), HTNOWHERE);
  EXPECT_EQ(DefWindowProc(strip, WM_NCHITTEST, 0, MAKELPARAM(450, 0)), HTBORDER);
  EXPECT_EQ(DefWindowProc(strip, WM_NCHITTEST, 0, MAKELPARAM(450, 30)), HTCLIENT);
}

std::vector<int> loopHookCodes;

// Returning 0 lets the message go on; a nonzero result would tell the loop that the hook had
// handled it.
DWORD RecordingHook(int code, WPARAM, LPARAM) {
  loopHookCodes.push_back(code);
  return 0;
}

TEST_F(FrameTest, CaptionDragRunsTheMoveLoop) {
  loopHookCodes.clear();
  SetWindowsHook(WH_MSGFILTER, RecordingHook);
  // Screen (200, 60) is window (100, 10), in the caption. The whole drag is supplied before the
  // one Pump, so the loop that the press starts has its moves and its release to work through.
  MouseDown(200, 60);
  MouseMove(215, 70);
  MouseMove(230, 80);
  MouseUp(230, 80);
  Pump();
  UnhookWindowsHook(WH_MSGFILTER, RecordingHook);
  RECT r = Rect();
  // The pointer travelled (30, 20) from press to release, so the origin goes from (100, 50) to
  // (130, 70) and the size stays.
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(Host().Windows().at(win).rect.left, 130);
  EXPECT_EQ(GetCapture(), 0);
  // Without this check the loop below would pass even if the hook had never been called.
  ASSERT_FALSE(loopHookCodes.empty());
  for (int code : loopHookCodes) EXPECT_EQ(code, MSGF_MOVE);
}

TEST_F(FrameTest, EscapeCancelsTheMove) {
  MouseDown(200, 60);
  MouseMove(260, 90);
  // No button release follows: Escape alone has to end the loop, put the window back and give up
  // the capture.
  Key(VK_ESCAPE, true);
  Pump();
  RECT r = Rect();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(FrameTest, MinimizeBoxActsOnlyWhenReleasedOverIt) {
  struct Case {
    const char* name;
    std::vector<POINT> moves;
    POINT release;
    bool minimized;
  };
  const Case cases[] = {
      {"inside", {}, {270, 55}, true},
      {"left and released outside", {{150, 120}}, {150, 120}, false},
      {"left and came back", {{150, 120}, {272, 56}}, {272, 56}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window, which an earlier case may have left minimized. The second that
    // passes next keeps this press from pairing with the previous one as a double click.
    ShowWindow(win, SW_RESTORE);
    Host().Advance(1000);
    MouseDown(270, 55);
    for (POINT p : c.moves) MouseMove(p.x, p.y);
    MouseUp(c.release.x, c.release.y);
    Pump();
    EXPECT_EQ(IsIconic(win) != 0, c.minimized);
    EXPECT_EQ(Host().Windows().at(win).minimized, c.minimized);
  }
}

TEST_F(FrameTest, MaximizeAndRestore) {
  // Window (190, 5), the maximize box in the hit-test table.
  MouseDown(290, 55);
  MouseUp(290, 55);
  Pump();
  ASSERT_TRUE(IsZoomed(win));
  RECT r = Rect();
  // The one-pixel border lies outside on both sides, so the client spans 0 to 640.
  EXPECT_EQ(r.left, -1);
  EXPECT_EQ(r.right, 641);
  SendMessage(win, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(win));
  r = Rect();
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 200);
}

TEST_F(FrameTest, DoubleClickOnTheSystemBoxCloses) {
  MouseDown(105, 55);
  MouseUp(105, 55);
  // 50 ms is short enough for the second press at window (5, 5) to count as a double click.
  Host().Advance(50);
  MouseDown(105, 55);
  MouseUp(105, 55);
  Pump();
  EXPECT_FALSE(IsWindow(win));
}

TEST_F(FrameTest, DoubleClickOnTheMenuBarIsAPressToo) {
  // A quick second click on the menu bar must open the menu again, not be lost.
  SendMessage(win, WM_NCLBUTTONDBLCLK, HTMENU, MAKELPARAM(200, 60));
  bool sent = false;
  // Compares the whole wParam, so the command must arrive with its low four bits clear.
  for (const Logged& l : Log()) sent |= l.message == WM_SYSCOMMAND && l.wParam == SC_MOUSEMENU;
  EXPECT_TRUE(sent);
}

TEST_F(FrameTest, SystemCommands) {
  SendMessage(win, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(win));
  SendMessage(win, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(win));
  SendMessage(win, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(win));
}

}  // namespace
}  // namespace test
