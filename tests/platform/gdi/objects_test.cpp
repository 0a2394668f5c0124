// The object table: stock objects, selection and deletion rules, invalid handles, GetObject.
#include <algorithm>
#include <cstring>
#include <deque>
#include <set>

#include "canvas.h"
#include "gdi/syscolor.h"

namespace {

TEST(Stock, HandlesAreStableAboveTheSystemColourRangeAndNeverFreed) {
  for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
                SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
    SCOPED_TRACE(i);
    HGDIOBJ h = GetStockObject(i);
    // Small values are left to system colours: FillRect takes a colour index plus one in place of
    // a brush. A handle in that range could be mistaken for a colour.
    EXPECT_GE(h, 64);
    EXPECT_EQ(GetStockObject(i), h);
    // Deleting a stock object reports success but does nothing. The next line proves it is still
    // there, as GetObject without a buffer returns a size above 0 only for a live object.
    EXPECT_TRUE(DeleteObject(h));
    EXPECT_GT(GetObject(h, 0, nullptr), 0);
  }
  // An index that names no stock object gives 0, on either side of the valid range.
  EXPECT_EQ(GetStockObject(-1), 0);
  EXPECT_EQ(GetStockObject(99), 0);
}

TEST(Stock, BrushColours) {
  struct Case {
    int index;
    COLORREF color;
  };
  for (Case c : {Case{WHITE_BRUSH, RGB(255, 255, 255)}, Case{LTGRAY_BRUSH, RGB(192, 192, 192)},
                 Case{GRAY_BRUSH, RGB(128, 128, 128)}, Case{DKGRAY_BRUSH, RGB(64, 64, 64)},
                 Case{BLACK_BRUSH, RGB(0, 0, 0)}}) {
    LOGBRUSH lb{};
    // Stops the test at a short or failed read, as the fields checked below would then still be
    // zeros.
    ASSERT_EQ(GetObject(GetStockObject(c.index), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, c.color) << c.index;
  }
  LOGBRUSH lb{};
  GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
}

TEST(Objects, CreatedHandlesNeverTakeSystemColourValues) {
  std::vector<HGDIOBJ> made;
  // All fifty are kept alive together, so the table has to give out fifty different handles and
  // cannot keep reusing one.
  for (int i = 0; i < 50; ++i) made.push_back(CreateSolidBrush(RGB(i, 0, 0)));
  for (HGDIOBJ h : made) {
    EXPECT_GE(h, 64);
    EXPECT_TRUE(DeleteObject(h));
  }
}

// A program that paints all day makes millions of short-lived objects: their handles come from a
// set that does not grow with their number, and a deleted handle stays unused for a while, so
// that a stale one finds no object.
TEST(Objects, HandlesOfDeletedObjectsRestThenComeBack) {
  // Counts the distinct handles given out, to show at the end that they are reused.
  std::set<HGDIOBJ> seen;
  std::deque<HGDIOBJ> recent;  // the handles deleted last, newest at the back
  for (int i = 0; i < 100000; ++i) {
    HGDIOBJ h = CreateSolidBrush(RGB(i & 0xFF, 0, 0));
    ASSERT_NE(h, 0) << "after " << i << " objects";
    // An early return of a handle would let a stale copy of it reach an unrelated new object.
    ASSERT_EQ(std::find(recent.begin(), recent.end(), h), recent.end())
        << "handle " << h << " came back soon after it was deleted";
    seen.insert(h);
    ASSERT_TRUE(DeleteObject(h));
    EXPECT_EQ(GetObject(h, 0, nullptr), 0) << "a deleted handle finds no object";
    recent.push_back(h);
    // Keeps the last 500 deletions, so a handle has to rest for at least that many before it comes
    // back.
    if (recent.size() > 500) recent.pop_front();
  }
  // Only one brush is alive at a time, so 100000 of them should share far fewer handles. The bound
  // leaves room for the resting ones.
  EXPECT_LT(seen.size(), 5000u) << "every object made took a handle of its own";
}

TEST(Objects, NewContextDefaultsAndSelectObjectReturnsThePrevious) {
  Canvas c(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  // The kind of object decides which selection is replaced, so each call returns the default of
  // its own kind and leaves the other two alone.
  EXPECT_EQ(SelectObject(c.dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(c.dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(c.dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(c.dc, GetStockObject(NULL_PEN)), pen);
  EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
  EXPECT_EQ(MoveTo(c.dc, 0, 0), 0u);
  // The pen was already replaced above. The brush and font must be replaced too, or their deletion
  // would be refused.
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(font));
}

TEST(Objects, DeletingASelectedObjectFailsAndKeepsIt) {
  Canvas c(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc, brush);
  // The refusal leaves the brush usable: the rectangle drawn next is still filled with red.
  EXPECT_FALSE(DeleteObject(brush));
  Rectangle(c.dc, 0, 0, 4, 4);
  EXPECT_EQ(c.At(1, 1), 0xFF0000u);
  // Still held by a saved state.
  SaveDC(c.dc);
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  // The brush is no longer the current one, but the saved state would select it again on restore,
  // so it still counts as in use.
  EXPECT_FALSE(DeleteObject(brush));
  RestoreDC(c.dc, -1);
  // The restore made the brush current once more, so it has to be replaced again before it can be
  // deleted.
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(c.dc, brush), 0);
}

TEST(Objects, InvalidHandlesGiveErrorResultsAndDrawNothing) {
  HBRUSH gone = CreateSolidBrush(0);
  DeleteObject(gone);
  Canvas c(4, 4);
  // No handle at all, both ends of the range below 64, a high value never given out here, and a
  // handle whose object was deleted. Each is tried both as an object and as a context.
  for (HGDIOBJ h : {HGDIOBJ{0}, HGDIOBJ{1}, HGDIOBJ{63}, HGDIOBJ{0xFFFF}, gone}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(SelectObject(c.dc, h), 0);
    EXPECT_EQ(GetObject(h, 0, nullptr), 0);
    EXPECT_FALSE(DeleteObject(h));
    RECT r{0, 0, 4, 4};
    HDC bad = static_cast<HDC>(h);
    EXPECT_EQ(FillRect(bad, &r, GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_FALSE(Rectangle(bad, 0, 0, 4, 4));
    EXPECT_FALSE(LineTo(bad, 4, 4));
    EXPECT_FALSE(TextOut(bad, 0, 0, "x", 1));
    EXPECT_FALSE(BitBlt(bad, 0, 0, 4, 4, c.dc, 0, 0, SRCCOPY));
    // The target is valid here and only the source is bad; it must still stay untouched.
    EXPECT_FALSE(BitBlt(c.dc, 0, 0, 4, 4, bad, 0, 0, SRCCOPY));
    EXPECT_EQ(SaveDC(bad), 0);
    EXPECT_EQ(GetDeviceCaps(bad, LOGPIXELSX), 0);
    EXPECT_FALSE(DeleteDC(bad));
    TEXTMETRIC tm{};
    EXPECT_FALSE(GetTextMetrics(bad, &tm));
    EXPECT_EQ(DrawText(bad, "x", 1, &r, 0), 0);
    EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
    // These two have no result checked. The comparison after the loop shows that they drew nothing
    // on the canvas.
    InvertRect(bad, &r);
    DrawFocusRect(bad, &r);
  }
  // A brush that is not a brush fills nothing.
  RECT r{0, 0, 4, 4};
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  // A live handle is not enough: the object must also be of the right kind.
  EXPECT_EQ(FillRect(c.dc, &r, pen), 0);
  DeleteObject(pen);
  EXPECT_TRUE(SameSurface(FromArt({"....", "....", "....", "...."}), c.surface));
  EXPECT_TRUE(IsRectEmpty(&c.surface.dirty));
}

TEST(Objects, GetObjectDescribesEachKind) {
  HPEN pen = CreatePen(PS_DOT, 1, RGB(9, 8, 7));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));

  HBITMAP bm = CreateBitmap(7, 3, 1, 32, nullptr);
  BITMAP info{};
  EXPECT_EQ(GetObject(bm, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 3);
  EXPECT_EQ(info.bmBitsPixel, 32);

  HFONT font = CreateFont(-13, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, "Courier");
  LOGFONT lf{};
  EXPECT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_STREQ(lf.lfFaceName, "Courier");
  // A short buffer takes what fits; no buffer asks for the size.
  int height = 0;
  // The height is the first field of LOGFONT, so a buffer of that size receives just the height,
  // and the result is the number of bytes copied.
  EXPECT_EQ(GetObject(font, sizeof height, &height), static_cast<int>(sizeof height));
  EXPECT_EQ(height, -13);
  EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));

  Canvas c(2, 2);
  // A context is not an object that GetObject describes, although its handle is valid.
  EXPECT_EQ(GetObject(c.dc, 0, nullptr), 0);
  DeleteObject(pen);
  DeleteObject(bm);
  DeleteObject(font);
}

TEST(Bitmaps, InvalidShapesAreRefused) {
  struct Case {
    int w, h;
    UINT planes, bits;
  };
  // Each case breaks one rule: zero width, negative height, two planes, 8 bits a pixel, and a
  // width too large.
  for (Case c : {Case{0, 4, 1, 32}, Case{4, -1, 1, 32}, Case{4, 4, 2, 1}, Case{4, 4, 1, 8},
                 Case{100000, 1, 1, 32}}) {
    EXPECT_EQ(CreateBitmap(c.w, c.h, c.planes, c.bits, nullptr), 0) << c.w << "x" << c.h;
  }
}

TEST(Bitmaps, SelectionRules) {
  HDC a = CreateCompatibleDC(0);
  HDC b = CreateCompatibleDC(0);
  Canvas screen(2, 2);
  // A new memory context holds a monochrome 1 x 1 bitmap, so bitmaps made for it are monochrome.
  BITMAP info{};
  GetObject(CreateCompatibleBitmap(a, 3, 3), sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  HBITMAP colour = CreateCompatibleBitmap(screen.dc, 3, 3);
  GetObject(colour, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 32);

  // Returns the 1 x 1 bitmap the context was made with, which the context goes on owning while
  // another is selected.
  HGDIOBJ old = SelectObject(a, colour);
  EXPECT_NE(old, 0);
  EXPECT_TRUE(DeleteObject(old));  // the context's own bitmap is not the caller's to free
  EXPECT_GT(GetObject(old, 0, nullptr), 0);
  // A bitmap can be selected into one context at a time, or two contexts would draw into the same
  // pixels.
  EXPECT_EQ(SelectObject(b, colour), 0);          // already selected elsewhere
  EXPECT_EQ(SelectObject(screen.dc, colour), 0);  // only memory contexts take bitmaps
  EXPECT_FALSE(DeleteObject(colour));
  // Deleting the context releases the bitmap selected in it, so the next deletion succeeds without
  // selecting the old one back.
  EXPECT_TRUE(DeleteDC(a));
  EXPECT_TRUE(DeleteObject(colour));
  EXPECT_EQ(GetObject(old, 0, nullptr), 0);  // the context's own bitmap went with it
  EXPECT_TRUE(DeleteDC(b));
  EXPECT_FALSE(DeleteDC(b));
}

TEST(Contexts, ForgottenSurfacesDrawNothing) {
  gdi::Surface s;
  s.Resize(4, 4, 0xFFFFFF);
  HDC dc = gdi::CreateSurfaceDC(&s, POINT{0, 0}, RECT{0, 0, 4, 4}, 42);
  EXPECT_EQ(gdi::SurfaceDCOwner(dc), 42);
  // Cuts every tie to the surface. From here the context handle is as good as deleted: drawing
  // fails, its owner reads 0 and DeleteDC refuses it.
  gdi::ForgetSurface(&s);
  RECT r{0, 0, 4, 4};
  EXPECT_EQ(FillRect(dc, &r, GetStockObject(BLACK_BRUSH)), 0);
  EXPECT_EQ(s.Row(0)[0], 0xFFFFFFu);
  EXPECT_EQ(gdi::SurfaceDCOwner(dc), 0);
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(Contexts, SaveAndRestoreLevels) {
  Canvas c(2, 2);
  SetTextColor(c.dc, RGB(1, 0, 0));
  EXPECT_EQ(SaveDC(c.dc), 1);
  SetTextColor(c.dc, RGB(2, 0, 0));
  EXPECT_EQ(SaveDC(c.dc), 2);
  SetTextColor(c.dc, RGB(3, 0, 0));
  EXPECT_EQ(SaveDC(c.dc), 3);
  // -1 undoes the latest save, the third, made while the colour was 3. Two levels remain.
  EXPECT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_EQ(GetTextColor(c.dc), RGB(3, 0, 0));
  // A positive number names the level to return to. Going to level 1 also drops level 2, so no
  // saved state is left and the three calls below fail.
  EXPECT_TRUE(RestoreDC(c.dc, 1));
  EXPECT_EQ(GetTextColor(c.dc), RGB(1, 0, 0));
  EXPECT_FALSE(RestoreDC(c.dc, 1));
  EXPECT_FALSE(RestoreDC(c.dc, -1));
  EXPECT_FALSE(RestoreDC(c.dc, 0));
}

TEST(Contexts, DeviceCapabilities) {
  Canvas c(2, 2);
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), 96);
  // Only the product is fixed, so the depth may be split between planes and bits in any way.
  EXPECT_EQ(GetDeviceCaps(c.dc, BITSPIXEL) * GetDeviceCaps(c.dc, PLANES), 24);
  // -1 is the usual answer of a device with too many colours for a palette count.
  EXPECT_EQ(GetDeviceCaps(c.dc, NUMCOLORS), -1);
  EXPECT_GT(GetDeviceCaps(c.dc, HORZRES), 0);
  EXPECT_EQ(GetNearestColor(c.dc, RGB(12, 34, 56)), RGB(12, 34, 56));
}

TEST(SystemColors, OutOfRangeIsBlack) {
  EXPECT_EQ(gdi::SystemColor(-1), 0u);
  // Index 20 is the last valid one, so 21 is the first past the end. Black is 0 as a COLORREF.
  EXPECT_EQ(gdi::SystemColor(21), 0u);
  EXPECT_EQ(gdi::SystemColor(20), RGB(255, 255, 255));
}

}  // namespace
