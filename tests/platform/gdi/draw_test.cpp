// The classic pixel rules of the shape, line and rectangle painters, clipping and dirty areas.
#include <functional>

#include "canvas.h"
#include "win/window.h"

namespace {

// One drawing and the picture it must leave on a white 8 x 8 surface. The drawing gets a context
// with default objects and may leave it in any state, since each case has a canvas of its own.
struct ArtCase {
  const char* name;
  std::function<void(HDC)> draw;
  std::vector<std::string> expected;  // an 8 x 8 picture
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ArtCase.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const ArtCase& c, std::ostream* os) {
  *os << c.name;
}

class Pixels : public ::testing::TestWithParam<ArtCase> {};

// Runs once for each entry of kArt. The comparison covers the whole surface, so a stray pixel
// anywhere fails the case as surely as a missing one.
TEST_P(Pixels, MatchPicture) {
  Canvas c(8, 8);
  GetParam().draw(c.dc);
  EXPECT_TRUE(SameSurface(FromArt(GetParam().expected), c.surface));
}

// Made on first use and shared by the cases, which select it without putting the old brush back.
// It is not deleted, so it stays valid whichever cases run and in whatever order.
HBRUSH Red() {
  static HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
  return b;
}

// Moves without drawing, then draws from the first point up to but not including the second. The
// cases rely on that missing end: a line from x = 1 to 5 covers pixels 1 to 4.
void Line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveTo(dc, x0, y0);
  LineTo(dc, x1, y1);
}

// clang-format off
const ArtCase kArt[] = {
    {"FillRectExcludesRightAndBottom",
     [](HDC dc) { RECT r{1, 2, 4, 5}; FillRect(dc, &r, Red()); },
     {"........",
      "........",
      ".rrr....",
      ".rrr....",
      ".rrr....",
      "........",
      "........",
      "........"}},
    {"FillRectWithSystemColourIndexPlusOne",
     [](HDC dc) { RECT r{0, 0, 3, 2}; FillRect(dc, &r, static_cast<HBRUSH>(COLOR_BTNSHADOW + 1)); },
     {"xxx.....",
      "xxx.....",
      "........",
      "........",
      "........",
      "........",
      "........",
      "........"}},
    {"EmptyAndInvertedFillRectDrawNothing",
     [](HDC dc) { RECT a{3, 3, 3, 6}; RECT b{5, 5, 2, 2}; FillRect(dc, &a, Red()); FillRect(dc, &b, Red()); },
     {"........",
      "........",
      "........",
      "........",
      "........",
      "........",
      "........",
      "........"}},
    {"RectangleOutlinesWithPenAndFillsInside",
     [](HDC dc) { SelectObject(dc, Red()); Rectangle(dc, 1, 1, 6, 5); },
     {"........",
      ".#####..",
      ".#rrr#..",
      ".#rrr#..",
      ".#####..",
      "........",
      "........",
      "........"}},
    {"RectangleWithNullPenFillsOneLessRightAndBottom",
     [](HDC dc) { SelectObject(dc, GetStockObject(NULL_PEN)); SelectObject(dc, Red()); Rectangle(dc, 1, 1, 6, 5); },
     {"........",
      ".rrrr...",
      ".rrrr...",
      ".rrrr...",
      "........",
      "........",
      "........",
      "........"}},
    {"RectangleWithNullBrushDrawsOnlyTheOutline",
     [](HDC dc) { RECT all{0, 0, 8, 8}; FillRect(dc, &all, Red()); SelectObject(dc, GetStockObject(NULL_BRUSH)); Rectangle(dc, 1, 1, 5, 4); },
     {"rrrrrrrr",
      "r####rrr",
      "r#rr#rrr",
      "r####rrr",
      "rrrrrrrr",
      "rrrrrrrr",
      "rrrrrrrr",
      "rrrrrrrr"}},
    {"LineToExcludesTheEndPointInEveryDirection",
     [](HDC dc) { Line(dc, 1, 0, 5, 0); Line(dc, 6, 6, 6, 2); Line(dc, 0, 2, 3, 5); Line(dc, 4, 7, 1, 7); },
     {".####...",
      "........",
      "#.......",
      ".#....#.",
      "..#...#.",
      "......#.",
      "......#.",
      "..###..."}},
    {"ShallowDiagonalFollowsTheNearestPixels",
     [](HDC dc) { Line(dc, 0, 1, 6, 3); },
     {"........",
      "##......",
      "..###...",
      ".....#..",
      "........",
      "........",
      "........",
      "........"}},
    {"DottedPenAlternatesInOpaqueModeWithTheBackground",
     [](HDC dc) { SelectObject(dc, CreatePen(PS_DOT, 1, RGB(0, 0, 0))); SetBkColor(dc, RGB(255, 0, 0)); Line(dc, 0, 0, 8, 0);
                  // In transparent mode the gaps leave the surface alone, so they stay white here
                  // where the first line painted them red. Each line starts its pattern afresh
                  // with two pen pixels, then a gap of two.
                  SetBkMode(dc, TRANSPARENT); Line(dc, 0, 2, 8, 2); },
     {"##rr##rr",
      "........",
      "##..##..",
      "........",
      "........",
      "........",
      "........",
      "........"}},
    {"WidePenDrawsASquareAtEveryPoint",
     [](HDC dc) { SelectObject(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 255))); Line(dc, 2, 2, 5, 2); },
     {"........",
      ".bbbbb..",
      ".bbbbb..",
      ".bbbbb..",
      "........",
      "........",
      "........",
      "........"}},
    {"PolygonFillsInsideAndOutlinesWithThePen",
     [](HDC dc) { SelectObject(dc, Red()); POINT t[] = {{1, 1}, {6, 1}, {6, 6}, {1, 6}}; Polygon(dc, t, 4); },
     {"........",
      ".######.",
      ".#rrrr#.",
      ".#rrrr#.",
      ".#rrrr#.",
      ".#rrrr#.",
      ".######.",
      "........"}},
    {"TrianglePolygon",
     [](HDC dc) { SelectObject(dc, GetStockObject(NULL_PEN)); SelectObject(dc, Red()); POINT t[] = {{0, 0}, {6, 0}, {0, 6}}; Polygon(dc, t, 3); },
     {"rrrrr...",
      "rrrr....",
      "rrr.....",
      "rr......",
      "r.......",
      "........",
      "........",
      "........"}},
    {"FrameRectDrawsTheInsideEdges",
     [](HDC dc) { RECT r{1, 1, 5, 6}; FrameRect(dc, &r, Red()); },
     {"........",
      ".rrrr...",
      ".r..r...",
      ".r..r...",
      ".r..r...",
      ".rrrr...",
      "........",
      "........"}},
    {"InvertRectXorsWhite",
     [](HDC dc) { RECT a{0, 0, 4, 2}; FillRect(dc, &a, Red()); RECT r{2, 1, 6, 3}; InvertRect(dc, &r); },
     {"rrrr....",
      "rrcc##..",
      "..####..",
      "........",
      "........",
      "........",
      "........",
      "........"}},
    {"DrawFocusRectDotsEveryOtherPixelFromTheTopLeft",
     [](HDC dc) { RECT r{0, 0, 7, 6}; DrawFocusRect(dc, &r); },
     {"#.#.#.#.",
      "........",
      "#.....#.",
      "........",
      "#.....#.",
      ".#.#.#..",
      "........",
      "........"}},
    {"DrawFocusRectTwiceRestores",
     [](HDC dc) { RECT r{1, 1, 7, 7}; DrawFocusRect(dc, &r); DrawFocusRect(dc, &r); },
     {"........",
      "........",
      "........",
      "........",
      "........",
      "........",
      "........",
      "........"}},
    {"PatBltOperations",
     [](HDC dc) { SelectObject(dc, Red()); PatBlt(dc, 0, 0, 2, 2, PATCOPY); PatBlt(dc, 2, 0, 2, 2, BLACKNESS);
                  // The inversion runs over one red and one black pixel, giving cyan and white.
                  // Negative sizes extend left and up from the given corner: (6, 4) with -2, -2
                  // covers columns 4 and 5 and rows 2 and 3.
                  PatBlt(dc, 2, 0, 1, 1, WHITENESS); PatBlt(dc, 1, 1, 2, 1, DSTINVERT); PatBlt(dc, 6, 4, -2, -2, PATCOPY); },
     {"rr.#....",
      "rc.#....",
      "....rr..",
      "....rr..",
      "........",
      "........",
      "........",
      "........"}},
    {"WindowOriginShiftsLogicalCoordinates",
     [](HDC dc) { SetWindowOrg(dc, 2, 1); RECT r{2, 1, 4, 3}; FillRect(dc, &r, Red()); SetViewportOrg(dc, 4, 4); FillRect(dc, &r, Red()); },
     {"rr......",
      "rr......",
      "........",
      "........",
      "....rr..",
      "....rr..",
      "........",
      "........"}},
    {"IntersectAndExcludeClipRect",
     [](HDC dc) { IntersectClipRect(dc, 1, 1, 7, 7); ExcludeClipRect(dc, 3, 3, 5, 5); RECT r{0, 0, 8, 8}; FillRect(dc, &r, Red()); },
     {"........",
      ".rrrrrr.",
      ".rrrrrr.",
      ".rr..rr.",
      ".rr..rr.",
      ".rrrrrr.",
      ".rrrrrr.",
      "........"}},
    {"SaveDCAndRestoreDCBringBackClipAndObjects",
     [](HDC dc) { int n = SaveDC(dc); IntersectClipRect(dc, 0, 0, 2, 2); SelectObject(dc, Red()); RestoreDC(dc, n);
                  // This rectangle lies wholly outside the 2 x 2 clip set after the save, so it
                  // shows only if the restore widened the clip again. Its white inside shows that
                  // the default brush came back in place of the red one.
                  Rectangle(dc, 3, 3, 6, 6); },
     {"........",
      "........",
      "........",
      "...###..",
      "...#.#..",
      "...###..",
      "........",
      "........"}},
    {"HugePolygonIsCutToTheClipWithoutItsOutOfRangeOutline",
     [](HDC dc) { SelectObject(dc, Red()); POINT q[] = {{-1000000000, -1000000000}, {1000000000, -1000000000},
                                                        {1000000000, 1000000000}, {-1000000000, 1000000000}}; Polygon(dc, q, 4); },
     {"rrrrrrrr",
      "rrrrrrrr",
      "rrrrrrrr",
      "rrrrrrrr",
      "rrrrrrrr",
      "rrrrrrrr",
      "rrrrrrrr",
      "rrrrrrrr"}},
    {"DrawingPastTheSurfaceIsCut",
     [](HDC dc) { Line(dc, -4, -4, 12, 12); RECT r{6, -3, 20, 2}; FillRect(dc, &r, Red()); },
     {"#.....rr",
      ".#....rr",
      "..#.....",
      "...#....",
      "....#...",
      ".....#..",
      "......#.",
      ".......#"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, Pixels, ::testing::ValuesIn(kArt),
                         [](const auto& info) { return std::string(info.param.name); });

// A context over part of a surface, as for a window, with a further clip given from outside.
// Drawing must stay within both rectangles.
TEST(Pixels, ContextClipFromTheWindowManagerBoundsDrawing) {
  gdi::Surface s;
  s.Resize(8, 8, 0xFFFFFF);
  // Logical (0, 0) falls on surface pixel (2, 2), and the context may reach columns 2 to 5 and
  // rows 2 to 4.
  HDC dc = gdi::CreateSurfaceDC(&s, POINT{2, 2}, RECT{2, 2, 6, 5}, 0);
  // This rectangle is in surface coordinates, not the context's own. It cuts column 2 away, so
  // columns 3 to 5 remain.
  gdi::SetSurfaceClip(dc, RECT{3, 0, 8, 8});
  RECT all{-10, -10, 10, 10};
  FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(SameSurface(FromArt({"........", "........", "...###..", "...###..", "...###..",
                                   "........", "........", "........"}),
                          s));
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The clip box comes back in logical coordinates: surface {3, 2, 6, 5} less the origin (2, 2) is
  // {1, 0, 4, 3}.
  EXPECT_TRUE(RectEq(box, RECT{1, 0, 4, 3}));
  DeleteDC(dc);
}

TEST(Pixels, MoveToAndPixelsReportPositionsAndColours) {
  Canvas c(4, 4);
  // MoveTo returns the position it replaces, with x in the low word and y in the high word. A new
  // context starts at (0, 0).
  EXPECT_EQ(MoveTo(c.dc, 3, 2), static_cast<DWORD>(MAKELONG(0, 0)));
  LineTo(c.dc, 1, 2);
  // LineTo left the position at its end point (1, 2), although that pixel itself is not drawn. A
  // position off the surface is accepted, as nothing is drawn by moving.
  EXPECT_EQ(MoveTo(c.dc, -5, 7), static_cast<DWORD>(MAKELONG(1, 2)));
  EXPECT_EQ(SetPixel(c.dc, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(1, 2, 3));
  // Surfaces hold red in the high byte and a COLORREF holds it in the low one, so RGB(1, 2, 3),
  // which is 0x030201, is stored as 0x010203.
  EXPECT_EQ(c.At(0, 0), 0x010203u);
  EXPECT_EQ(GetPixel(c.dc, 4, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(c.dc, 0, -1, RGB(0, 0, 0)), CLR_INVALID);
  IntersectClipRect(c.dc, 1, 1, 4, 4);
  // The same pixel could be read a moment ago. The clip now leaves it out, and reading obeys the
  // clip just as drawing does.
  EXPECT_EQ(GetPixel(c.dc, 0, 0), CLR_INVALID);
}

TEST(Dirty, DrawingMarksOnlyWhatItTouchedInsideTheClip) {
  Canvas c(20, 20);
  EXPECT_TRUE(IsRectEmpty(&c.surface.dirty));
  IntersectClipRect(c.dc, 5, 5, 15, 15);
  RECT r{0, 8, 9, 10};
  FillRect(c.dc, &r, GetStockObject(BLACK_BRUSH));
  // The fill covers columns 0 to 8, but the clip starts at 5, so only columns 5 to 8 count as
  // touched.
  EXPECT_TRUE(RectEq(c.surface.dirty, RECT{5, 8, 9, 10}));
  SetPixel(c.dc, 12, 13, RGB(0, 0, 0));
  // The dirty area is one rectangle that grows to enclose each change. Pixel (12, 13) moves its
  // right and bottom edges to 13 and 14, one past the pixel.
  EXPECT_TRUE(RectEq(c.surface.dirty, RECT{5, 8, 13, 14}));
  // Emptied so that the check below sees only the fill and the line that fall wholly outside the
  // clip.
  c.surface.ClearDirty();
  RECT outside{0, 0, 4, 4};
  FillRect(c.dc, &outside, GetStockObject(BLACK_BRUSH));
  MoveTo(c.dc, 0, 0);
  LineTo(c.dc, 4, 0);
  EXPECT_TRUE(IsRectEmpty(&c.surface.dirty));
}

TEST(Regions, ClipResultsAndBoxes) {
  Canvas c(10, 10);
  RECT box{};
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_TRUE(RectEq(box, RECT{0, 0, 10, 10}));
  // A hole in the middle leaves more than one rectangle, hence the complex result. The box around
  // what is left is still the whole surface.
  EXPECT_EQ(ExcludeClipRect(c.dc, 2, 2, 4, 4), COMPLEXREGION);
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  EXPECT_TRUE(RectEq(box, RECT{0, 0, 10, 10}));
  SetWindowOrg(c.dc, 5, 5);
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  // Only the origin moved. The clip stays where it was on the surface, and its box is now reported
  // 5 higher in each coordinate.
  EXPECT_TRUE(RectEq(box, RECT{5, 5, 15, 15}));
  // Logical 20 to 30 is pixels 15 to 25, past the 10 x 10 surface, so nothing is left to draw in.
  EXPECT_EQ(IntersectClipRect(c.dc, 20, 20, 30, 30), NULLREGION);
  EXPECT_EQ(GetClipBox(c.dc, &box), NULLREGION);
  EXPECT_EQ(IntersectClipRect(0, 0, 0, 1, 1), ERROR);
}

TEST(Rects, HelpersFollowTheEdgeRules) {
  RECT a{0, 0, 4, 4};
  RECT b{2, 2, 6, 6};
  RECT r{};
  EXPECT_TRUE(IntersectRect(&r, &a, &b));
  EXPECT_TRUE(RectEq(r, RECT{2, 2, 4, 4}));
  RECT far{4, 0, 8, 4};  // touching at x = 4 only: no common pixel
  EXPECT_FALSE(IntersectRect(&r, &a, &far));
  EXPECT_TRUE(IsRectEmpty(&r));
  EXPECT_TRUE(UnionRect(&r, &a, &b));
  EXPECT_TRUE(RectEq(r, RECT{0, 0, 6, 6}));
  RECT empty{5, 5, 5, 9};
  // An empty rectangle adds nothing to a union, even though its bottom edge of 9 lies beyond the
  // other one.
  EXPECT_TRUE(UnionRect(&r, &empty, &a));
  EXPECT_TRUE(EqualRect(&r, &a));
  RECT alsoEmpty{1, 7, 3, 7};
  // With both empty the call fails and the result is set to zeros, not left as it was.
  EXPECT_FALSE(UnionRect(&r, &empty, &alsoEmpty));
  EXPECT_TRUE(RectEq(r, RECT{0, 0, 0, 0}));
  // The left and top edges belong to a rectangle, and the right and bottom ones do not.
  EXPECT_TRUE(PtInRect(&a, POINT{0, 3}));
  EXPECT_FALSE(PtInRect(&a, POINT{4, 0}));
  EXPECT_FALSE(PtInRect(&a, POINT{0, 4}));
  // Inflating moves each edge outwards, giving {-1, -2, 5, 6}; the offset then shifts all of it by
  // (10, 20).
  InflateRect(&a, 1, 2);
  OffsetRect(&a, 10, 20);
  EXPECT_TRUE(RectEq(a, RECT{9, 18, 15, 26}));
}

}  // namespace
