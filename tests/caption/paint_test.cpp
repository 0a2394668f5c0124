// Painting of the caption: the exact pixels of the boxes, bevels and arrows, the bar and frame
// line colours, the title rules, and golden images of whole captions.
#include <cstdlib>
#include <string>

#include "fixture.h"
#include "gdi/png.h"

namespace test {
namespace {

// Expected colours for exact comparison. Navy is the active bar and white the inactive one, while
// white also serves as the highlight of the bevels and as the active title.
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Tests force a repaint, or change activation with WM_NCACTIVATE, and then read pixels back in
// window coordinates. Small parts are compared with letter pictures, titles by the columns or rows
// they touch, and whole captions with stored images.
class PaintTest : public CaptionTest {
 protected:
  void TearDown() override {
    // One test sets this global to 0. It is put back here so that a failed assertion in that test
    // cannot switch off titles for the tests after it.
    newShell = 1;
    CaptionTest::TearDown();
  }
  // The top-left corner of a screen rectangle in the window's coordinates.
  static POINT Corner(HWND h, BOOL (*part)(HWND, LPRECT)) {
    RECT r, wr;
    part(h, &r);
    GetWindowRect(h, &wr);
    return POINT{r.left - wr.left, r.top - wr.top};
  }
  // Columns of the bar (window coordinates, rows top..bottom - 1) that hold a pixel other than
  // the bar colour.
  static std::vector<int> InkColumns(HWND h, RECT bar, COLORREF barColor) {
    std::vector<int> out;
    for (int x = bar.left; x < bar.right; ++x) {
      for (int y = bar.top; y < bar.bottom; ++y) {
        if (Pixel(h, x, y) != barColor) {
          out.push_back(x);
          break;
        }
      }
    }
    return out;
  }
  // The same scan by rows, for left captions, whose text runs vertically.
  static std::vector<int> InkRows(HWND h, RECT bar, COLORREF barColor) {
    std::vector<int> out;
    for (int y = bar.top; y < bar.bottom; ++y) {
      for (int x = bar.left; x < bar.right; ++x) {
        if (Pixel(h, x, y) != barColor) {
          out.push_back(y);
          break;
        }
      }
    }
    return out;
  }
};

// One letter per pixel: k black, w white, g grey, n navy and a dot for the face colour. Placed at
// (1, 1), the first 11 columns are the box, the twelfth is its separator and the thirteenth the
// first column of the bar; the last row is the frame line.
const std::vector<std::string> kSysBox12 = {
    "...........kn", "...........kn", "...........kn", "...........kn",
    "..kkkkkkk..kn", "..kwwwwwkg.kn", "..kkkkkkkg.kn", "...ggggggg.kn",
    "...........kn", "...........kn", "...........kn", "kkkkkkkkkkkkk",
};

// Placed at x = 108: the bar's last column, the separator, then a face of 11 columns from x = 110.
// The arrow narrows from 7 pixels to 1 over four rows.
const std::vector<std::string> kMinRaised12 = {
    "nkwwwwwwwwwwg", "nkw.........g", "nkw.........g", "nkw.........g",
    "nkw.kkkkkkk.g", "nkw..kkkkk..g", "nkw...kkk...g", "nkw....k....g",
    "nkw.........g", "nkw.........g", "nkggggggggggg", "kkkkkkkkkkkkk",
};

// Pressed, the face keeps only a grey band on the left and top, and the arrow moves one pixel
// right and one down.
const std::vector<std::string> kMinPressed12 = {
    "nkggggggggggg", "nkg..........", "nkg..........", "nkg..........",
    "nkg..........", "nkg..kkkkkkk.", "nkg...kkkkk..", "nkg....kkk...",
    "nkg.....k....", "nkg..........", "nkg..........", "kkkkkkkkkkkkk",
};

TEST_F(PaintTest, TheMiniWindowCaptionPixelByPixel) {
  HWND h = Mini(100, 50);
  SetActiveWindow(h);
  Repaint(h);
  ExpectArt(h, 1, 1, kSysBox12, "system-menu box, its separator and the bar");
  ExpectArt(h, 108, 1, kMinRaised12, "raised minimize box");
  // The window is made without a title, so every pixel between the two boxes must have the bar
  // colour.
  for (int x = 13; x < 109; ++x) {
    for (int y = 1; y < 12; ++y) ASSERT_EQ(Pixel(h, x, y), kNavy) << x << ", " << y;
  }
  for (int x = 1; x < 121; ++x) EXPECT_EQ(Pixel(h, x, 12), kBlack) << "frame line at " << x;
  EXPECT_EQ(Pixel(h, 0, 0), kBlack) << "the platform's border";
  EXPECT_EQ(Pixel(h, 50, 13), kWhite) << "the client area starts below the frame line";

  // The third argument picks the box, TRUE for minimize and FALSE for maximize, and the last one
  // says whether it is drawn pressed.
  DrawCaptionButton(0, h, TRUE, TRUE);
  ExpectArt(h, 108, 1, kMinPressed12, "pressed minimize box");
  DrawCaptionButton(0, h, TRUE, FALSE);
  ExpectArt(h, 108, 1, kMinRaised12, "raised again");

  DrawSysMenuBox(0, h, TRUE);
  EXPECT_EQ(Pixel(h, 1, 1), RGB(63, 63, 63)) << "inverted face";
  // (4, 6) is the first white pixel of the line in the box's picture, and inverting white gives
  // black. The separator beside the box is black already and must stay so, hence the check at x =
  // 12.
  EXPECT_EQ(Pixel(h, 4, 6), kBlack) << "inverted white line";
  EXPECT_EQ(Pixel(h, 12, 1), kBlack) << "the separator is not inverted";
  DrawSysMenuBox(0, h, FALSE);
  ExpectArt(h, 1, 1, kSysBox12, "system-menu box after the menu");
}

TEST_F(PaintTest, MaximizeBoxArrowFollowsTheWindowState) {
  HWND h = Make(WS_SYSMENU | WS_MAXIMIZEBOX | SMCAP_TOP, RECT{100, 50, 300, 150});
  // The size includes the frame line: 13 leaves s = 12 and a face of 11 by 11, as in the picture
  // below.
  SetCaptionSize(h, 13);
  Repaint(h);
  POINT c = Corner(h, GetMaxBoxRect);
  ExpectArt(
      h, c.x, c.y,
      {"wwwwwwwwwwg", "w.........g", "w.........g", "w.........g", "w....k....g", "w...kkk...g",
       "w..kkkkk..g", "w.kkkkkkk.g", "w.........g", "w.........g", "ggggggggggg", "kkkkkkkkkkk"},
      "up arrow");
  ShowWindow(h, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(IsZoomed(h));
  Repaint(h);
  // Maximizing moves the box, so its corner has to be looked up again before the second picture is
  // compared.
  c = Corner(h, GetMaxBoxRect);
  ExpectArt(
      h, c.x, c.y,
      {"wwwwwwwwwwg", "w....k....g", "w...kkk...g", "w..kkkkk..g", "w.kkkkkkk.g", "w.........g",
       "w.kkkkkkk.g", "w..kkkkk..g", "w...kkk...g", "w....k....g", "ggggggggggg", "kkkkkkkkkkk"},
      "double arrow while maximized");
}

// The sizes lie around the points where the drawing changes. The pressed band grows from one pixel
// to two at s = 20, and the second shadow line appears at s = 21. The arrow does not always move
// by the width of the band: at 20 its tip goes from (8, 7) to (11, 10), three pixels each way, but
// at 21 only two.
TEST_F(PaintTest, BevelAndArrowByCaptionSize) {
  struct Case {
    int s;
    bool secondShadow;
    // Width in pixels of the grey band along the left and top of a pressed face.
    int t;
    POINT raisedTip;
    int raisedBase, raisedBaseLeft;  // the widest row and its first column (7 pixels)
    POINT pressedTip;
  };
  // Face-relative coordinates of the maximize box's face, (s - 1) x (s - 1).
  const Case cases[] = {
      {13, false, 1, {5, 4}, 7, 2, {6, 5}},  // glyph area exactly half the caption: shrunk
      {19, false, 1, {8, 7}, 10, 5, {9, 8}},
      {20, false, 2, {8, 7}, 10, 5, {11, 10}},
      {21, true, 2, {9, 8}, 11, 6, {11, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("s = " + std::to_string(c.s));
    HWND h = Make(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_TOP, RECT{20, 20, 320, 120});
    SetCaptionSize(h, c.s + 1);
    Repaint(h);
    POINT o = Corner(h, GetMaxBoxRect);
    auto at = [&](int x, int y) { return Pixel(h, o.x + x, o.y + y); };
    // With s = 13 the face covers 0 to 11, so last is 11 and row 12 is the frame line.
    int last = c.s - 2;  // the face's last column and row
    EXPECT_EQ(at(0, 0), kWhite);
    EXPECT_EQ(at(last, 0), kGrey);
    EXPECT_EQ(at(0, last), kGrey);
    EXPECT_EQ(at(last, last + 1), kBlack) << "the frame line under the face";
    EXPECT_EQ(at(last - 1, 5), c.secondShadow ? kGrey : kFace) << "second shadow column";
    EXPECT_EQ(at(5, last - 1), c.secondShadow ? kGrey : kFace) << "second shadow row";
    EXPECT_EQ(at(c.raisedTip.x, c.raisedTip.y), kBlack) << "tip";
    EXPECT_EQ(at(c.raisedTip.x, c.raisedTip.y - 1), kFace) << "above the tip";
    EXPECT_EQ(at(c.raisedBaseLeft, c.raisedBase), kBlack) << "base, first pixel";
    EXPECT_EQ(at(c.raisedBaseLeft + 6, c.raisedBase), kBlack) << "base, last pixel";
    EXPECT_EQ(at(c.raisedBaseLeft - 1, c.raisedBase), kFace) << "before the base";
    EXPECT_EQ(at(c.raisedBaseLeft + 7, c.raisedBase), kFace) << "after the base";
    EXPECT_EQ(at(c.raisedBaseLeft, c.raisedBase + 1), kFace) << "below the base";

    DrawCaptionButton(0, h, FALSE, TRUE);
    // The band fills columns 0 to t - 1. With t = 2, column 1 is still grey and column 2 is face;
    // row 8 crosses the band below the corner.
    EXPECT_EQ(at(c.t - 1, 8), kGrey) << "pressed band";
    EXPECT_EQ(at(c.t, 8), kFace) << "after the pressed band";
    EXPECT_EQ(at(8, c.t - 1), kGrey);
    EXPECT_EQ(at(last, last), kFace) << "no shadow when pressed";
    EXPECT_EQ(at(c.pressedTip.x, c.pressedTip.y), kBlack) << "pressed tip";
    EXPECT_EQ(at(c.pressedTip.x, c.pressedTip.y - 1), kFace) << "above the pressed tip";
    DestroyWindow(h);
  }
}

TEST_F(PaintTest, SmallCaptionHasAPlainSystemMenuBox) {
  HWND h = Mini(100, 50);
  // At this size the box is 3 by 3 pixels and is drawn without the white line and its shadow.
  SetCaptionSize(h, 5);  // s = 4
  Repaint(h);
  ExpectArt(h, 1, 1, {"...k", "...k", "...k", "kkkk"}, "plain box, separator, frame line");
}

TEST_F(PaintTest, BarColourFollowsActivation) {
  HWND h = Mini(100, 50, "CD");
  SendMessage(h, WM_NCACTIVATE, FALSE, 0);
  // The two samples are opposite corners of the bar, top left and bottom right, which the short
  // centred title does not reach.
  EXPECT_EQ(Pixel(h, 13, 1), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(Pixel(h, 108, 11), GetSysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(Pixel(h, 13, 12), kBlack);
  SendMessage(h, WM_NCACTIVATE, TRUE, 0);
  EXPECT_EQ(Pixel(h, 13, 1), kNavy);
  EXPECT_EQ(Pixel(h, 108, 11), kNavy);

  // WM_NCPAINT asks the platform which window is active.
  SetActiveWindow(h);
  Repaint(h);
  EXPECT_EQ(Pixel(h, 13, 1), kNavy);
}

TEST_F(PaintTest, TitleOnlyWithTheNewShellAndInTheTextColour) {
  HWND h = Mini(100, 50, "Mini CD");
  // The bar lies between the separators at x = 12 and x = 109 and above the frame line at y = 12;
  // right and bottom are exclusive.
  RECT bar{13, 1, 109, 12};
  SendMessage(h, WM_NCACTIVATE, TRUE, 0);
  std::vector<int> ink = InkColumns(h, bar, kNavy);
  ASSERT_FALSE(ink.empty()) << "a title";
  // Roughly centred in the bar.
  EXPECT_LT(std::abs((ink.front() - bar.left) - (bar.right - 1 - ink.back())), 4);
  bool white = false;
  for (int x = ink.front(); x <= ink.back() && !white; ++x) {
    for (int y = bar.top; y < bar.bottom; ++y) white = white || Pixel(h, x, y) == kWhite;
  }
  EXPECT_TRUE(white) << "COLOR_CAPTIONTEXT when active";

  SendMessage(h, WM_NCACTIVATE, FALSE, 0);
  bool black = false;
  for (int x = bar.left; x < bar.right && !black; ++x) {
    for (int y = bar.top; y < bar.bottom; ++y) black = black || Pixel(h, x, y) == kBlack;
  }
  EXPECT_TRUE(black) << "COLOR_INACTIVECAPTIONTEXT when inactive";

  newShell = 0;
  // With newShell at 0 the bar must be one plain colour in both states, navy when active and white
  // when inactive.
  for (BOOL active : {TRUE, FALSE}) {
    SendMessage(h, WM_NCACTIVATE, active, 0);
    EXPECT_TRUE(InkColumns(h, bar, active ? kNavy : kWhite).empty()) << "no title, " << active;
  }
}

TEST_F(PaintTest, LongTitlesStartAtTheBarStartAndStayInside) {
  const char* longTitle = "A title far too long for any small caption bar";
  {
    SCOPED_TRACE("top caption");
    HWND h = Mini(100, 50, longTitle);
    SendMessage(h, WM_NCACTIVATE, TRUE, 0);
    std::vector<int> ink = InkColumns(h, RECT{13, 1, 109, 12}, kNavy);
    ASSERT_FALSE(ink.empty());
    // One column of slack at the start and two at the end allow for blank pixels at the edges of
    // the letters.
    EXPECT_LE(ink.front(), 14) << "starts at the bar's left edge";
    EXPECT_GE(ink.back(), 106) << "runs to the bar's right edge";
    ExpectArt(h, 1, 1, {"...........k", "...........k", "..........."}, "box untouched");
    ExpectArt(h, 109, 1, {"kwwwwwwwwwwg", "kw.........g"}, "box untouched");
    DestroyWindow(h);
  }
  {
    SCOPED_TRACE("left caption");
    // s = 11; in window coordinates the bar is (1, 12) to (12, 77), between the system-menu
    // box and the two boxes at the bottom; its last column is the frame line.
    HWND h = Make(WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_LEFT,
                  RECT{10, 20, 210, 120}, longTitle);
    SendMessage(h, WM_NCACTIVATE, TRUE, 0);
    // Stops at x = 11, before the frame column. That column is black all the way down and would
    // make every row count as ink.
    RECT bar{1, 12, 11, 77};
    std::vector<int> rows = InkRows(h, bar, kNavy);
    ASSERT_FALSE(rows.empty()) << "rotated text is drawn";
    // The text reads upwards, so its start is at the bottom: the bar's last row is 76 and ink must
    // appear at 73 or below. The end is cut off at the top, next to row 12.
    EXPECT_GE(rows.back(), 73) << "starts at the bar's bottom";
    EXPECT_LE(rows.front(), 13) << "clipped at the bar's top";
    for (int y : {1, 11, 77, 98}) EXPECT_EQ(Pixel(h, 11, y), kBlack) << "frame column at " << y;
    POINT o = Corner(h, GetMinBoxRect);
    // One row above the box's corner, to take in the separator. The last letter of each row is the
    // frame column at x = 11.
    ExpectArt(h, o.x, o.y - 1, {"kkkkkkkkkkk", "wwwwwwwwwgk"},
              "the separator and the minimize box's top row");
    DestroyWindow(h);
  }
}

TEST_F(PaintTest, AnOverlongTitleKeepsItsFirstCharacter) {
  // One letter and a long run of blanks: centred, the letter would fall before the bar.
  const std::string title = "l" + std::string(80, ' ');
  {
    HWND h = Mini(100, 50, title.c_str());
    SendMessage(h, WM_NCACTIVATE, TRUE, 0);
    std::vector<int> ink = InkColumns(h, RECT{13, 1, 109, 12}, kNavy);
    ASSERT_FALSE(ink.empty()) << "the letter is drawn";
    EXPECT_LE(ink.back(), 16) << "at the bar's left edge";
    DestroyWindow(h);
  }
  HWND h = Make(WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_LEFT,
                RECT{10, 20, 210, 120}, title.c_str());
  SendMessage(h, WM_NCACTIVATE, TRUE, 0);
  std::vector<int> rows = InkRows(h, RECT{1, 12, 11, 77}, kNavy);
  ASSERT_FALSE(rows.empty()) << "the letter is drawn";
  // The bar's rows end at 76, so the whole letter has to lie within the last five.
  EXPECT_GE(rows.front(), 72) << "at the bar's bottom";
}

TEST_F(PaintTest, PaintingGivesBackEveryObjectAndContext) {
  HWND h = Make(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_LEFT, RECT{10, 20, 210, 120},
                "Title");
  HWND top = Mini(100, 200, "Title");
  // Counted after both windows exist, so that what they hold for themselves is not mistaken for a
  // leak.
  int before = LiveGdi();
  for (HWND w : {h, top}) {
    Repaint(w);
    SendMessage(w, WM_NCACTIVATE, FALSE, 0);
    DrawSysMenuBox(0, w, TRUE);
    DrawCaptionButton(0, w, TRUE, TRUE);
    // The mini window has no maximize box, so for it this call covers a box that is absent.
    DrawCaptionButton(0, w, FALSE, TRUE);
  }
  EXPECT_EQ(LiveGdi(), before);
  // No window: nothing drawn, nothing taken.
  DrawSysMenuBox(0, 0x7777, FALSE);
  DrawCaptionButton(0, 0x7777, TRUE, FALSE);
  EXPECT_EQ(LiveGdi(), before);
}

// Whole captions compared with checked-in images; SPINDEX_UPDATE_GOLDEN=1 writes them anew.
void ExpectGolden(HWND h, RECT area, const char* name) {
  HDC hdc = GetWindowDC(h);
  gdi::Surface got;
  got.Resize(area.right - area.left, area.bottom - area.top);
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      got.Row(y)[x] = gdi::ToPixel(GetPixel(hdc, area.left + x, area.top + y));
    }
  }
  ReleaseDC(h, hdc);
  std::string path = std::string(CAPTION_GOLDEN_DIR) + "/" + name + ".png";
  // Any value of the variable counts, even an empty one. The image is then written and nothing is
  // compared, so such a run does not check the painting.
  if (std::getenv("SPINDEX_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(gdi::WritePng(got, path.c_str()));
    return;
  }
  gdi::Surface want;
  ASSERT_TRUE(gdi::ReadPng(path.c_str(), want)) << "missing " << path;
  // The sizes are compared as well as the pixels, since images of different shape can hold equal
  // pixel data.
  bool same = want.width == got.width && want.height == got.height && want.pixels == got.pixels;
  if (!same) {
    std::string out = ::testing::TempDir() + name + ".actual.png";
    // Kept next to the failure so that the two images can be looked at side by side; the stored
    // one is left untouched.
    gdi::WritePng(got, out.c_str());
    ADD_FAILURE() << name << " differs from " << path << "; this run's image: " << out;
  }
}

TEST_F(PaintTest, GoldenCaptions) {
  {
    HWND h = Mini(100, 50, "Brisk CD");
    SendMessage(h, WM_NCACTIVATE, TRUE, 0);
    ExpectGolden(h, RECT{0, 0, 122, 14}, "mini_active");
    SendMessage(h, WM_NCACTIVATE, FALSE, 0);
    ExpectGolden(h, RECT{0, 0, 122, 14}, "mini_inactive");
    DestroyWindow(h);
  }
  // The same three sizes at which the pressed band and the second shadow change, this time with a
  // title and all three boxes.
  for (int s : {19, 20, 21}) {
    HWND h = Make(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_TOP, RECT{20, 20, 220, 120},
                  "Track 1");
    SetCaptionSize(h, s + 1);
    SendMessage(h, WM_NCACTIVATE, TRUE, 0);
    ExpectGolden(h, RECT{0, 0, 200, s + 2}, ("top_s" + std::to_string(s)).c_str());
    DestroyWindow(h);
  }
  HWND h = Make(WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SMCAP_LEFT,
                RECT{20, 20, 120, 180}, "Left side");
  SendMessage(h, WM_NCACTIVATE, TRUE, 0);
  // A strip 20 pixels wide over the full height of 160, which takes in the sizing frame and the
  // whole left caption.
  ExpectGolden(h, RECT{0, 0, 20, 160}, "left_s11");
}

}  // namespace
}  // namespace test
