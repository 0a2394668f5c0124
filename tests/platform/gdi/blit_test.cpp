// BitBlt: raster operations, clipping on both sides, monochrome conversions, overlap.
#include "canvas.h"
#include "memory_bitmap.h"

namespace {

// One raster operation and the 0xRRGGBB value it must leave, given the fixed destination, source
// and green brush of the test below.
struct RopCase {
  DWORD rop;
  std::uint32_t expected;
};

// The expected values follow channel by channel from the two constants. For SRCAND, 33 & 0F = 03,
// 66 & 0F = 06 and CC & F0 = C0, which gives 0306C0. DSTINVERT ignores the source and PATCOPY
// takes only the brush.
TEST(BitBlt, RasterOperations) {
  constexpr std::uint32_t kDest = 0x3366CC;
  constexpr std::uint32_t kSource = 0x0F0FF0;
  // clang-format off
  const RopCase cases[] = {
      {SRCCOPY,   0x0F0FF0},
      {SRCAND,    0x0306C0},
      {SRCPAINT,  0x3F6FFC},
      {SRCINVERT, 0x3C693C},
      {DSTINVERT, 0xCC9933},
      {PATCOPY,   0x00FF00},
      {BLACKNESS, 0x000000},
      {WHITENESS, 0xFFFFFF},
  };
  // clang-format on
  test::MemoryBitmap src(2, 2, {kSource, kSource, kSource, kSource});
  for (const RopCase& c : cases) {
    SCOPED_TRACE(c.rop);
    // A fresh surface for each operation, since several results depend on what the destination
    // held before.
    Canvas dest(4, 4, kDest);
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dest.dc, green);
    EXPECT_TRUE(BitBlt(dest.dc, 1, 1, 2, 2, src.dc(), 0, 0, c.rop));
    EXPECT_EQ(dest.At(1, 1), c.expected);
    EXPECT_EQ(dest.At(2, 2), c.expected);
    // The pixels just outside the 2 x 2 target keep their colour, so the copy does not spill over
    // its edges.
    EXPECT_EQ(dest.At(0, 0), kDest);
    EXPECT_EQ(dest.At(3, 3), kDest);
    EXPECT_TRUE(RectEq(dest.surface.dirty, RECT{1, 1, 3, 3}));
    // The brush has to leave the context first, because a selected object is refused deletion.
    SelectObject(dest.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(green);
  }
  Canvas dest(2, 2);
  // A code that is none of the listed operations makes the call fail.
  EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 2, 2, src.dc(), 0, 0, 0x00123456));
}

TEST(BitBlt, ClipsToTheSourceAndTheDestination) {
  constexpr std::uint32_t R = 0xFF0000;
  constexpr std::uint32_t G = 0x00FF00;
  constexpr std::uint32_t B = 0x0000FF;
  test::MemoryBitmap src(3, 3, {R, G, B, G, B, R, B, R, G});
  {
    // Source rectangle running past the bitmap's right and bottom, and above its top.
    Canvas c(6, 6);
    // Source row -1 does not exist, so destination row 0 stays white and row 1 takes source row 0.
    // Only source columns 1 and 2 exist from x = 1 on, so two columns arrive, at x = 1 and 2.
    BitBlt(c.dc, 1, 0, 5, 5, src.dc(), 1, -1, SRCCOPY);
    EXPECT_TRUE(SameSurface(FromArt({"......", ".gb...", ".br...", ".rg...", "......", "......"}),
                            c.surface));
  }
  {
    // Destination partly off the surface and cut by the context's clip.
    Canvas c(4, 4);
    ExcludeClipRect(c.dc, 0, 1, 1, 2);
    // Source column 0 falls at x = -1 and is lost, so columns 1 and 2 land at x = 0 and 1. The
    // excluded pixel (0, 1) stays white.
    BitBlt(c.dc, -1, 0, 3, 3, src.dc(), 0, 0, SRCCOPY);
    EXPECT_TRUE(SameSurface(FromArt({"gb..", ".r..", "rg..", "...."}), c.surface));
  }
  {
    // Logical coordinates on both sides go through each context's origin.
    Canvas c(4, 4);
    SetWindowOrg(c.dc, 10, 10);
    SetWindowOrg(src.dc(), 5, 5);
    // Destination (11, 11) less its origin 10 is pixel (1, 1). Source (6, 7) less its origin 5 is
    // pixel (1, 2), where the bitmap holds red and then green.
    BitBlt(c.dc, 11, 11, 2, 1, src.dc(), 6, 7, SRCCOPY);
    SetWindowOrg(src.dc(), 0, 0);
    EXPECT_TRUE(SameSurface(FromArt({"....", ".rg.", "....", "...."}), c.surface));
  }
}

TEST(BitBlt, MonochromeSourceTakesTheDestinationColours) {
  // 1 bits are white, 0 bits black; rows padded to 16 bits.
  const std::uint8_t bits[] = {0xA0, 0x00, 0x50, 0x00};
  HDC mem = CreateCompatibleDC(0);
  HBITMAP mono = CreateBitmap(4, 2, 1, 1, bits);
  HGDIOBJ old = SelectObject(mem, mono);
  Canvas c(4, 3);
  BitBlt(c.dc, 0, 0, 4, 1, mem, 0, 0, SRCCOPY);  // default colours: black text, white background
  SetTextColor(c.dc, RGB(255, 0, 0));
  SetBkColor(c.dc, RGB(0, 0, 255));
  // With text red and background blue, the first row's 1010 becomes blue, red, blue, red, and the
  // second row's 0101 the reverse.
  BitBlt(c.dc, 0, 1, 4, 2, mem, 0, 0, SRCCOPY);
  EXPECT_TRUE(SameSurface(FromArt({".#.#", "brbr", "rbrb"}), c.surface));
  SelectObject(mem, old);
  DeleteObject(mono);
  DeleteDC(mem);
}

TEST(BitBlt, ColourToMonochromeKeysOnTheSourceBackground) {
  Canvas c(3, 1);
  SetPixel(c.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(c.dc, 2, 0, RGB(0, 0, 255));
  // The key colour is set on the colour context being read, not on the monochrome one. Pixels
  // equal to it become 1 bits, and the white and blue ones become 0 bits.
  SetBkColor(c.dc, RGB(255, 0, 0));
  HDC mem = CreateCompatibleDC(c.dc);
  HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(mem, mono);
  BitBlt(mem, 0, 0, 3, 1, c.dc, 0, 0, SRCCOPY);
  Canvas out(3, 1);
  // Copying back through the default colours makes the bits visible: 1 shows white and 0 black.
  BitBlt(out.dc, 0, 0, 3, 1, mem, 0, 0, SRCCOPY);
  EXPECT_TRUE(SameSurface(FromArt({".##"}), out.surface));
  SelectObject(mem, old);
  DeleteObject(mono);
  DeleteDC(mem);
}

TEST(BitBlt, OverlappingCopyWithinOneSurface) {
  Canvas c(5, 1);
  SetPixel(c.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(c.dc, 1, 0, RGB(0, 255, 0));
  SetPixel(c.dc, 2, 0, RGB(0, 0, 255));
  // Moving right over itself: a plain left-to-right copy would read pixels already overwritten and
  // spread red over all four.
  BitBlt(c.dc, 1, 0, 3, 1, c.dc, 0, 0, SRCCOPY);
  EXPECT_TRUE(SameSurface(FromArt({"rrgb."}), c.surface));
  // Moving left needs the opposite order; going from right to left here would spread the white of
  // x = 4.
  BitBlt(c.dc, 0, 0, 4, 1, c.dc, 1, 0, SRCCOPY);
  EXPECT_TRUE(SameSurface(FromArt({"rgb.."}), c.surface));
}

TEST(BitBlt, MaskedSpriteWithAndThenInvert) {
  // The icon technique: AND a mask (white keeps the background), then XOR the image.
  const std::uint8_t maskBits[] = {0x60, 0x00};  // .##. -> 0110: pixels 1 and 2 white
  HDC mem = CreateCompatibleDC(0);
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, maskBits);
  HBITMAP image =
      CreateBitmap(4, 1, 1, 32, std::vector<std::uint32_t>{0xFF0000, 0, 0, 0x0000FF}.data());
  Canvas c(4, 1, 0x00FF00);
  HGDIOBJ old = SelectObject(mem, mask);
  // Mask bits 0 turn the destination black and bits 1 keep its green, leaving black, green, green,
  // black.
  BitBlt(c.dc, 0, 0, 4, 1, mem, 0, 0, SRCAND);
  SelectObject(mem, image);
  // XOR with black puts the image's red and blue in the cleared pixels. The image is zero where
  // the mask is white, so the green there survives.
  BitBlt(c.dc, 0, 0, 4, 1, mem, 0, 0, SRCINVERT);
  EXPECT_TRUE(SameSurface(FromArt({"rggb"}), c.surface));
  SelectObject(mem, old);
  DeleteObject(mask);
  DeleteObject(image);
  DeleteDC(mem);
}

TEST(MemoryDC, DrawsIntoTheSelectedBitmap) {
  HDC mem = CreateCompatibleDC(0);
  EXPECT_EQ(SetPixel(mem, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));  // the 1 x 1 default
  EXPECT_EQ(GetPixel(mem, 1, 0), CLR_INVALID);
  // No initial bits are given, and the black border in the expected picture relies on the bitmap
  // starting out as zeros.
  HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(mem, bm);
  RECT r{1, 1, 3, 3};
  FillRect(mem, &r, GetStockObject(WHITE_BRUSH));
  Canvas c(4, 4, 0xFF0000);
  BitBlt(c.dc, 0, 0, 4, 4, mem, 0, 0, SRCCOPY);
  EXPECT_TRUE(SameSurface(FromArt({"####", "#..#", "#..#", "####"}), c.surface));
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
}

}  // namespace
