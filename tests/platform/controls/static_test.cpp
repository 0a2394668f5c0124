/*
 * Checks what plain display controls paint, mostly by reading single pixels back from their device
 * contexts, and how controls ask their parent for colours. The parent's answer is set through the
 * fixture's brush and text colour, and the asks come back as WM_CTLCOLOR notes. Tests that loop
 * over styles destroy the control and clear the notes after each round, so that one case cannot
 * satisfy the next. The later tests do the same pixel checks on the read-out and the recessed box.
 */
#include "fixture.h"
#include "kovactrl/kovactrl.h"

namespace test {
namespace {

class StaticTest : public ControlTest {
 protected:
  // The columns of a window's client area that hold a pixel of colour c.
  static std::vector<int> Columns(HWND hwnd, COLORREF c) {
    // Stops at the first hit in a column, so each x appears at most once and in rising order.
    // Callers rely on this to take front() and back() as the left and right edges of the text.
    RECT r{};
    GetClientRect(hwnd, &r);
    HDC dc = GetDC(hwnd);
    std::vector<int> out;
    for (int x = 0; x < r.right; ++x) {
      for (int y = 0; y < r.bottom; ++y) {
        if (GetPixel(dc, x, y) == c) {
          out.push_back(x);
          break;
        }
      }
    }
    ReleaseDC(hwnd, dc);
    return out;
  }
};

TEST_F(StaticTest, TextAsksTheParentForColoursAndUsesThem) {
  struct Case {
    DWORD style;
    int minX, maxX;  // where the text's pixels must lie, of 0..200
  };
  const Case cases[] = {
      {SS_LEFT, 0, 60},
      {SS_CENTER, 70, 130},
      {SS_RIGHT, 140, 200},
  };
  // Set before the control is made, because the asks and pixels are read straight after Make. Cyan
  // on black lets Columns find the text without matching the background.
  ctlColorBrush_ = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  ctlTextColor_ = RGB(0, 255, 255);
  for (const Case& c : cases) {
    HWND s = Make("static", "Hi", c.style, RECT{10, 10, 210, 30});
    std::vector<Note> asks = Notes(WM_CTLCOLOR);
    ASSERT_FALSE(asks.empty());
    EXPECT_EQ(asks.back().code, CTLCOLOR_STATIC);
    EXPECT_EQ(asks.back().control, s);
    EXPECT_NE(asks.back().wParam, 0);
    HDC dc = GetDC(s);
    EXPECT_EQ(GetPixel(dc, 199, 19), RGB(0, 0, 0)) << "background from the parent's brush";
    ReleaseDC(s, dc);
    std::vector<int> cyan = Columns(s, RGB(0, 255, 255));
    ASSERT_FALSE(cyan.empty()) << "style " << c.style;
    EXPECT_GE(cyan.front(), c.minX) << "style " << c.style;
    EXPECT_LE(cyan.back(), c.maxX) << "style " << c.style;
    DestroyWindow(s);
    ClearNotes();
  }
}

TEST_F(StaticTest, ClicksPassThroughToTheParent) {
  Make("static", "Label", SS_LEFT | WS_VISIBLE, RECT{10, 10, 60, 30});
  Click(20, 15);
  auto downs = Notes(WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  // For WM_LBUTTONDOWN the note's code holds x. The label starts at x 10, so a click in its own
  // coordinates would give 10 instead of 20.
  EXPECT_EQ(downs[0].code, 20) << "the parent gets the click in its own coordinates";
}

TEST_F(StaticTest, SetTextRepaints) {
  HWND s = Make("static", "", SS_LEFT, RECT{10, 10, 210, 30});
  ClearNotes();
  // The colours change only after the first paint, so yellow pixels can come from the repaint
  // alone.
  ctlColorBrush_ = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  ctlTextColor_ = RGB(255, 255, 0);
  SetWindowText(s, "New");
  Pump();
  EXPECT_FALSE(Notes(WM_CTLCOLOR).empty());
  EXPECT_FALSE(Columns(s, RGB(255, 255, 0)).empty());
}

TEST_F(StaticTest, FramesAndRectanglesUseSystemColoursWithoutAsking) {
  struct Case {
    DWORD style;
    COLORREF edge;
    COLORREF inside;  // the parent's face shows inside a frame
  };
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const Case cases[] = {
      {SS_BLACKFRAME, GetSysColor(COLOR_WINDOWFRAME), face},
      {SS_WHITEFRAME, GetSysColor(COLOR_WINDOW), face},
      {SS_GRAYFRAME, GetSysColor(COLOR_BACKGROUND), face},
      {SS_BLACKRECT, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)},
      {SS_GRAYRECT, GetSysColor(COLOR_BACKGROUND), GetSysColor(COLOR_BACKGROUND)},
  };
  for (const Case& c : cases) {
    HWND s = Make("static", "", c.style, RECT{10, 10, 60, 40});
    EXPECT_TRUE(Notes(WM_CTLCOLOR).empty()) << "style " << c.style;
    HDC dc = GetDC(s);
    // The control is 50 by 30, so (0, 0) and (49, 29) are opposite corners and (25, 15) is well
    // inside any frame.
    EXPECT_EQ(GetPixel(dc, 0, 0), c.edge) << "style " << c.style;
    EXPECT_EQ(GetPixel(dc, 49, 29), c.edge) << "style " << c.style;
    EXPECT_EQ(GetPixel(dc, 25, 15), c.inside) << "style " << c.style;
    ReleaseDC(s, dc);
    DestroyWindow(s);
    Pump();
    ClearNotes();
  }
}

TEST_F(StaticTest, OtherControlsAskWithTheirOwnType) {
  struct Case {
    const char* cls;
    DWORD style;
    WORD type;
  };
  const Case cases[] = {
      {"edit", WS_BORDER, CTLCOLOR_EDIT},
      {"listbox", WS_BORDER, CTLCOLOR_LISTBOX},
      {"scrollbar", SBS_HORZ, CTLCOLOR_SCROLLBAR},
      {"button", BS_CHECKBOX, CTLCOLOR_BTN},
  };
  for (const Case& c : cases) {
    HWND h = Make(c.cls, "x", c.style, RECT{10, 10, 110, 30});
    std::vector<Note> asks = Notes(WM_CTLCOLOR);
    ASSERT_FALSE(asks.empty()) << c.cls;
    EXPECT_EQ(asks.back().code, c.type) << c.cls;
    EXPECT_EQ(asks.back().control, h) << c.cls;
    DestroyWindow(h);
    ClearNotes();
  }
}

TEST_F(StaticTest, FontDefaultsAndFollowsSetFont) {
  HWND s = Make("static", "x", SS_LEFT, RECT{10, 10, 110, 30});
  EXPECT_EQ(SendMessage(s, WM_GETFONT, 0, 0), 0);
  HFONT f = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  SendMessage(s, WM_SETFONT, f, FALSE);
  EXPECT_EQ(SendMessage(s, WM_GETFONT, 0, 0), f);
  // The control still holds the font handle, so it goes before the font is deleted.
  DestroyWindow(s);
  DeleteObject(f);
}

class DigitalTest : public ControlTest {};

TEST_F(DigitalTest, SegmentsLitForTheFirstCharacter) {
  // Sample points of the segments of a 14 x 25 read-out.
  struct Segment {
    char name;
    POINT p;
  };
  const Segment segments[] = {{'a', {7, 2}},  {'b', {11, 6}}, {'c', {11, 17}}, {'d', {7, 22}},
                              {'e', {2, 17}}, {'f', {2, 6}},  {'g', {7, 12}}};
  struct Case {
    const char* text;
    const char* lit;
  };
  // The lit column is a set of segment letters. "23" lights the same ones as "2", since only the
  // first character counts, while an empty text and "x" light none.
  const Case cases[] = {{"8", "abcdefg"}, {"1", "bc"},   {"7", "abc"}, {"2", "abdeg"},
                        {"0", "abcdef"},  {"4", "bcfg"}, {"-", "g"},   {"23", "abdeg"},
                        {"", ""},         {"x", ""}};
  // One window serves all cases, so each change of text must also put out segments that the text
  // before had lit.
  HWND d = Make("KOVADigital", "0", 0, RECT{10, 10, 24, 35});
  for (const Case& c : cases) {
    SetWindowText(d, c.text);
    Pump();
    HDC dc = GetDC(d);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << c.text;
    for (const Segment& s : segments) {
      // For "4" the set is "bcfg": segment a is not found, so its point (7, 2) must have the unlit
      // colour.
      bool on = std::string(c.lit).find(s.name) != std::string::npos;
      EXPECT_EQ(GetPixel(dc, s.p.x, s.p.y), on ? kovactrl::kLit : kovactrl::kUnlit)
          << "text '" << c.text << "' segment " << s.name;
    }
    ReleaseDC(d, dc);
  }
}

TEST_F(DigitalTest, ColonShowsTwoDots) {
  HWND d = Make("KOVADigital", ":", 0, RECT{10, 10, 16, 35});
  HDC dc = GetDC(d);
  int lit = 0;
  // Counts lit pixels down one column of the 6 by 25 window. Four is enough for two small dots,
  // and the dark row 12 checked below proves a gap between them.
  for (int y = 0; y < 25; ++y) lit += GetPixel(dc, 3, y) == kovactrl::kLit ? 1 : 0;
  EXPECT_GE(lit, 4);
  EXPECT_EQ(GetPixel(dc, 3, 12), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 0, 0));
  ReleaseDC(d, dc);
}

TEST_F(DigitalTest, GrayBoxIsRecessed) {
  HWND g = Make("KOVAGrayBox", "", WS_DISABLED, RECT{10, 10, 110, 60});
  HDC dc = GetDC(g);
  // Light is taken to fall from the upper left: shadow on the top and left edges and highlight on
  // the bottom and right make the box look sunk.
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, 0, 30), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(GetPixel(dc, 99, 49), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, 50, 49), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(GetPixel(dc, 50, 25), RGB(0, 0, 0));
  ReleaseDC(g, dc);
  // Disabled, it leaves clicks to its parent.
  ClearNotes();
  // The search goes by position and finds disabled children too; (50, 30) lies inside the box's 10
  // to 110 by 10 to 60.
  HWND under = ChildWindowFromPoint(Parent(), POINT{50, 30});
  EXPECT_EQ(under, g);
}

}  // namespace
}  // namespace test
