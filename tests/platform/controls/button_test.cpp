/*
 * Drives button controls with mouse and keyboard input and checks what the parent hears back,
 * along with pushed state, capture, check state, dialog codes and drawn pixels. The usual path is
 * to create a button, clear the notes its creation left, feed input, pump the queue and compare
 * the recorded notes. The owner-draw tests use the same fixture but read the recorded draw
 * requests, whose order and flags show how a press, release or focus change is painted. Input
 * points are in the parent's coordinates, while pixels and item rectangles are in the button's
 * own.
 */
#include "fixture.h"

namespace test {
namespace {

class ButtonTest : public ControlTest {
 protected:
  // Right and bottom are exclusive, so the button is 80 by 30 and covers x 10 to 89. A point at x
  // = 90 is already outside, which the edge case below relies on.
  const RECT kRect{10, 10, 90, 40};
};

struct ClickCase {
  const char* name;
  std::vector<POINT> path;  // press at the first point, move through the rest, release at the last
  std::vector<WORD> expected;
};

TEST_F(ButtonTest, MouseClickNotifiesOnlyWhenReleasedInside) {
  const ClickCase cases[] = {
      {"inside", {{50, 25}}, {BN_CLICKED}},
      {"dragged out", {{50, 25}, {150, 100}}, {}},
      {"out and back", {{50, 25}, {150, 100}, {60, 30}}, {BN_CLICKED}},
      {"edge pixel outside", {{50, 25}, {90, 25}}, {}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = Make("button", "OK", BS_PUSHBUTTON, kRect);
    // Make pumps the queue, so notes caused by creation must be dropped before the input starts.
    ClearNotes();
    Down(c.path.front().x, c.path.front().y);
    Pump();
    // The first point of every path lies inside the button, so the press alone must show it pushed
    // and give it the capture. The capture lets it follow the pointer after it leaves.
    EXPECT_NE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(GetCapture(), b);
    // A one-point path makes no moves: the release comes right where the press was.
    for (std::size_t i = 1; i < c.path.size(); ++i) Move(c.path[i].x, c.path[i].y);
    Up(c.path.back().x, c.path.back().y);
    Pump();
    EXPECT_EQ(Codes(), c.expected);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_EQ(GetCapture(), 0);
    // 100 is the id Make uses when the caller passes none.
    for (const Note& n : Notes(WM_COMMAND)) {
      EXPECT_EQ(n.wParam, 100);
      EXPECT_EQ(n.control, b);
    }
    // The next case puts its button in the same place, so this one must be gone before the next
    // press.
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, SpaceClicksOnRelease) {
  HWND b = Make("button", "OK", BS_PUSHBUTTON, kRect);
  SetFocus(b);
  ClearNotes();
  KeyDown(VK_SPACE);
  Pump();
  EXPECT_NE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  // Going down only changes the look; the notification has to wait for the key to come up.
  EXPECT_TRUE(Codes().empty());
  KeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(Codes(), std::vector<WORD>{BN_CLICKED});
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST_F(ButtonTest, FocusLostWhileSpaceHeldCancelsTheClick) {
  HWND b = Make("button", "OK", BS_PUSHBUTTON, kRect);
  HWND other = Make("button", "Other", BS_PUSHBUTTON, RECT{100, 10, 180, 40}, 101);
  SetFocus(b);
  ClearNotes();
  KeyDown(VK_SPACE);
  Pump();
  // The focus moves while the key is held, so the release goes to a button that saw no press.
  // Codes gathers notes from both buttons, so an empty list proves that neither clicked.
  SetFocus(other);
  KeyUp(VK_SPACE);
  Pump();
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST_F(ButtonTest, DisabledButtonSendsNothing) {
  HWND b = Make("button", "OK", BS_PUSHBUTTON | WS_DISABLED, kRect);
  ClearNotes();
  Click(50, 25);
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(GetCapture(), 0);
  (void)b;
}

TEST_F(ButtonTest, DialogCodesFollowTheStyle) {
  struct Case {
    DWORD style;
    LRESULT code;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_OWNERDRAW, DLGC_BUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_CHECKBOX, DLGC_BUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
  };
  for (const Case& c : cases) {
    HWND b = Make("button", "x", c.style, kRect);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
    DestroyWindow(b);
  }
  HWND b = Make("button", "x", BS_PUSHBUTTON, kRect);
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // The low four bits hold the button kind. BM_SETSTYLE must change these and keep the window
  // bits, hence the check that WS_VISIBLE survives.
  EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  EXPECT_NE(GetWindowLong(b, GWL_STYLE) & WS_VISIBLE, 0);
}

TEST_F(ButtonTest, AutomaticCheckBoxesAndRadioGroups) {
  HWND check = Make("button", "c", BS_AUTOCHECKBOX, RECT{10, 10, 90, 30}, 1);
  Click(20, 20);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  Click(20, 20);
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // WS_GROUP starts a group that runs up to the next control with the same style: r1 and r2 form
  // one, r3 begins another.
  HWND r1 = Make("button", "1", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 50, 90, 70}, 2);
  HWND r2 = Make("button", "2", BS_AUTORADIOBUTTON, RECT{10, 70, 90, 90}, 3);
  HWND r3 = Make("button", "3", BS_AUTORADIOBUTTON | WS_GROUP, RECT{10, 90, 90, 110}, 4);
  // Checked before the clicks, so that clearing which ran past the end of the first group would
  // show up here.
  SendMessage(r3, BM_SETCHECK, BST_CHECKED, 0);
  Click(20, 60);
  Click(20, 80);
  EXPECT_EQ(SendMessage(r1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(r2, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Another group is left alone.
  EXPECT_EQ(SendMessage(r3, BM_GETCHECK, 0, 0), BST_CHECKED);
  // A push button has no check state.
  HWND push = Make("button", "p", BS_PUSHBUTTON, RECT{100, 10, 180, 40}, 5);
  SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

class OwnerDrawTest : public ButtonTest {
 protected:
  struct Draw {
    UINT action;
    UINT state;
  };
  // Reduces the recorded WM_DRAWITEM notes to action and state, in the order received. Which
  // button was drawn is lost, so tests with two buttons read the notes directly when that matters.
  std::vector<Draw> Draws() const {
    std::vector<Draw> out;
    for (const Note& n : Notes(WM_DRAWITEM))
      out.push_back(Draw{n.draw.itemAction, n.draw.itemState});
    return out;
  }
  // Compares the draws since the last clearing, then clears the notes so the next call sees just
  // the following step. A size mismatch returns from this helper before any indexing, but the
  // calling test goes on and the notes stay.
  void ExpectDraws(const std::vector<Draw>& expected) {
    std::vector<Draw> got = Draws();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].action, expected[i].action) << "draw " << i;
      EXPECT_EQ(got[i].state, expected[i].state) << "draw " << i;
    }
    ClearNotes();
  }
};

TEST_F(OwnerDrawTest, RecordDescribesTheButton) {
  HWND b = Make("button", "Play", BS_OWNERDRAW, kRect, 200);
  std::vector<Note> draws = Notes(WM_DRAWITEM);
  // The notes are deliberately not cleared here: the single draw is the one made while Make
  // pumped.
  ASSERT_EQ(draws.size(), 1u);
  const DRAWITEMSTRUCT& d = draws[0].draw;
  EXPECT_EQ(draws[0].wParam, 200);
  EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(d.CtlID, 200u);
  EXPECT_EQ(d.itemID, 0u);
  EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(d.itemState, 0u);
  EXPECT_EQ(d.hwndItem, b);
  EXPECT_NE(d.hDC, 0);
  // The item rectangle starts at the button's own origin: 90 - 10 = 80 wide and 40 - 10 = 30 high.
  EXPECT_EQ(d.rcItem.left, 0);
  EXPECT_EQ(d.rcItem.top, 0);
  EXPECT_EQ(d.rcItem.right, 80);
  EXPECT_EQ(d.rcItem.bottom, 30);
}

TEST_F(OwnerDrawTest, PressReleaseAndFocusSequence) {
  HWND b = Make("button", "Play", BS_OWNERDRAW, kRect, 200);
  HWND other = Make("button", "Stop", BS_OWNERDRAW, RECT{100, 10, 180, 40}, 204);
  ClearNotes();
  // A press on an unfocused button: the focus first, then the pressed look.
  Down(50, 25);
  Pump();
  ExpectDraws({{ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}});
  Move(150, 100);
  Pump();
  // Dragging out removes the pressed look but keeps the focus, so one select draw without
  // ODS_SELECTED is expected.
  ExpectDraws({{ODA_SELECT, ODS_FOCUS}});
  Move(50, 25);
  Pump();
  ExpectDraws({{ODA_SELECT, ODS_SELECTED | ODS_FOCUS}});
  Up(50, 25);
  Pump();
  ExpectDraws({{ODA_SELECT, ODS_FOCUS}});
  SetFocus(other);
  Pump();
  // Read in full because the order across buttons matters: the one losing the focus is drawn
  // first.
  std::vector<Note> away = Notes(WM_DRAWITEM);
  ASSERT_EQ(away.size(), 2u);
  EXPECT_EQ(away[0].draw.hwndItem, b);
  EXPECT_EQ(away[0].draw.itemAction, static_cast<UINT>(ODA_FOCUS));
  EXPECT_EQ(away[0].draw.itemState, 0u);
  EXPECT_EQ(away[1].draw.hwndItem, other);
  EXPECT_EQ(away[1].draw.itemState, static_cast<UINT>(ODS_FOCUS));
}

TEST_F(OwnerDrawTest, ClickNotifiesAfterTheReleaseDraw) {
  Make("button", "Play", BS_OWNERDRAW, kRect, 200);
  ClearNotes();
  Click(50, 25);
  // Guards the index size() - 2 used below.
  ASSERT_GE(notes_.size(), 2u);
  EXPECT_EQ(notes_.back().message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(notes_.back().code, BN_CLICKED);
  EXPECT_EQ(notes_[notes_.size() - 2].message, static_cast<UINT>(WM_DRAWITEM));
  // The draw just before the notification already shows the button released, with the focus left
  // on it.
  EXPECT_EQ(notes_[notes_.size() - 2].draw.itemState, static_cast<UINT>(ODS_FOCUS));
}

TEST_F(OwnerDrawTest, DisabledButtonIsDrawnDisabled) {
  HWND b = Make("button", "Play", BS_OWNERDRAW, kRect, 200);
  ClearNotes();
  EnableWindow(b, FALSE);
  Pump();
  std::vector<Draw> draws = Draws();
  ASSERT_FALSE(draws.empty());
  // Just the last draw is checked, so earlier ones are allowed as long as the final look is the
  // disabled one.
  EXPECT_EQ(draws.back().action, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(draws.back().state, static_cast<UINT>(ODS_DISABLED));
}

TEST_F(ButtonTest, PushButtonOutlineLeavesCornersOut) {
  struct Case {
    DWORD style;
    POINT p;
    COLORREF color;
  };
  // In the 80 by 30 button the last pixel is (79, 29). The plain outline is one pixel thick, so
  // (1, 1) is highlight and (78, 28) shadow; the default button's outline is two thick, which
  // moves the highlight to (2, 2).
  const COLORREF black = RGB(0, 0, 0), face = GetSysColor(COLOR_BTNFACE),
                 white = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  const Case cases[] = {
      {BS_PUSHBUTTON, {0, 0}, face},  // the parent's background shows through the corner
      {BS_PUSHBUTTON, {1, 0}, black},    {BS_PUSHBUTTON, {0, 1}, black},
      {BS_PUSHBUTTON, {1, 1}, white},    {BS_PUSHBUTTON, {78, 28}, shadow},
      {BS_PUSHBUTTON, {77, 27}, shadow}, {BS_DEFPUSHBUTTON, {1, 1}, black},
      {BS_DEFPUSHBUTTON, {2, 2}, white},
  };
  for (const Case& c : cases) {
    HWND b = Make("button", "", c.style, kRect);
    HDC dc = GetDC(b);
    EXPECT_EQ(GetPixel(dc, c.p.x, c.p.y), c.color)
        << "style " << c.style << " at " << c.p.x << "," << c.p.y;
    ReleaseDC(b, dc);
    DestroyWindow(b);
    // Lets the parent repaint the vacated area, since the corner case reads the parent's
    // background.
    Pump();
  }
}

}  // namespace
}  // namespace test
