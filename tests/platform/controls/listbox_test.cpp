/*
 * Checks list boxes in single, extended and multiple selection mode, along with their index
 * errors, item data, sorting, scrolling and height. Positions are derived from the measured height
 * of the list's font, so a test names an item and the fixture works out where to click. Selection
 * is tested by replaying steps on a fresh list and comparing the resulting set of indexes; other
 * tests send messages directly and compare the replies. Lists are returned with their items added
 * and the notes cleared.
 */
#include <set>

#include "fixture.h"

namespace test {
namespace {

class ListBoxTest : public ControlTest {
 protected:
  // The base part runs first because the measurement needs the parent window. Item height is taken
  // from the ANSI_VAR_FONT text metrics, and the previous font goes back into the device context
  // before it is released.
  void SetUp() override {
    ControlTest::SetUp();
    HDC dc = GetDC(Parent());
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(Parent(), dc);
    itemHeight_ = tm.tmHeight;
  }
  // A list at (10, 10), 100 wide, rows items high, with the given items.
  HWND List(DWORD style, int rows, const std::vector<const char*>& items) {
    // The extra 2 pixels are the top and bottom border, so exactly the given number of rows fits.
    // LBS_NOINTEGRALHEIGHT stops the list from adjusting that height itself.
    HWND lb = Make("listbox", "", style | LBS_NOINTEGRALHEIGHT,
                   RECT{10, 10, 110, 10 + rows * itemHeight_ + 2});
    for (const char* t : items) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    Pump();
    ClearNotes();
    return lb;
  }
  // The middle of item i (top index 0) in the parent, for a list with a border.
  int ItemY(int i) const { return 11 + i * itemHeight_ + itemHeight_ / 2; }

  // Gives one form of answer for both kinds of list: a set of indexes, empty when nothing is
  // selected. The style decides which message to use, since the multiple-selection messages return
  // LB_ERR on a single-selection list.
  std::set<int> Selected(HWND lb) {
    std::set<int> out;
    if ((GetWindowLong(lb, GWL_STYLE) & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL)) == 0) {
      LRESULT cur = SendMessage(lb, LB_GETCURSEL, 0, 0);
      if (cur != LB_ERR) out.insert(static_cast<int>(cur));
      return out;
    }
    int items[64];
    // Reads at most 64 indexes. An error reply of -1 would skip the loop and leave the set empty.
    LRESULT n = SendMessage(lb, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(items));
    for (LRESULT k = 0; k < n; ++k) out.insert(items[k]);
    // Cross-checks the list's own count against the indexes it returned, on each call for a
    // multiple-selection list.
    EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), n);
    return out;
  }

  int itemHeight_ = 0;
};

// One user action on the list.
struct Step {
  // DragTo takes no starting item: the drag presses on item 1 and passes over item 2 before it
  // reaches its target.
  enum Kind { ClickItem, KeyPress, DragTo } kind;
  int value;  // the item, or the virtual key
  unsigned mods = 0;
};

// Runs on a new list of six items, so the steps start with nothing selected and valid indexes are
// 0 to 5.
struct SelectionCase {
  const char* name;
  DWORD style;
  std::vector<Step> steps;
  std::set<int> expected;
};

TEST_F(ListBoxTest, SelectionSequences) {
  using S = Step;
  // A shift click selects from the anchor, which the last plain click set, and drops the earlier
  // range: after 3, shift 5 and shift 1 the result is 1 to 3, not 1 to 5. A ctrl click toggles one
  // item: 1, shift 3, ctrl 5 and ctrl 2 give 1, 3 and 5.
  const unsigned shift = host::kShift, ctrl = host::kCtrl;
  const SelectionCase cases[] = {
      {"single click", 0, {{S::ClickItem, 2}}, {2}},
      {"single reclick", 0, {{S::ClickItem, 2}, {S::ClickItem, 4}}, {4}},
      {"single keys", 0, {{S::ClickItem, 2}, {S::KeyPress, VK_DOWN}, {S::KeyPress, VK_DOWN}}, {4}},
      {"single home end", 0, {{S::ClickItem, 2}, {S::KeyPress, VK_END}}, {5}},
      {"single up at top", 0, {{S::ClickItem, 0}, {S::KeyPress, VK_UP}}, {0}},
      {"single drag", 0, {{S::DragTo, 3}}, {3}},
      {"extended shift click",
       LBS_EXTENDEDSEL,
       {{S::ClickItem, 1}, {S::ClickItem, 3, shift}},
       {1, 2, 3}},
      {"extended ctrl toggles",
       LBS_EXTENDEDSEL,
       {{S::ClickItem, 1},
        {S::ClickItem, 3, shift},
        {S::ClickItem, 5, ctrl},
        {S::ClickItem, 2, ctrl}},
       {1, 3, 5}},
      {"extended plain click clears",
       LBS_EXTENDEDSEL,
       {{S::ClickItem, 1}, {S::ClickItem, 3, shift}, {S::ClickItem, 4}},
       {4}},
      {"extended shift range from anchor",
       LBS_EXTENDEDSEL,
       {{S::ClickItem, 3}, {S::ClickItem, 5, shift}, {S::ClickItem, 1, shift}},
       {1, 2, 3}},
      {"extended drag", LBS_EXTENDEDSEL, {{S::DragTo, 4}}, {1, 2, 3, 4}},
      {"extended shift arrows",
       LBS_EXTENDEDSEL,
       {{S::ClickItem, 2}, {S::KeyPress, VK_DOWN, shift}, {S::KeyPress, VK_DOWN, shift}},
       {2, 3, 4}},
      {"extended arrow clears",
       LBS_EXTENDEDSEL,
       {{S::ClickItem, 2}, {S::KeyPress, VK_DOWN, shift}, {S::KeyPress, VK_DOWN}},
       {4}},
      {"extended ctrl moves caret, ctrl space toggles",
       LBS_EXTENDEDSEL,
       {{S::ClickItem, 0},
        {S::KeyPress, VK_DOWN, ctrl},
        {S::KeyPress, VK_DOWN, ctrl},
        {S::KeyPress, VK_SPACE, ctrl}},
       {0, 2}},
      {"multiple clicks toggle",
       LBS_MULTIPLESEL,
       {{S::ClickItem, 1}, {S::ClickItem, 3}, {S::ClickItem, 1}},
       {3}},
      {"multiple arrows move the caret, space toggles",
       LBS_MULTIPLESEL,
       {{S::ClickItem, 1}, {S::KeyPress, VK_DOWN}, {S::KeyPress, VK_SPACE}},
       {1, 2}},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Eight rows for six items keep the list from scrolling, which ItemY depends on because it
    // assumes top index 0.
    HWND lb = List(c.style | WS_BORDER | LBS_NOTIFY, 8, {"a", "b", "c", "d", "e", "f"});
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::ClickItem:
          Click(50, ItemY(s.value), s.mods);
          break;
        case Step::KeyPress:
          Key(s.value, s.mods);
          break;
        case Step::DragTo:
          // Goes through item 2 so that the list sees movement between the press and the target.
          // For target 4 an extended list must end with 1 to 4, a single one with the target
          // alone.
          Down(50, ItemY(1));
          Move(50, ItemY(2));
          Move(50, ItemY(s.value));
          Up(50, ItemY(s.value));
          Pump();
          break;
      }
    }
    EXPECT_EQ(Selected(lb), c.expected);
    // The next list takes the same place, so this one must be gone before it gets clicks.
    DestroyWindow(lb);
    Pump();
  }
}

TEST_F(ListBoxTest, DoubleClickSendsSelChangeThenDblClkTogether) {
  HWND lb = List(WS_BORDER | LBS_NOTIFY | LBS_EXTENDEDSEL, 8, {"a", "b", "c"});
  Click(50, ItemY(1));
  // Moves the host's clock by hand, which makes the gap between the clicks exactly 120 and the
  // tick checks below exact.
  Host().Advance(120);
  Click(50, ItemY(1));
  std::vector<Note> n = Notes(WM_COMMAND);
  std::vector<WORD> codes;
  for (const Note& x : n) codes.push_back(x.code);
  // The first click gives the focus and selects; the second reports the selection again before the
  // double click.
  EXPECT_EQ(codes, (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
  // Protects the indexing below, because the comparison above does not stop the test.
  ASSERT_EQ(n.size(), 4u);
  // Equal ticks show that both notifications come from the same click.
  EXPECT_EQ(n[2].tick, n[3].tick);
  EXPECT_EQ(n[3].tick - n[1].tick, 120u);
  EXPECT_EQ(Selected(lb), std::set<int>{1});
}

TEST_F(ListBoxTest, WithoutNotifyOnlyFocusIsReported) {
  List(WS_BORDER, 8, {"a", "b", "c"});
  Click(50, ItemY(1));
  Host().Advance(100);
  Click(50, ItemY(1));
  // The second click would count as a double click in a list with LBS_NOTIFY, yet without the
  // style neither it nor the selection is reported.
  EXPECT_EQ(Codes(), std::vector<WORD>{LBN_SETFOCUS});
}

TEST_F(ListBoxTest, ErrorsForBadIndexesAndWrongSelectionKind) {
  HWND single = List(WS_BORDER, 8, {"a", "b", "c"});
  HWND multi = List(WS_BORDER | LBS_EXTENDEDSEL, 8, {"a", "b", "c"});
  // Matches no item at first, so the search for it fails until a later row inserts it.
  const char* text = "zz";
  char buffer[16];
  int items[4];
  struct Case {
    const char* name;
    HWND lb;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT expected;
  };
  const auto p = [](const void* v) { return reinterpret_cast<LPARAM>(v); };
  // The rows share two lists and run in order. The failing ones must leave three items behind,
  // since the last rows build on that: inserting at 3 appends "zz", whose length is then 2, and
  // deleting it returns the 3 items left. Setting the selection to -1 returns LB_ERR although it
  // is the way to clear it. The search from 1 begins at the item after it and wraps round to "a"
  // at 0.
  const Case cases[] = {
      {"text length past end", single, LB_GETTEXTLEN, 3, 0, LB_ERR},
      {"text length of -1", single, LB_GETTEXTLEN, static_cast<WPARAM>(-1), 0, LB_ERR},
      {"text past end", single, LB_GETTEXT, 3, p(buffer), LB_ERR},
      {"delete past end", single, LB_DELETESTRING, 3, 0, LB_ERR},
      {"insert beyond the end", single, LB_INSERTSTRING, 4, p(text), LB_ERR},
      {"set data past end", single, LB_SETITEMDATA, 3, 7, LB_ERR},
      {"get data past end", single, LB_GETITEMDATA, 3, 0, LB_ERR},
      {"get sel past end", multi, LB_GETSEL, 3, 0, LB_ERR},
      {"set cursel past end", single, LB_SETCURSEL, 7, 0, LB_ERR},
      {"cursel with none", single, LB_GETCURSEL, 0, 0, LB_ERR},
      {"cursel -1 clears", single, LB_SETCURSEL, static_cast<WPARAM>(-1), 0, LB_ERR},
      {"set top past end", single, LB_SETTOPINDEX, 3, 0, LB_ERR},
      {"set caret past end", single, LB_SETCARETINDEX, 3, 0, LB_ERR},
      {"find nothing", single, LB_FINDSTRING, static_cast<WPARAM>(-1), p(text), LB_ERR},
      {"setsel on single", single, LB_SETSEL, TRUE, 0, LB_ERR},
      {"selcount on single", single, LB_GETSELCOUNT, 0, 0, LB_ERR},
      {"selitems on single", single, LB_GETSELITEMS, 4, p(items), LB_ERR},
      {"selitemrange on single", single, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 1), LB_ERR},
      {"setcursel on multi", multi, LB_SETCURSEL, 0, 0, LB_ERR},
      {"setsel past end", multi, LB_SETSEL, TRUE, 3, LB_ERR},
      // The valid neighbours of the cases above.
      {"insert at the end", single, LB_INSERTSTRING, 3, p(text), 3},
      {"find is a prefix without case", single, LB_FINDSTRING, static_cast<WPARAM>(-1), p("B"), 1},
      {"find wraps from start", single, LB_FINDSTRING, 1, p("a"), 0},
      {"text length", single, LB_GETTEXTLEN, 3, 0, 2},
      {"delete returns the count", single, LB_DELETESTRING, 3, 0, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(c.lb, c.message, c.wParam, c.lParam), c.expected) << c.name;
  }
}

TEST_F(ListBoxTest, ItemDataAndSelectionFollowTheirItems) {
  HWND lb = List(WS_BORDER | LBS_MULTIPLESEL, 10, {"0", "1", "2", "3", "4", "5", "6", "7"});
  // Data of 100 plus the index gives each item a mark that shows where it went after later shifts.
  for (int i = 0; i < 8; ++i) SendMessage(lb, LB_SETITEMDATA, i, 100 + i);
  for (int i : {2, 5, 6}) SendMessage(lb, LB_SETSEL, TRUE, i);
  // Item 2 was selected and vanishes with its selection; 5 and 6 move down to 4 and 5. The reply
  // is the number of items left.
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 2, 0), 7);
  EXPECT_EQ(Selected(lb), (std::set<int>{4, 5}));
  // The item that was at 5 is now at 4 and still carries 105.
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 4, 0), 105);
  SendMessage(lb, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("new"));
  // An insertion at the front moves the selected items up by one, and the new item starts
  // unselected with data 0.
  EXPECT_EQ(Selected(lb), (std::set<int>{5, 6}));
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 0, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 100);
  // The range runs past the end and is cut to the eight items there are.
  SendMessage(lb, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 20));
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 8);
  // An index of -1 addresses all items at once.
  SendMessage(lb, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 0);
  char buffer[16];
  // The reply is the text length without the terminator.
  EXPECT_EQ(SendMessage(lb, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 3);
  EXPECT_STREQ(buffer, "new");
  SendMessage(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), 0);
}

TEST_F(ListBoxTest, SortOnlyWithTheStyle) {
  struct Case {
    DWORD style;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {LBS_SORT, {"Apple", "fig", "pear"}},
      {0, {"pear", "Apple", "fig"}},
  };
  for (const Case& c : cases) {
    HWND lb = List(WS_BORDER | c.style, 8, {"pear", "Apple", "fig"});
    std::vector<std::string> got;
    // Reads the items back by index, because with LBS_SORT each added string goes to its sorted
    // place instead of the end.
    for (int i = 0; i < 3; ++i) {
      char buffer[16];
      SendMessage(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
      got.emplace_back(buffer);
    }
    EXPECT_EQ(got, c.expected) << "style " << c.style;
    DestroyWindow(lb);
  }
}

TEST_F(ListBoxTest, ScrollBarAppearsWhenItemsOverflow) {
  HWND lb = List(WS_BORDER | WS_VSCROLL, 3, {"a", "b"});
  // Two items fit in three rows, so the list drops the scroll bar it was created with until it is
  // needed.
  EXPECT_EQ(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL, 0);
  for (const char* t : {"c", "d", "e"})
    SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  EXPECT_NE(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL, 0);
  int lo = -1, hi = -1;
  GetScrollRange(lb, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  // The range covers top indexes, not items: five items less three visible rows give 2 as the
  // largest.
  EXPECT_EQ(hi, 2);

  // The bar's lower arrow, in the parent: the list's right edge less the border.
  RECT wr{};
  GetWindowRect(lb, &wr);
  // The window rectangle is in screen coordinates, which equal the parent's here. One pixel of
  // border and half the bar's width lead to the middle of the bar.
  int x = wr.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2;
  Click(x, wr.bottom - 4);
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_EQ(GetScrollPos(lb, SB_VERT), 1);
  Click(x, wr.top + 3);
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);

  // The keyboard brings the caret into view.
  SetFocus(lb);
  Key(VK_END);
  // The caret goes to item 4, and with three rows the view must start at 2 to show it.
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 2);
  EXPECT_EQ(GetScrollPos(lb, SB_VERT), 2);
  SendMessage(lb, LB_SETTOPINDEX, 0, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
  // A top index past the last full page stops at the last full page.
  SendMessage(lb, LB_SETTOPINDEX, 4, 0);
  // 4 is a valid index, so the message is accepted, but the view stops where items 2 to 4 fill it.
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 2);

  SendMessage(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(GetWindowLong(lb, GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(ListBoxTest, IntegralHeightDropsThePartialRow) {
  HWND lb =
      Make("listbox", "", WS_BORDER, RECT{10, 10, 110, 10 + 3 * itemHeight_ + 2 + itemHeight_ / 2});
  RECT c{};
  GetClientRect(lb, &c);
  EXPECT_EQ(c.bottom, 3 * itemHeight_);
}

}  // namespace
}  // namespace test
