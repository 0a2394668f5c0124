/*
 * Drives scroll bars with simulated mouse and keyboard input and checks the scroll requests that
 * reach the parent window. A test makes a bar, which also empties the record of messages, then
 * sends input and compares the recorded codes in order. A finished gesture is expected to end in
 * SB_ENDSCROLL and to leave the bar's own position alone. The last two tests turn to the position
 * and range calls and to the bars that belong to a window itself.
 */
#include <functional>

#include "fixture.h"

namespace test {
namespace {

// A horizontal bar from x 10 to 210 at y 100, 17 high, range 0 to 100 at 50: the thumb sits in
// the middle, near x 110.
class ScrollBarTest : public ControlTest {
 protected:
  // The range is set first so that 50 lies inside it. Pumping and then clearing the notes drops
  // what creation and painting sent, so a test sees only what its own input causes.
  HWND Bar(DWORD style = SBS_HORZ, RECT r = RECT{10, 100, 210, 117}) {
    HWND sb = Make("scrollbar", "", style, r, 104);
    SetScrollRange(sb, SB_CTL, 0, 100, TRUE);
    SetScrollPos(sb, SB_CTL, 50, TRUE);
    Pump();
    ClearNotes();
    return sb;
  }
  struct Request {
    UINT message;
    WPARAM code;
    WORD pos;
  };
  // Keeps the order of arrival and takes both directions, so a whole gesture can be compared. For
  // scroll messages the note's code field holds the thumb position, hence its place in pos.
  std::vector<Request> Requests() const {
    std::vector<Request> out;
    for (const Note& n : notes_) {
      if (n.message == WM_HSCROLL || n.message == WM_VSCROLL)
        out.push_back({n.message, n.wParam, n.code});
    }
    return out;
  }
  std::vector<WPARAM> RequestCodes() const {
    std::vector<WPARAM> out;
    for (const Request& r : Requests()) out.push_back(r.code);
    return out;
  }
};

TEST_F(ScrollBarTest, EachAreaSendsItsCode) {
  struct Case {
    const char* name;
    int x;
    WPARAM code;
  };
  const Case cases[] = {
      {"left arrow", 14, SB_LINEUP},
      {"page left", 45, SB_PAGEUP},
      {"page right", 175, SB_PAGEDOWN},
      {"right arrow", 205, SB_LINEDOWN},
  };
  for (const Case& c : cases) {
    HWND sb = Bar();
    Click(c.x, 108);
    EXPECT_EQ(RequestCodes(), (std::vector<WPARAM>{c.code, SB_ENDSCROLL})) << c.name;
    for (const Note& n : Notes(WM_HSCROLL)) EXPECT_EQ(n.control, sb) << c.name;
    // The application moves the thumb; the bar itself does not.
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 50) << c.name;
    DestroyWindow(sb);
  }
}

TEST_F(ScrollBarTest, VerticalBarSendsVScroll) {
  Bar(SBS_VERT, RECT{300, 10, 317, 210});
  Click(308, 205);
  std::vector<Request> r = Requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].message, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(r[0].code, static_cast<WPARAM>(SB_LINEDOWN));
}

TEST_F(ScrollBarTest, ThumbDragTracksThenDropsItsPosition) {
  struct Case {
    int toX;
    WORD final;
  };
  // Both targets lie far outside the bar, so the position must stop at an end of the range: x 1000
  // gives 100 and x -500 gives 0.
  const Case cases[] = {{1000, 100}, {-500, 0}};
  for (const Case& c : cases) {
    HWND sb = Bar();
    Down(110, 108);
    Move(130, 108);
    Move(c.toX, 108);
    Up(c.toX, 108);
    Pump();
    std::vector<Request> r = Requests();
    // Two tracks, one position and one end are the least a drag can send. The check also keeps
    // size() - 3 from wrapping below zero; with four requests it picks index 1, the track at toX.
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r[0].code, static_cast<WPARAM>(SB_THUMBTRACK));
    EXPECT_GT(r[0].pos, 50);  // moved right first
    EXPECT_EQ(r[r.size() - 3].code, static_cast<WPARAM>(SB_THUMBTRACK));
    EXPECT_EQ(r[r.size() - 3].pos, c.final);
    EXPECT_EQ(r[r.size() - 2].code, static_cast<WPARAM>(SB_THUMBPOSITION));
    EXPECT_EQ(r[r.size() - 2].pos, c.final);
    EXPECT_EQ(r.back().code, static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), 50);
    EXPECT_EQ(GetCapture(), 0);
    DestroyWindow(sb);
  }
}

TEST_F(ScrollBarTest, HeldArrowRepeats) {
  Bar();
  DWORD start = GetTickCount();
  bool released = false;
  // The released flag lets the button go up just once, and the unsigned tick difference stays
  // right if the counter wraps. The handler refers to locals of this test, so it is removed before
  // they go.
  Host().SetIdleHandler([&](std::uint32_t) {
    if (!released && GetTickCount() - start >= 700) {
      Up(205, 108);
      released = true;
      return true;
    }
    return false;
  });
  Down(205, 108);
  Pump();
  Host().SetIdleHandler(nullptr);
  std::vector<WPARAM> codes = RequestCodes();
  ASSERT_GE(codes.size(), 4u);
  EXPECT_EQ(codes.back(), static_cast<WPARAM>(SB_ENDSCROLL));
  codes.pop_back();
  for (WPARAM c : codes) EXPECT_EQ(c, static_cast<WPARAM>(SB_LINEDOWN));
  // One at the press, then one after the first delay and one each repeat period.
  EXPECT_GE(codes.size(), 3u);
  EXPECT_LE(codes.size(), 8u);
}

TEST_F(ScrollBarTest, DisabledBarSendsNothing) {
  HWND sb = Bar();
  EnableWindow(sb, FALSE);
  Click(205, 108);
  EXPECT_TRUE(Requests().empty());
  EnableWindow(sb, TRUE);
  EnableScrollBar(sb, SB_CTL, ESB_DISABLE_BOTH);
  Click(205, 108);
  Click(110, 108);
  EXPECT_TRUE(Requests().empty());
  // Frees the left arrow again. The notes are not cleared in between: the clicks before left no
  // requests, so the final list holds the click at 14 alone.
  EnableScrollBar(sb, SB_CTL, ESB_DISABLE_RTDN);
  Click(205, 108);
  Click(14, 108);
  EXPECT_EQ(RequestCodes(), (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, KeysWhenFocused) {
  struct Case {
    unsigned vk;
    WPARAM code;
  };
  const Case cases[] = {{VK_LEFT, SB_LINEUP},   {VK_UP, SB_LINEUP},    {VK_RIGHT, SB_LINEDOWN},
                        {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN},
                        {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
  HWND sb = Bar(SBS_HORZ | WS_TABSTOP);
  SetFocus(sb);
  for (const Case& c : cases) {
    ClearNotes();
    Key(c.vk);
    EXPECT_EQ(RequestCodes(), (std::vector<WPARAM>{c.code, SB_ENDSCROLL})) << "key " << c.vk;
  }
  EXPECT_EQ(SendMessage(sb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBarTest, PositionsStayInTheRange) {
  HWND sb = Bar();
  struct Case {
    int set;
    int old;
    int now;
  };
  // Each step starts from the last result, so the order matters: 150 is cut to 100 and returns the
  // old 70, then -5 becomes 0 and returns 100.
  const Case cases[] = {{70, 50, 70}, {150, 70, 100}, {-5, 100, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SetScrollPos(sb, SB_CTL, c.set, TRUE), c.old);
    EXPECT_EQ(GetScrollPos(sb, SB_CTL), c.now);
  }
  // The position is 0 here, below the new minimum, so the range change must lift it to 10.
  SetScrollRange(sb, SB_CTL, 10, 20, FALSE);
  EXPECT_EQ(GetScrollPos(sb, SB_CTL), 10);
  int lo = 0, hi = 0;
  GetScrollRange(sb, SB_CTL, &lo, &hi);
  EXPECT_EQ(lo, 10);
  EXPECT_EQ(hi, 20);
  // Not a bar: nothing, and no crash.
  EXPECT_EQ(SetScrollPos(Parent(), SB_CTL, 5, TRUE), 0);
  EXPECT_EQ(GetScrollPos(0, SB_VERT), 0);
  // lo and hi still hold 10 and 20, so the zeros show that the call writes them even without a
  // window.
  GetScrollRange(0, SB_HORZ, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
}

TEST_F(ScrollBarTest, WindowBarsComeAndGoWithTheirRange) {
  HWND w = CreateWindow("ControlParent", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 20, 120, 120,
                        Parent(), static_cast<HMENU>(7), 1, nullptr);
  SetScrollRange(w, SB_VERT, 0, 10, TRUE);
  EXPECT_NE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL, 0);
  RECT c{};
  GetClientRect(w, &c);
  // The border takes one pixel from each side, 120 to 118, and the bar takes its width from the
  // rest.
  EXPECT_EQ(c.right, 118 - GetSystemMetrics(SM_CXVSCROLL));
  Pump();
  ClearNotes();
  // The window's own bar reports to the window itself, without a control.
  Click(20 + 118 - GetSystemMetrics(SM_CXVSCROLL) / 2, 20 + 117);
  std::vector<Note> n = Notes(WM_VSCROLL);
  ASSERT_EQ(n.size(), 2u);
  EXPECT_EQ(n[0].wParam, static_cast<WPARAM>(SB_LINEDOWN));
  EXPECT_EQ(n[0].control, 0);
  SetScrollRange(w, SB_VERT, 0, 0, TRUE);
  EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL, 0);
  ShowScrollBar(w, SB_BOTH, TRUE);
  EXPECT_EQ(GetWindowLong(w, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);
}

}  // namespace
}  // namespace test
