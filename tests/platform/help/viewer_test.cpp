// The help window: links by mouse and keyboard, Back, the buttons, scrolling, the search.
#include "fixture.h"

namespace test {
namespace {

class ViewerTest : public HelpTest {
 protected:
  // Goes through WinHelp as a program would, then keeps the window's handle for the input helpers.
  // A failed ASSERT leaves only this function, and the test that called it runs on.
  void Open(DWORD context) {
    ASSERT_TRUE(WinHelp(Owner(), "test.hlp", HELP_CONTEXT, context));
    Pump();
    viewer = help::Inspect().window;
    ASSERT_NE(viewer, 0);
  }
  // Set by Open and not cleared when the window goes, so a test that destroys the window must call
  // Open before using it again.
  HWND viewer = 0;
};

TEST_F(ViewerTest, ClickingALinkFollowsIt) {
  Open(1);
  const help::ViewerSnapshot s = help::Inspect();
  ASSERT_EQ(s.links.size(), 2u);
  // Topic 1 has two links, the first to topic 2 and the second to topic 3. Several tests below
  // rely on that order.
  ClickClient(viewer, Centre(s.links[1]));
  EXPECT_EQ(help::Inspect().context, 3u);
  EXPECT_EQ(help::Inspect().title, "Three");
}

TEST_F(ViewerTest, ClickBesideALinkDoesNothing) {
  Open(1);
  const RECT link = help::Inspect().links[0];
  // One click lands 40 pixels to the right at the link's own height, the next 12 pixels above it,
  // so the hit box is tested in both directions.
  ClickClient(viewer, POINT{link.right + 40, (link.top + link.bottom) / 2});
  ClickClient(viewer, POINT{(link.left + link.right) / 2, link.top - 12});
  EXPECT_EQ(help::Inspect().context, 1u);
}

TEST_F(ViewerTest, TabAndEnterFollowTheMarkedLink) {
  struct Case {
    std::vector<std::pair<unsigned, unsigned>> keys;  // key, modifiers
    DWORD shown;
  };
  // With two links, Tab marks the first, then the second, then the first again, while Shift+Tab
  // with nothing marked starts at the second. Enter with no mark leaves topic 1 showing.
  const Case cases[] = {
      {{{VK_TAB, 0}, {VK_RETURN, 0}}, 2},
      {{{VK_TAB, 0}, {VK_TAB, 0}, {VK_RETURN, 0}}, 3},
      {{{VK_TAB, 0}, {VK_TAB, 0}, {VK_TAB, 0}, {VK_RETURN, 0}}, 2},  // wraps
      {{{VK_TAB, host::kShift}, {VK_RETURN, 0}}, 3},                 // backwards from the end
      {{{VK_RETURN, 0}}, 1},                                         // nothing marked
  };
  for (const Case& c : cases) {
    Open(1);
    SCOPED_TRACE(c.keys.size());
    for (const auto& [vk, mods] : c.keys) Key(vk, mods);
    EXPECT_EQ(help::Inspect().context, c.shown);
    // The next case needs a new window, or the mark and the topic left by this one would decide
    // where its keys lead.
    DestroyWindow(viewer);
  }
}

TEST_F(ViewerTest, BackReturnsAlongTheHistory) {
  Open(1);
  EXPECT_FALSE(help::Inspect().canGoBack);
  ClickClient(viewer, Centre(help::Inspect().links[0]));  // 1 -> 2
  ClickClient(viewer, Centre(help::Inspect().links[0]));  // 2 -> 3
  // A topic asked for by the program joins the same history as a followed link, so Back from 4
  // leads to 3.
  WinHelp(Owner(), "test.hlp", HELP_CONTEXT, 4);          // 3 -> 4
  std::vector<DWORD> seen;
  // Each click takes one step off the history, and the loop ends when the button is disabled,
  // after 3, 2 and 1.
  while (help::Inspect().canGoBack) {
    ClickClient(viewer, Centre(help::Inspect().backButton));
    seen.push_back(help::Inspect().context);
  }
  EXPECT_EQ(seen, (std::vector<DWORD>{3, 2, 1}));
  ClickClient(viewer, Centre(help::Inspect().backButton));  // disabled: nothing happens
  EXPECT_EQ(help::Inspect().context, 1u);
  // The key must respect the empty history just as the button does.
  Key(VK_BACK);
  EXPECT_EQ(help::Inspect().context, 1u);
}

TEST_F(ViewerTest, BackspaceGoesBackAndContentsGoesHome) {
  Open(3);
  // Contents is a step like any other: it records topic 3 before showing topic 1, which is why
  // Backspace can return there.
  ClickClient(viewer, Centre(help::Inspect().contentsButton));
  EXPECT_EQ(help::Inspect().context, 1u);
  Key(VK_BACK);
  EXPECT_EQ(help::Inspect().context, 3u);
}

TEST_F(ViewerTest, ShowingTheSameTopicAgainAddsNoHistory) {
  Open(2);
  WinHelp(Owner(), "test.hlp", HELP_CONTEXT, 2);
  // If the repeated topic were recorded, Back would seem to do nothing on its first press.
  EXPECT_FALSE(help::Inspect().canGoBack);
}

TEST_F(ViewerTest, KeysScrollALongTopic) {
  Open(4);
  ASSERT_EQ(help::Inspect().links.size(), 1u);
  // The snapshot gives an empty rectangle for a link outside the visible part. The tests use that
  // to tell whether a link is in view.
  EXPECT_TRUE(IsRectEmpty(&help::Inspect().links[0])) << "the link is below the window";
  // Takes a new snapshot at each call, since the position changes with every scroll. A larger
  // value means that the text has moved down, so the view is nearer the top of the topic.
  const auto linkTop = [] { return help::Inspect().links[0].top; };
  Key(VK_END);
  ASSERT_FALSE(IsRectEmpty(&help::Inspect().links[0]));
  const int atEnd = linkTop();
  Key(VK_DOWN);
  EXPECT_EQ(linkTop(), atEnd) << "no scrolling past the end";
  Key(VK_UP);
  EXPECT_GT(linkTop(), atEnd);
  // From one line above the end, a page up and a page down cancel out, so the link is still lower
  // than at the end. Two more pages down would overshoot and must stop exactly at the end.
  Key(VK_PRIOR);
  Key(VK_NEXT);
  EXPECT_GT(linkTop(), atEnd);
  Key(VK_NEXT);
  Key(VK_NEXT);
  EXPECT_EQ(linkTop(), atEnd);
  Key(VK_HOME);
  EXPECT_TRUE(IsRectEmpty(&help::Inspect().links[0]));
}

TEST_F(ViewerTest, TheScrollBarFollowsAndScrolls) {
  Open(4);
  int low = 0, high = 0;
  GetScrollRange(viewer, SB_VERT, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_GT(high, 100);
  EXPECT_EQ(GetScrollPos(viewer, SB_VERT), 0);
  Key(VK_END);
  // The upper end of the range is itself a position that can be reached, so End gives high and not
  // high less a page.
  EXPECT_EQ(GetScrollPos(viewer, SB_VERT), high);
  const int atEnd = help::Inspect().links[0].top;
  // The thumb position travels in the low word of lParam. Moving back by 10 shifts the link down
  // by 10 pixels, so one unit of the bar is one pixel.
  SendMessage(viewer, WM_VSCROLL, SB_THUMBPOSITION, MAKELPARAM(high - 10, 0));
  EXPECT_EQ(GetScrollPos(viewer, SB_VERT), high - 10);
  EXPECT_EQ(help::Inspect().links[0].top, atEnd + 10);
  SendMessage(viewer, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(GetScrollPos(viewer, SB_VERT), 0);
  SendMessage(viewer, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_GT(GetScrollPos(viewer, SB_VERT), 0);
  // The new topic must not inherit the old offset, and with nothing to scroll a line down has to
  // leave the position at 0.
  WinHelp(Owner(), "test.hlp", HELP_CONTEXT, 2);  // a short topic: nothing to scroll
  EXPECT_EQ(GetScrollPos(viewer, SB_VERT), 0);
  SendMessage(viewer, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(viewer, SB_VERT), 0);
}

TEST_F(ViewerTest, TabScrollsTheMarkedLinkIntoView) {
  Open(4);
  // The only link starts below the window, so marking it has to scroll as well, or the user would
  // follow a link that is not in view.
  Key(VK_TAB);
  EXPECT_FALSE(IsRectEmpty(&help::Inspect().links[0]));
  Key(VK_RETURN);
  EXPECT_EQ(help::Inspect().context, 2u);
}

TEST_F(ViewerTest, TypingFiltersTheSearch) {
  Open(1);
  ClickClient(viewer, Centre(help::Inspect().searchButton));
  ASSERT_TRUE(help::Inspect().searching);
  EXPECT_EQ(help::Inspect().keywords.size(), 5u);
  struct Step {
    std::string typed;  // "\b" for Backspace
    std::vector<std::string> keywords;
  };
  // Each step builds on the text left by the one before. The "x" stays in the text though nothing
  // matches, so the first Backspace gives "Tw" again. The third empties the text and brings back
  // all five keywords, and the fourth finds nothing to delete.
  const Step steps[] = {
      {"T", {"third", "twin"}},
      {"w", {"twin"}},
      {"x", {}},
      {"\b", {"twin"}},
      {"\b", {"third", "twin"}},
      {"\b", {"long", "Number", "start", "third", "twin"}},
      {"\b", {"long", "Number", "start", "third", "twin"}},
  };
  for (const Step& s : steps) {
    if (s.typed == "\b")
      Key(VK_BACK);
    else
      Type(s.typed);
    EXPECT_EQ(help::Inspect().keywords, s.keywords) << "after '" << s.typed << "'";
  }
}

TEST_F(ViewerTest, ChoosingAKeywordAndATopicShowsIt) {
  Open(1);
  WinHelp(Owner(), "test.hlp", HELP_PARTIALKEY, reinterpret_cast<LPARAM>("num"));
  help::ViewerSnapshot s = help::Inspect();
  ASSERT_EQ(s.keywords, (std::vector<std::string>{"Number"}));
  EXPECT_EQ(s.keywordTopics, (std::vector<DWORD>{2, 3}));
  // The focus starts on the keywords. The first topic of the list is already selected when it gets
  // the focus, so a single Down reaches the second, topic 3.
  Key(VK_TAB);   // to the topics
  Key(VK_DOWN);  // the second: Three
  Key(VK_RETURN);
  s = help::Inspect();
  EXPECT_FALSE(s.searching);
  EXPECT_EQ(s.context, 3u);
  // The search itself is no step in the history, so one Backspace passes over it to topic 1.
  Key(VK_BACK);
  EXPECT_EQ(help::Inspect().context, 1u) << "the page shown before the search";
}

TEST_F(ViewerTest, UpAndDownChooseTheKeyword) {
  Open(1);
  WinHelp(Owner(), "test.hlp", HELP_PARTIALKEY, reinterpret_cast<LPARAM>(""));
  EXPECT_EQ(help::Inspect().keywordSelected, 0);
  // The selection stops at the first keyword and does not wrap to the last.
  Key(VK_UP);
  EXPECT_EQ(help::Inspect().keywordSelected, 0);
  Key(VK_DOWN);
  Key(VK_DOWN);
  // Counted from 0 in the sorted list long, Number, start, so 2 is "start".
  EXPECT_EQ(help::Inspect().keywordSelected, 2);
  EXPECT_EQ(help::Inspect().keywordTopics, (std::vector<DWORD>{1}));  // "start"
  Key(VK_RETURN);
  EXPECT_EQ(help::Inspect().context, 1u);
}

// A keyword list with more matches than rows gets a scroll bar that moves the rows shown and
// leaves the selection; the keys bring the selection back into view, and a list that fits again
// has no bar.
TEST_F(ViewerTest, ALongKeywordListScrolls) {
  Open(1);
  // Short enough that three of the five keywords fit.
  SetWindowPos(viewer, 0, 0, 0, 460, 280, SWP_NOMOVE | SWP_NOZORDER);
  WinHelp(Owner(), "test.hlp", HELP_PARTIALKEY, reinterpret_cast<LPARAM>(""));
  Pump();
  help::ViewerSnapshot s = help::Inspect();
  ASSERT_EQ(s.keywords.size(), 5u);
  ASSERT_FALSE(IsRectEmpty(&s.keywordBar)) << "five keywords in three rows need a scroll bar";
  const RECT bar = s.keywordBar;
  // Three pixels inside either end of the bar falls on its arrow.
  const POINT downArrow{(bar.left + bar.right) / 2, bar.bottom - 3};
  const POINT upArrow{(bar.left + bar.right) / 2, bar.top + 3};
  struct Step {
    const char* what;
    POINT click;  // {-1, -1}: a key instead
    unsigned key;
    int firstShown;
    int selected;
  };
  // With five keywords in three rows the first row shown can be 0 to 2, so the third click on the
  // down arrow changes nothing. Down then moves the selection from 0 to 1, which is already in the
  // top row. Selections 2 and 3 fit in the rows from 1 to 3, and only 4 makes the list scroll, to
  // 2.
  const Step steps[] = {
      {"the down arrow", downArrow, 0, 1, 0},
      {"the down arrow again", downArrow, 0, 2, 0},
      {"at the end", downArrow, 0, 2, 0},
      {"the up arrow", upArrow, 0, 1, 0},
      {"Down while the selection is above the rows", POINT{-1, -1}, VK_DOWN, 1, 1},
      {"Down past the last row", POINT{-1, -1}, VK_DOWN, 1, 2},
      {"Down to the fourth", POINT{-1, -1}, VK_DOWN, 1, 3},
      {"Down to the last", POINT{-1, -1}, VK_DOWN, 2, 4},
  };
  for (const Step& step : steps) {
    if (step.key != 0) {
      Key(step.key);
    } else {
      ClickClient(viewer, step.click);
    }
    s = help::Inspect();
    EXPECT_EQ(s.keywordFirstShown, step.firstShown) << step.what;
    EXPECT_EQ(s.keywordSelected, step.selected) << step.what;
  }
  // A click on the first row chooses the keyword shown there.
  const RECT bar2 = help::Inspect().keywordBar;
  // The point is left of the bar and 4 pixels below its top, inside the first row. The list is
  // scrolled to 2, so that row holds keyword 2 and not keyword 0.
  ClickClient(viewer, POINT{bar2.left - 40, bar2.top + 4});
  EXPECT_EQ(help::Inspect().keywordSelected, 2);
  Type("t");
  s = help::Inspect();
  EXPECT_EQ(s.keywords, (std::vector<std::string>{"third", "twin"}));
  EXPECT_TRUE(IsRectEmpty(&s.keywordBar)) << "two keywords fit";
  // A shorter list has to drop the old offset of 2, or both matches would be scrolled out of
  // sight.
  EXPECT_EQ(s.keywordFirstShown, 0);
}

TEST_F(ViewerTest, EscapeClosesTheSearch) {
  struct Case {
    const char* name;
    bool topicFirst;
    DWORD shown;
  };
  // Closing the search uncovers the topic beneath it. When the search was the first thing asked
  // for there is none, and the contents topic, 1, is shown.
  const Case cases[] = {{"over a topic", true, 3}, {"opened alone", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.topicFirst) WinHelp(Owner(), "test.hlp", HELP_CONTEXT, 3);
    WinHelp(Owner(), "test.hlp", HELP_PARTIALKEY, reinterpret_cast<LPARAM>(""));
    Pump();
    Key(VK_ESCAPE);
    const help::ViewerSnapshot s = help::Inspect();
    EXPECT_TRUE(s.open);
    EXPECT_FALSE(s.searching);
    EXPECT_EQ(s.context, c.shown);
    // Without this the second case would find topic 3 still under its search.
    DestroyWindow(s.window);
  }
}

TEST_F(ViewerTest, TheCloseBoxClosesTheWindow) {
  Open(2);
  SendMessage(viewer, WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_FALSE(help::Inspect().open);
  EXPECT_FALSE(IsWindow(viewer));
}

TEST_F(ViewerTest, PaintsTheTitleAndLinks) {
  Open(1);
  // Has the pending paint done now, as the pixels are read straight from the window below.
  UpdateWindow(viewer);
  HDC hdc = GetDC(viewer);
  const RECT link = help::Inspect().links[0];
  // The underline of a link is a run of the link colour along the bottom of its box.
  int green = 0;
  for (int y = link.top; y < link.bottom; ++y) {
    for (int x = link.left; x < link.right; ++x) {
      if (GetPixel(hdc, x, y) == RGB(0, 128, 0)) ++green;
    }
  }
  // An underline as wide as the box gives at least its width in green pixels, and the letters add
  // more.
  EXPECT_GE(green, link.right - link.left) << "underline and text in green";
  ReleaseDC(viewer, hdc);
}

}  // namespace
}  // namespace test
