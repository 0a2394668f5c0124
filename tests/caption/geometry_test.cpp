// The frame's properties and style at creation, the caption size accessors, the rectangles of
// the caption's parts, the client area, the hit test and the minimum tracking size.
#include "fixture.h"

namespace test {
namespace {

using GeometryTest = CaptionTest;

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// GetClientRect starts at (0, 0), so the rectangle is moved by the screen position of the client
// origin to compare it with the caption parts.
RECT ClientOnScreen(HWND h) {
  RECT c;
  GetClientRect(h, &c);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  OffsetRect(&c, o.x, o.y);
  return c;
}

TEST_F(GeometryTest, CreationGivesTheFrameItsPropertiesAndDropsTheDialogFrame) {
  HWND plain = Make(WS_SYSMENU | WS_MINIMIZEBOX, RECT{10, 10, 210, 110});
  HWND top = Make(kMiniStyle, RECT{10, 10, 210, 110});
  // The sizes asserted here all come from this half. The later tests read 13 from a mini window,
  // which makes half 10: ibSize starts as 11 and GetCaptionSize, one more than the property, reads
  // 12. After the increase made by Mini they are 12 and 13.
  int half = GetSystemMetrics(SM_CYCAPTION) / 2;
  for (HWND h : {plain, top}) {
    EXPECT_EQ(GetProp(h, "ibSize"), half + 1);
    EXPECT_EQ(GetProp(h, "ibFlag"), 0);
  }
  EXPECT_EQ(GetCaptionSize(top), static_cast<UINT>(half + 2));
  EXPECT_EQ(newShell, 1) << "the platform reports 3.10";

  DWORD plainStyle = static_cast<DWORD>(GetWindowLong(plain, GWL_STYLE));
  DWORD topStyle = static_cast<DWORD>(GetWindowLong(top, GWL_STYLE));
  EXPECT_EQ(plainStyle & WS_CAPTION, static_cast<DWORD>(WS_CAPTION))
      << "no caption bit: the platform's frame is left alone";
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this equality shows that the dialog frame
  // was taken off and the border kept.
  EXPECT_EQ(topStyle & WS_CAPTION, static_cast<DWORD>(WS_BORDER));

  // The program's own increase: read the size and set it plus one.
  HWND mini = Mini();
  EXPECT_EQ(GetCaptionSize(mini), static_cast<UINT>(half + 3));
  EXPECT_EQ(GetProp(mini, "ibSize"), half + 2);
}

TEST_F(GeometryTest, SetCaptionSizeRecalculatesTheFrameAndZeroChangesNothing) {
  HWND h = Mini();
  RECT before = ClientOnScreen(h);
  // A size of 0 is refused with a zero result, and both the stored size and the client area stay
  // as they were.
  EXPECT_EQ(SetCaptionSize(h, 0), 0);
  EXPECT_EQ(GetCaptionSize(h), 13u);
  EXPECT_TRUE(Same(ClientOnScreen(h), before));

  // The result reports success rather than change: setting the present 13 again still gives
  // nonzero.
  EXPECT_NE(SetCaptionSize(h, GetCaptionSize(h)), 0) << "setting what was read";
  EXPECT_EQ(GetCaptionSize(h), 13u);
  EXPECT_NE(SetCaptionSize(h, 21), 0);
  EXPECT_EQ(GetProp(h, "ibSize"), 20);
  // The size 21 is stored as 20. The window's top is at 50 with a border of 1, so the caption
  // starts at 51 and the client area at 71.
  EXPECT_EQ(ClientOnScreen(h).top, 51 + 20) << "the client area follows at once";
}

TEST_F(GeometryTest, RectanglesOfTheParts) {
  struct Case {
    const char* what;
    DWORD style;
    RECT caption, sysBox, minBox, maxBox, client;  // screen; an empty one means "absent"
  };
  // Windows at (10, 20), 200 x 100, caption thickness 11 (as created).
  const Case cases[] = {
      {"top caption in a sizing frame with both boxes",
       WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_TOP,
       {14, 24, 206, 35},
       {14, 24, 24, 34},
       {185, 24, 195, 35},
       {196, 24, 206, 35},
       {14, 35, 206, 116}},
      {"left caption in a modal dialog frame with both boxes",
       DS_MODALFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_LEFT,
       {15, 25, 26, 115},
       {15, 25, 25, 35},
       {15, 94, 26, 104},
       {15, 105, 26, 115},
       {26, 25, 205, 115}},
      {"both caption bits give a left caption",
       WS_SYSMENU | SMCAP_LEFT | SMCAP_TOP,
       {11, 21, 22, 119},
       {11, 21, 21, 31},
       {},
       {},
       {22, 21, 209, 119}},
      {"top caption with a maximize box only and no system menu",
       WS_MAXIMIZEBOX | SMCAP_TOP,
       {11, 21, 209, 32},
       {},
       {},
       {199, 21, 209, 32},
       {11, 32, 209, 119}},
  };
  for (const Case& c : cases) {
    HWND h = Make(c.style, RECT{10, 20, 210, 120});
    struct Part {
      const char* name;
      BOOL (*get)(HWND, LPRECT);
      RECT want;
    };
    const Part parts[] = {{"caption", GetCaptionRect, c.caption},
                          {"system-menu box", GetSysMenuBoxRect, c.sysBox},
                          {"minimize box", GetMinBoxRect, c.minBox},
                          {"maximize box", GetMaxBoxRect, c.maxBox}};
    for (const Part& p : parts) {
      // Starts out non-empty, so an absent part passes only if the call really empties the
      // rectangle.
      RECT got{1, 2, 3, 4};
      BOOL exists = p.get(h, &got);
      // An empty expected rectangle stands for a missing part, for which the call must also return
      // FALSE.
      EXPECT_EQ(exists, IsRectEmpty(&p.want) ? FALSE : TRUE) << c.what << ": " << p.name;
      EXPECT_TRUE(Same(got, p.want))
          << c.what << ": " << p.name << " " << Show(got) << ", want " << Show(p.want);
    }
    RECT client = ClientOnScreen(h);
    EXPECT_TRUE(Same(client, c.client)) << c.what << ": client " << Show(client);
    DestroyWindow(h);
  }
}

TEST_F(GeometryTest, TheMiniWindowLayout) {
  const int X = 100, Y = 50;
  HWND h = Mini(X, Y);
  RECT r;
  ASSERT_TRUE(GetCaptionRect(h, &r));
  // The caption is 12 thick here, one more than at creation, so the boxes are 11 long. The
  // system-menu box is 11 both ways and leaves one row and one column of the bar beside it, while
  // the minimize box fills the full 12 rows.
  EXPECT_TRUE(Same(r, RECT{X + 1, Y + 1, X + 121, Y + 13})) << Show(r);
  ASSERT_TRUE(GetSysMenuBoxRect(h, &r));
  EXPECT_TRUE(Same(r, RECT{X + 1, Y + 1, X + 12, Y + 12})) << Show(r);
  ASSERT_TRUE(GetMinBoxRect(h, &r));
  EXPECT_TRUE(Same(r, RECT{X + 110, Y + 1, X + 121, Y + 13})) << Show(r);
  EXPECT_FALSE(GetMaxBoxRect(h, &r));
  EXPECT_EQ(ClientOnScreen(h).top, Y + 13);
  // Boxes counted from the end: n = 2 lies left of the minimize box; n < 1 does not exist.
  ASSERT_TRUE(GetCaptionButtonRect(h, 2, &r));
  // The minimize box starts at X + 110. One separator column before it puts this box's right edge
  // at X + 109, and its length of 11 puts the left edge at X + 98.
  EXPECT_TRUE(Same(r, RECT{X + 98, Y + 1, X + 109, Y + 13})) << Show(r);
  EXPECT_FALSE(GetCaptionButtonRect(h, 0, &r));
  EXPECT_TRUE(IsRectEmpty(&r));
}

TEST_F(GeometryTest, WithoutACaptionBitNoPartExists) {
  // All the box styles are present, so only the missing SMCAP bit can be the reason that no part
  // is found.
  HWND h = Make(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, RECT{10, 20, 210, 120});
  RECT r{1, 2, 3, 4};
  EXPECT_FALSE(GetCaptionRect(h, &r));
  EXPECT_TRUE(IsRectEmpty(&r));
  EXPECT_FALSE(GetSysMenuBoxRect(h, &r));
  EXPECT_FALSE(GetMinBoxRect(h, &r));
  EXPECT_FALSE(GetMaxBoxRect(h, &r));
  EXPECT_FALSE(GetCaptionRect(0x7777, &r)) << "an invalid window";
}

LRESULT HitAt(HWND h, int x, int y) {
  // The message takes screen coordinates packed into lParam, so a point can be probed without
  // moving the mouse.
  return SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

TEST_F(GeometryTest, HitTest) {
  struct Case {
    const char* what;
    int x, y;
    LRESULT hit;
  };
  {
    SCOPED_TRACE("the mini window at (100, 50), s = 12");
    HWND h = Mini(100, 50);
    // The inside runs from 101 to 221 and the caption rows from 51 to 62. Right edges are
    // exclusive: the system-menu box covers 101 to 111, so 112 is already caption. The minimize
    // box starts at 221 - 11 = 210, which leaves column 209 as its separator.
    const Case cases[] = {
        {"system-menu box", 105, 55, HTSYSMENU},
        {"its last pixel", 111, 61, HTSYSMENU},
        {"the line after the box", 112, 55, HTCAPTION},
        {"the last row under the box", 105, 62, HTCAPTION},
        {"the bar", 150, 55, HTCAPTION},
        {"the separator before the minimize box", 209, 55, HTCAPTION},
        {"minimize box", 215, 55, HTMINBUTTON},
        {"minimize box, last row", 215, 62, HTMINBUTTON},
        {"client", 150, 70, HTCLIENT},
        {"border", 100, 55, HTBORDER},
        {"outside", 300, 300, HTNOWHERE},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(h, c.x, c.y), c.hit) << c.what;
    DestroyWindow(h);
  }
  {
    SCOPED_TRACE("top caption with both boxes in a sizing frame: R = 206, T = 24, s = 11");
    HWND h = Make(WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_TOP,
                  RECT{10, 20, 210, 120});
    // With R = 206 and s = 11 the three columns are 194, 195 and 196: the last of the minimize
    // box, the separator, and the first of the maximize box.
    const Case cases[] = {
        {"R - s - 1", 194, 24, HTMINBUTTON},
        {"R - s, the separator", 195, 24, HTCAPTION},
        {"R - s + 1", 196, 24, HTMAXBUTTON},
        {"sizing edge", 11, 60, HTLEFT},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(h, c.x, c.y), c.hit) << c.what;
    DestroyWindow(h);
  }
  {
    SCOPED_TRACE("left caption with both boxes: L = 11, B = 119, s = 11");
    HWND h = Make(WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_LEFT,
                  RECT{10, 20, 210, 120});
    // Counting up from B = 119, the maximize box covers rows 109 to 118, row 108 separates, and
    // the minimize box covers 98 to 107. The system-menu box ends before row 31 and column 21, and
    // both of those still belong to the 11-pixel bar.
    const Case cases[] = {
        {"system-menu box", 12, 22, HTSYSMENU},
        {"the row after the box", 12, 31, HTCAPTION},
        {"the last column beside the box", 21, 22, HTCAPTION},
        {"maximize box", 15, 115, HTMAXBUTTON},
        {"the separator above it", 15, 108, HTCAPTION},
        {"minimize box", 15, 100, HTMINBUTTON},
        {"client", 100, 60, HTCLIENT},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(h, c.x, c.y), c.hit) << c.what;
  }
}

TEST_F(GeometryTest, HitTestResetsTheMenuFlagUnlessOverTheBox) {
  HWND h = Mini(100, 50);
  struct Case {
    int x, y;
    int flagAfter;
  };
  const Case cases[] = {{105, 55, 1}, {150, 55, 0}, {150, 70, 0}, {300, 300, 0}};
  for (const Case& c : cases) {
    // Set again for each point, because the previous probe may have cleared it. Only the point
    // inside the system-menu box may leave it at 1.
    SetProp(h, "ibFlag", 1);
    HitAt(h, c.x, c.y);
    EXPECT_EQ(GetProp(h, "ibFlag"), c.flagAfter) << c.x << ", " << c.y;
  }

  // Minimized, the platform answers and the flag still follows the answer.
  ShowWindow(h, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(h));
  RECT wr;
  GetWindowRect(h, &wr);
  // Two pixels in from the corner is a point certain to lie within the minimized window, wherever
  // the platform put it.
  LPARAM inside = MAKELPARAM(wr.left + 2, wr.top + 2);
  SetProp(h, "ibFlag", 1);
  // Comparing with DefWindowProc shows that the caption code adds no answer of its own while
  // minimized; the flag must be reset all the same.
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, inside), DefWindowProc(h, WM_NCHITTEST, 0, inside));
  EXPECT_EQ(GetProp(h, "ibFlag"), 0);
}

// Along the caption the minimum is the boxes plus twice the thickness, 22; across it, both frame
// edges, 8, plus 10. Three boxes on top give 30 + 22 = 52 by 18, and no boxes 22 by 18. On the
// left the system-menu box adds 10 and the other two 11 each, which gives 18 by 54.
TEST_F(GeometryTest, MinimumTrackingSizeOfASizingFrame) {
  struct Case {
    const char* what;
    DWORD style;
    POINT minTrack;
  };
  // s = 11: boxes 10 pixels along each; frame 4.
  const Case cases[] = {
      {"top, three boxes", WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_TOP,
       POINT{30 + 22, 8 + 10}},
      // The widths are right - left: across the caption for the two boxes of a left caption.
      {"left, three boxes",
       WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_LEFT,
       POINT{8 + 10, 10 + 11 + 11 + 22}},
      {"top, no boxes", WS_THICKFRAME | SMCAP_TOP, POINT{22, 18}},
      {"no sizing frame: untouched", WS_SYSMENU | SMCAP_TOP, POINT{-5, -6}},
      {"no caption bit: untouched", WS_THICKFRAME | WS_SYSMENU, POINT{-5, -6}},
  };
  for (const Case& c : cases) {
    HWND h = Make(c.style, RECT{10, 20, 210, 120});
    MINMAXINFO mmi{};
    // Negative sizes cannot come out of the calculation, so finding them afterwards proves that
    // the structure was left alone.
    mmi.ptMinTrackSize = POINT{-5, -6};
    SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize.x, c.minTrack.x) << c.what;
    EXPECT_EQ(mmi.ptMinTrackSize.y, c.minTrack.y) << c.what;
    DestroyWindow(h);
  }
}

TEST_F(GeometryTest, PropertiesGoWithTheWindow) {
  HWND h = Mini();
  // SmallCaptionProc removes them at WM_NCDESTROY; a window that reads them afterwards sees 0.
  SendMessage(h, WM_NCDESTROY, 0, 0);
  // GetProp returns 0 for a property that does not exist, so the caption size reads as 0 + 1 = 1.
  EXPECT_EQ(GetProp(h, "ibSize"), 0);
  EXPECT_EQ(GetProp(h, "ibFlag"), 0);
  EXPECT_EQ(GetCaptionSize(h), 1u);
  RECT r;
  // The message was only sent, so the window and its style bits are still there. The caption
  // therefore still exists, with no thickness.
  ASSERT_TRUE(GetCaptionRect(h, &r));
  EXPECT_EQ(r.bottom - r.top, 0) << "a caption of thickness 0";
}

}  // namespace
}  // namespace test
