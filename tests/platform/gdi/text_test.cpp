// Fonts and text: face mapping, metrics, where text lands, opaque boxes, upward text,
// DrawText layout and mnemonics, GrayString.
#include <set>
#include <string>

#include "canvas.h"
#include "font/font.h"
#include "gdi/objects.h"

namespace {

// A negative height asks for a character height, a positive one for a whole cell including
// internal leading; escapement is in tenths of a degree. The caller owns the handle, and passing
// it to a TextCanvas hands that ownership over.
HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL, int escapement = 0,
               BYTE pitchAndFamily = 0) {
  return CreateFont(height, 0, escapement, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                    pitchAndFamily, face);
}

// A canvas with a font selected, freed with it.
struct TextCanvas : Canvas {
  HFONT font;
  // The Canvas base is built first, so dc exists by the time the font is selected into it.
  TextCanvas(int w, int h, HFONT f) : Canvas(w, h), font(f) { SelectObject(dc, font); }
  // The stock font goes back in first, because a font must not be deleted while a context has it
  // selected. The base, and dc with it, is torn down only after this body.
  ~TextCanvas() {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  }
  TEXTMETRIC Metrics() const {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return tm;
  }
  SIZE Extent(const char* text) const {
    SIZE s{};
    // A count of -1 measures up to the terminating null.
    GetTextExtentPoint(dc, text, -1, &s);
    return s;
  }
  // Gives each distinct pixel value once, untouched background included. Pixels are 0xRRGGBB while
  // RGB() puts red in the low byte, so text drawn in RGB(255, 0, 0) appears here as 0xFF0000.
  std::set<std::uint32_t> Colours() const {
    return std::set<std::uint32_t>(surface.pixels.begin(), surface.pixels.end());
  }
};

// One font request and the family it must open. Cases with an empty or unknown face show what the
// pitch and family bits decide when the name settles nothing.
struct FaceCase {
  const char* face;
  BYTE pitchAndFamily;
  const char* family;
};

TEST(Fonts, ClassicNamesMapToLiberationFaces) {
  // clang-format off
  const FaceCase cases[] = {
      {"Helv",            0,           "Liberation Sans"},
      {"MS Sans Serif",   0,           "Liberation Sans"},
      {"MS Shell Dlg",    0,           "Liberation Sans"},
      {"System",          0,           "Liberation Sans"},
      {"Arial",           0,           "Liberation Sans"},
      {"",                0,           "Liberation Sans"},
      {"No Such Face",    FF_SWISS,    "Liberation Sans"},
      {"",                FIXED_PITCH, "Liberation Mono"},
      {"Courier",         0,           "Liberation Mono"},
      {"Courier New",     0,           "Liberation Mono"},
      {"Tms Rmn",         0,           "Liberation Serif"},
      {"Times New Roman", 0,           "Liberation Serif"},
  };
  // clang-format on
  for (const FaceCase& c : cases) {
    font::Request r;
    r.face = c.face;
    r.height = -11;
    r.pitchAndFamily = c.pitchAndFamily;
    const font::Font* f = font::Open(r);
    // Stops the test here on failure, since the next line dereferences the pointer.
    ASSERT_NE(f, nullptr) << c.face;
    EXPECT_EQ(f->metrics().familyName, c.family) << "'" << c.face << "'";
  }
}

TEST(Fonts, EightPointSansGivesTheDialogBaseUnits) {
  // The dialog manager's units: tmHeight, and (extent of A..Za..z / 26 + 1) / 2.
  TextCanvas c(8, 8, MakeFont("MS Sans Serif", -11));
  TEXTMETRIC tm = c.Metrics();
  EXPECT_EQ(tm.tmHeight, 13);
  // Without its internal leading the cell is the character height asked for: 13 - 2 = 11, matching
  // the lfHeight of -11.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
  SIZE s = c.Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Integer division lets extents from 286 to 337 pass: 286 / 26 = 11 and 337 / 26 = 12, and both
  // 12 / 2 and 13 / 2 give 6.
  EXPECT_EQ((s.cx / 26 + 1) / 2, 6) << "extent " << s.cx;
  EXPECT_EQ(s.cy, 13);
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  // An lfHeight of 0 asks for the same 8 pt.
  TextCanvas zero(8, 8, MakeFont("MS Sans Serif", 0));
  EXPECT_EQ(zero.Metrics().tmHeight, 13);
}

TEST(Fonts, StockFontsLoadedAheadAreTheOnesDialogsUse) {
  // Asked for while the loading thread may still be opening them: the dialog font and the system
  // font must be the very fonts loaded ahead, measuring as when opened on demand.
  gdi::StartLoadingStockFonts();
  HFONT helv = MakeFont("Helv", -11);
  const auto* dialog = gdi::Find<gdi::FontObject>(helv);
  const auto* variable = gdi::Find<gdi::FontObject>(GetStockObject(ANSI_VAR_FONT));
  ASSERT_TRUE(dialog != nullptr && variable != nullptr);
  ASSERT_NE(dialog->font, nullptr);
  // Equal pointers, not just equal metrics, show that the created font and the stock font share
  // one loaded font.
  EXPECT_EQ(dialog->font, variable->font);
  const auto* system = gdi::Find<gdi::FontObject>(GetStockObject(SYSTEM_FONT));
  ASSERT_NE(system, nullptr);
  // Spells out the request that must lead to the system font. It has to agree in face, height,
  // weight and pitch, since the check below compares pointers.
  font::Request bold;
  bold.face = "System";
  bold.height = 16;
  bold.weight = FW_BOLD;
  bold.pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  EXPECT_EQ(system->font, font::Open(bold));

  // The canvas takes over helv and deletes it, so the test must not delete the handle itself.
  TextCanvas c(8, 8, helv);
  EXPECT_EQ(c.Metrics().tmHeight, 13);
  SIZE s = c.Extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ((s.cx / 26 + 1) / 2, 6) << "extent " << s.cx;
}

TEST(Fonts, HeightsWeightsAndPitch) {
  // A positive height bounds the whole cell, so the result may come out a pixel smaller than 20
  // but never larger.
  TextCanvas cell(8, 8, MakeFont("Helv", 20));
  EXPECT_LE(cell.Metrics().tmHeight, 20);
  EXPECT_GE(cell.Metrics().tmHeight, 19);

  Canvas system(8, 8);
  TEXTMETRIC tm{};
  GetTextMetrics(system.dc, &tm);  // a new context has the system font
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  // The inverted sense: TMPF_FIXED_PITCH is set for variable-pitch fonts.
  EXPECT_EQ(tm.tmPitchAndFamily, FF_SWISS | TMPF_VECTOR | TMPF_TRUETYPE | TMPF_FIXED_PITCH);

  TextCanvas mono(8, 8, MakeFont("Courier", -13));
  EXPECT_EQ(mono.Metrics().tmPitchAndFamily, FF_MODERN | TMPF_VECTOR | TMPF_TRUETYPE);
  // Four narrow and four wide letters take the same room only if every advance is equal.
  EXPECT_EQ(mono.Extent("iiii").cx, mono.Extent("MMMM").cx);
  EXPECT_EQ(mono.Metrics().tmWeight, FW_NORMAL);

  TextCanvas semibold(8, 8, MakeFont("Helv", -11, FW_SEMIBOLD));
  // There is no semibold face to report: a request for 600 is answered with bold, 700.
  EXPECT_EQ(semibold.Metrics().tmWeight, FW_BOLD);
  TextCanvas serif(8, 8, MakeFont("Tms Rmn", -11));
  // The high four bits hold the family; the mask drops the pitch and technology flags below them.
  EXPECT_EQ(serif.Metrics().tmPitchAndFamily & 0xF0, FF_ROMAN);

  char face[LF_FACESIZE];
  // The face comes back as it was asked for, not as the family that stands in for it. The result
  // counts characters without the null: 7 for "Tms Rmn".
  EXPECT_EQ(GetTextFace(serif.dc, sizeof face, face), 7);
  EXPECT_STREQ(face, "Tms Rmn");
  // A buffer of 4 holds three characters and the null, so the name is cut and 3 is returned.
  EXPECT_EQ(GetTextFace(serif.dc, 4, face), 3);
  EXPECT_STREQ(face, "Tms");
}

TEST(TextOut, OpaqueFillsTheCellAndInkStaysInside) {
  TextCanvas c(80, 24, MakeFont("Helv", -11));
  SetTextColor(c.dc, RGB(255, 0, 0));
  SetBkColor(c.dc, RGB(0, 0, 255));
  EXPECT_TRUE(TextOut(c.dc, 5, 4, "Hig", -1));
  SIZE s = c.Extent("Hig");
  // The reference point is the cell's top left corner, so the extent added to (5, 4) gives the
  // right and bottom edges.
  RECT cell{5, 4, 5 + s.cx, 4 + s.cy};
  // The default background mode is opaque, so the ink box takes in the blue fill and not just the
  // letters.
  EXPECT_TRUE(RectEq(c.InkBox(), cell));
  bool red = false;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) {
      // Any third value would mean blended edges or a gap in the fill; at this height each pixel
      // is either text or background.
      ASSERT_TRUE(c.At(x, y) == 0x0000FF || c.At(x, y) == 0xFF0000) << x << "," << y;
      red = red || c.At(x, y) == 0xFF0000;
    }
  }
  EXPECT_TRUE(red);
  // The dirty rectangle must cover what was painted and nothing more.
  EXPECT_TRUE(RectEq(c.surface.dirty, cell));
}

TEST(TextOut, TransparentDrawsOnlyInkInTheTextColour) {
  TextCanvas c(80, 24, MakeFont("Helv", -11));
  SetBkMode(c.dc, TRANSPARENT);
  SetTextColor(c.dc, RGB(255, 0, 0));
  TextOut(c.dc, 5, 4, "Hig", 3);
  // White is the untouched canvas and red the text; a background colour here would mean that the
  // transparent mode was ignored.
  EXPECT_EQ(c.Colours(), (std::set<std::uint32_t>{0xFFFFFF, 0xFF0000}));
  RECT ink = c.InkBox();
  SIZE s = c.Extent("Hig");
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.right, 5 + s.cx);
  EXPECT_GE(ink.top, 4);
  EXPECT_LE(ink.bottom, 4 + s.cy);
  // The count is in bytes: only "H" this time, at another place.
  Canvas one(80, 24);
  HFONT f = MakeFont("Helv", -11);
  SelectObject(one.dc, f);
  SetBkMode(one.dc, TRANSPARENT);
  SetTextColor(one.dc, RGB(255, 0, 0));
  TextOut(one.dc, 5, 4, "Hig", 1);
  // Both runs start at x = 5, so one letter must end further left than three.
  EXPECT_LT(one.InkBox().right, ink.right);
  SelectObject(one.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST(TextOut, RenderingModeFollowsTheCharacterHeight) {
  struct Case {
    int height;
    bool blended;
  };
  // Only the smallest size is blended; from a character height of 9 up, the glyphs are drawn in
  // plain black and white.
  for (Case k : {Case{-7, true}, Case{-9, false}, Case{-11, false}}) {
    TextCanvas c(80, 24, MakeFont("Helv", k.height));
    SetBkMode(c.dc, TRANSPARENT);
    TextOut(c.dc, 2, 2, "Seven", -1);
    std::set<std::uint32_t> colours = c.Colours();
    EXPECT_TRUE(colours.count(0));
    // Black ink on white makes two colours, so any more are the in-between shades of blended
    // edges. The equality checks both directions: shades at -7, none at -9 and -11.
    EXPECT_EQ(colours.size() > 2, k.blended) << k.height;
  }
}

TEST(ExtTextOut, OpaqueRectangleClippingAndSpacing) {
  TextCanvas c(80, 24, MakeFont("Helv", -11));
  SetBkMode(c.dc, TRANSPARENT);
  SetBkColor(c.dc, RGB(0, 255, 0));
  RECT r{10, 2, 20, 20};
  // The text starts at x = 4, left of the rectangle, and runs past its right edge, so clipping is
  // tested on both sides. ETO_OPAQUE fills the rectangle even though the background mode is
  // transparent.
  ExtTextOut(c.dc, 4, 4, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWW", 4, nullptr);
  EXPECT_TRUE(RectEq(c.InkBox(), r));
  // Black pixels prove that some text survived the clipping and was drawn over the green.
  EXPECT_TRUE(c.Colours().count(0));

  TextCanvas spaced(80, 24, MakeFont("Helv", -11));
  SetBkMode(spaced.dc, TRANSPARENT);
  // Each entry is the distance to the next character's origin, replacing the font's own widths.
  // The letters start at 0, 20 and 40, so the ink spans 40 plus about one thin stem.
  const int dx[] = {20, 20, 20};
  ExtTextOut(spaced.dc, 0, 0, 0, nullptr, "iii", 3, dx);
  RECT ink = spaced.InkBox();
  EXPECT_GT(ink.right - ink.left, 40);
  EXPECT_LT(ink.right - ink.left, 45);
}

TEST(TextOut, EscapementNineHundredRunsUpward) {
  // 900 tenths of a degree is a quarter turn counterclockwise, so the run climbs from its
  // reference point.
  TextCanvas c(40, 120, MakeFont("Helv", -11, FW_NORMAL, 900));
  SetBkMode(c.dc, TRANSPARENT);
  TEXTMETRIC tm = c.Metrics();
  // The extent is that of the unturned line, so s.cx is used below as the height of the run.
  SIZE s = c.Extent("W.......");
  TextOut(c.dc, 10, 100, "W.......", -1);
  RECT ink = c.InkBox();
  // The cell turned a quarter left: across x from the reference point, up from it in y.
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + tm.tmHeight);
  EXPECT_LE(ink.bottom, 100);
  EXPECT_GE(ink.top, 100 - s.cx);
  EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
  // The W comes first, at the bottom; the dots sit on the baseline, which is to the right.
  int wide = 0;
  // Starts at the canvas width, so the first dot pixel found replaces it.
  int dotsLeft = 40;
  for (int y = ink.top; y < ink.bottom; ++y) {
    for (int x = ink.left; x < ink.right; ++x) {
      if (c.At(x, y) == 0xFFFFFF) continue;
      // Counting up from y = 100, rows 93 and below lie in the W, and rows above 86 are past it
      // and hold only dots. The rows between are left out so that neither count picks up the
      // other's pixels.
      if (y > 100 - 8) ++wide;
      if (y < 100 - 14) dotsLeft = std::min(dotsLeft, x);
    }
  }
  EXPECT_GT(wide, 10);
  // Turned left, the ascent runs from x = 10 to the right. Dots beyond half of it are near the
  // baseline; a run turned the other way would put them on the left.
  EXPECT_GT(dotsLeft, 10 + tm.tmAscent / 2);
}

struct AlignCase {
  UINT format;
  int expectLeft;  // -1: centred
  bool bottom;
};

TEST(DrawText, AlignsWithinTheRectangle) {
  // clang-format off
  const AlignCase cases[] = {
      {DT_LEFT   | DT_SINGLELINE | DT_VCENTER, 0,  false},
      {DT_CENTER | DT_SINGLELINE | DT_VCENTER, -1, false},
      {DT_RIGHT  | DT_SINGLELINE | DT_BOTTOM,  0,  true},
  };
  // clang-format on
  for (const AlignCase& k : cases) {
    SCOPED_TRACE(k.format);
    TextCanvas c(100, 40, MakeFont("Helv", -11));
    SetBkColor(c.dc, RGB(0, 0, 255));
    RECT r{0, 0, 100, 40};
    int h = c.Metrics().tmHeight;
    int w = c.Extent("Ab").cx;
    EXPECT_EQ(DrawText(c.dc, "Ab", -1, &r, k.format), h);
    RECT box = c.InkBox();  // the opaque cell box
    // DT_LEFT is zero and cannot be tested as a bit, so it is what remains when neither of the
    // other flags is set.
    int left = (k.format & DT_RIGHT) ? 100 - w : (k.format & DT_CENTER) ? (100 - w) / 2 : 0;
    // With a 13 pixel line, centring gives (40 - 13) / 2 = 13 and DT_BOTTOM gives 40 - 13 = 27.
    int top = k.bottom ? 40 - h : (40 - h) / 2;
    EXPECT_TRUE(RectEq(box, RECT{left, top, left + w, top + h}));
  }
}

TEST(DrawText, MnemonicsUnderlineTheNextCharacter) {
  HFONT f = MakeFont("Helv", -11);
  // Draws the text on a fresh canvas with its own font, so that results can be compared pixel by
  // pixel. The canvas is held by pointer because its destructor frees the font, which must happen
  // once.
  auto draw = [&](const char* text, UINT format) {
    auto c = std::make_unique<TextCanvas>(60, 20, MakeFont("Helv", -11));
    RECT r{0, 0, 60, 20};
    DrawText(c->dc, text, -1, &r, format);
    return c;
  };
  auto plain = draw("File", 0);
  auto marked = draw("&File", 0);
  int ascent = plain->Metrics().tmAscent;
  int fWidth = plain->Extent("F").cx;
  int differing = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      // The mark itself takes no width, so "File" and "&File" may differ only by the underline:
      // black, below the baseline and no wider than the F.
      if (plain->At(x, y) == marked->At(x, y)) continue;
      ++differing;
      EXPECT_LT(x, fWidth);
      EXPECT_GT(y, ascent);
      EXPECT_EQ(marked->At(x, y), 0u);
    }
  }
  // Guards against an underline that is missing or only a few pixels long; one pixel short of the
  // F's width is allowed.
  EXPECT_GE(differing, fWidth - 1);

  // A doubled ampersand draws one plain "&" with no underline, just as DT_NOPREFIX does with a
  // single one.
  auto doubled = draw("A&&B", 0);
  auto single = draw("A&B", DT_NOPREFIX);
  EXPECT_TRUE(SameSurface(single->surface, doubled->surface));
  auto noPrefix = draw("&File", DT_NOPREFIX);
  TextCanvas literal(60, 20, MakeFont("Helv", -11));
  TextOut(literal.dc, 0, 0, "&File", -1);
  EXPECT_TRUE(SameSurface(literal.surface, noPrefix->surface));
  DeleteObject(f);
}

TEST(DrawText, CalcRectWordBreakAndLines) {
  TextCanvas c(200, 100, MakeFont("Helv", -11));
  int h = c.Metrics().tmHeight;
  // The rectangle starts with no height. DT_CALCRECT pulls the right edge in from 200 to the
  // text's width and moves the bottom to 10 + h, leaving the top left corner alone.
  RECT r{10, 10, 200, 10};
  EXPECT_EQ(DrawText(c.dc, "Hello", -1, &r, DT_CALCRECT | DT_SINGLELINE), h);
  EXPECT_TRUE(RectEq(r, RECT{10, 10, 10 + c.Extent("Hello").cx, 10 + h}));
  // Measuring must not paint: the surface is still untouched.
  EXPECT_TRUE(IsRectEmpty(&c.surface.dirty));

  // Exactly wide enough for two words, so three words need two lines and five need three.
  int width = c.Extent("aaa bbb").cx;
  struct Case {
    const char* text;
    UINT format;
    int lines;
  };
  // A carriage return with a line feed counts as one break, DT_SINGLELINE ignores breaks, and
  // empty text still takes one line. Without DT_WORDBREAK, text wider than the box stays on one
  // line.
  for (Case k : {Case{"aaa bbb ccc", DT_WORDBREAK, 2}, Case{"aaa bbb ccc", 0, 1},
                 Case{"aaa bbb ccc ddd eee", DT_WORDBREAK, 3}, Case{"a\nb\r\nc", 0, 3},
                 Case{"a\nb", DT_SINGLELINE, 1}, Case{"", 0, 1}}) {
    RECT box{0, 0, width, 0};
    EXPECT_EQ(DrawText(c.dc, k.text, -1, &box, k.format | DT_CALCRECT), k.lines * h) << k.text;
    EXPECT_EQ(box.bottom, k.lines * h) << k.text;
  }
  // Drawn, the broken lines stay inside the rectangle's width.
  RECT area{0, 0, width, 100};
  SetBkMode(c.dc, TRANSPARENT);
  EXPECT_EQ(DrawText(c.dc, "aaa bbb ccc", -1, &area, DT_WORDBREAK), 2 * h);
  RECT ink = c.InkBox();
  EXPECT_LE(ink.right, width);
  // Ink below the first line's height shows that the second line was really drawn.
  EXPECT_GT(ink.bottom, h);
  EXPECT_LE(ink.bottom, 2 * h);
}

TEST(DrawText, ClipsUnlessToldNot) {
  for (UINT format : {0u, static_cast<UINT>(DT_NOCLIP)}) {
    TextCanvas c(100, 20, MakeFont("Helv", -11));
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 10, 20};
    DrawText(c.dc, "WWWWWW", -1, &r, format | DT_SINGLELINE);
    // Both outcomes are checked at once: ink must pass x = 10 with DT_NOCLIP and must not without
    // it.
    EXPECT_EQ(c.InkBox().right > 10, format == DT_NOCLIP);
  }
}

TEST(DrawText, ExpandsTabsToEightAverageWidths) {
  TextCanvas c(200, 20, MakeFont("Helv", -11));
  SetBkMode(c.dc, TRANSPARENT);
  RECT r{0, 0, 200, 20};
  DrawText(c.dc, "\tI", -1, &r, DT_EXPANDTABS | DT_SINGLELINE);
  // With the average width of 6 for this font, the first tab stop is at 48.
  int stop = 8 * c.Metrics().tmAveCharWidth;
  RECT ink = c.InkBox();
  EXPECT_GE(ink.left, stop);
  EXPECT_LE(ink.right, stop + c.Extent("I").cx);
}

TEST(GrayString, DrawsGreyInk) {
  TextCanvas c(80, 20, MakeFont("Helv", -11));
  const char* text = "Grey";
  // With no output function the data argument is taken as the string itself, and a count of 0
  // means that its length is worked out from the null.
  EXPECT_TRUE(GrayString(c.dc, 0, nullptr, reinterpret_cast<LPARAM>(text), 0, 2, 2, 0, 0));
  // The text is one flat grey on white, with no black and no blended shades.
  EXPECT_EQ(c.Colours(), (std::set<std::uint32_t>{0xFFFFFF, 0x808080}));
}

}  // namespace
