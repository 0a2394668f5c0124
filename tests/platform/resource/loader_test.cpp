// LoadBitmap, LoadIcon, DrawIcon and the icon surface, through GDI.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "memory_bitmap.h"
#include "resource/icon.h"
#include "tables_ids.h"
#include "win/gdi.h"
#include "win/resource.h"
#include "win/window.h"

namespace {

// Follows bitmaps and icons from their resource names to pixels. Bitmaps are selected into a
// memory context and read back point by point; icons are drawn over a known ground or turned into
// a surface with alpha, then probed on both sides of their edges. Unknown names, resources of the
// wrong kind and invalid handles must give zero or false. Instance 1 holds the resources named
// here, and instance 0 gives the system icons.
constexpr HINSTANCE kFirst = 1;

TEST(LoadBitmap, DecodesTheEmbeddedFile) {
  struct Case {
    LPCSTR name;
    int width, height;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first
  };
  const Case cases[] = {
      {MAKEINTRESOURCE(200),
       5,
       3,                                                  // 4 bits
       {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,  //
        0xFFFFFF, 0x00FFFF, 0xFF00FF, 0x0000FF, 0xFFFF00,  //
        0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0x000000}},
      {"rgb", 3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x123456}},  // 24 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    HBITMAP bitmap = LoadBitmap(kFirst, c.name);
    ASSERT_NE(bitmap, 0);
    BITMAP info{};
    ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < c.height; ++y) {
      // GetPixel returns red in the low byte, so ToPixel has to swap the order before the
      // comparison: pure red reads as 0x0000FF and is expected as 0xFF0000.
      for (int x = 0; x < c.width; ++x) pixels.push_back(gdi::ToPixel(GetPixel(dc, x, y)));
    }
    EXPECT_EQ(pixels, c.pixels);
    // GDI doesn't delete a bitmap that is still selected into a context, so the old one goes back
    // before DeleteObject has to succeed.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST(LoadBitmap, GivesZeroForWhatIsNoBitmap) {
  EXPECT_EQ(LoadBitmap(kFirst, MAKEINTRESOURCE(201)), 0);
  EXPECT_EQ(LoadBitmap(kFirst, "AppIcon"), 0);  // an icon
  // Bitmap 200 exists in instance 1, so only the instance can make this fail.
  EXPECT_EQ(LoadBitmap(5, MAKEINTRESOURCE(200)), 0);
}

TEST(LoadIcon, SameIconSameHandle) {
  HICON numbered = LoadIcon(kFirst, MAKEINTRESOURCE(IDI_NUMBERED));
  ASSERT_NE(numbered, 0);
  // "#300" is the text form of number 300, and names match in any letter case; each spelling must
  // lead to the one shared handle.
  EXPECT_EQ(LoadIcon(kFirst, "#300"), numbered);
  HICON named = LoadIcon(kFirst, "appicon");
  ASSERT_NE(named, 0);
  EXPECT_NE(named, numbered);
  EXPECT_EQ(LoadIcon(kFirst, "APPICON"), named);
  HICON application = LoadIcon(0, IDI_APPLICATION);
  ASSERT_NE(application, 0);
  EXPECT_EQ(LoadIcon(0, IDI_APPLICATION), application);
  EXPECT_NE(LoadIcon(0, IDI_HAND), application);
}

TEST(LoadIcon, GivesZeroForWhatIsNoIcon) {
  EXPECT_EQ(LoadIcon(kFirst, "Nothing"), 0);
  EXPECT_EQ(LoadIcon(kFirst, MAKEINTRESOURCE(200)), 0);  // a bitmap
  EXPECT_EQ(LoadIcon(0, "AppIcon"), 0);                  // system icons have numbers
  EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32517)), 0);
  EXPECT_EQ(LoadIcon(6, "AppIcon"), 0);
}

TEST(DrawIcon, OpaqueWhereTheMaskSaysElseTheScreen) {
  constexpr std::uint32_t kGround = 0x00AA00;
  // The canvas is larger than the icon: drawn at (4, 2), it covers columns 4 to 35 and rows 2 to
  // 33, which leaves ground around it to check.
  test::MemoryBitmap canvas(40, 40, kGround);
  ASSERT_TRUE(DrawIcon(canvas.dc(), 4, 2, LoadIcon(kFirst, MAKEINTRESOURCE(IDI_NUMBERED))));
  struct Case {
    int x, y;
    std::uint32_t pixel;
  };
  // Transparent points combine the icon's colour with the screen by XOR. White over the ground
  // gives 0xFFFFFF ^ 0x00AA00 = 0xFF55FF, and black leaves the ground as it was.
  const Case cases[] = {
      {4 + 8, 2 + 8, 0xFF0000},  // the square's red top half
      {4 + 23, 2 + 15, 0xFF0000},
      {4 + 8, 2 + 16, 0x0000FF},  // its blue bottom half
      {4 + 23, 2 + 23, 0x0000FF},
      {4 + 7, 2 + 8, kGround},  // transparent
      {4 + 24, 2 + 24, kGround},
      {4 + 0, 2 + 0, 0xFF55FF},  // transparent with a white colour: inverted
      {4 + 1, 2 + 0, kGround},
      {3, 1, kGround},  // outside the icon
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(gdi::ToPixel(canvas.At(c.x, c.y)), c.pixel);
  }
}

TEST(DrawIcon, FailsForAnInvalidIconOrContext) {
  test::MemoryBitmap canvas(4, 4);
  EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, 0));
  EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, 0x7777));
  EXPECT_FALSE(DrawIcon(0, 0, 0, LoadIcon(0, IDI_APPLICATION)));
}

TEST(IconSurface, GivesAlphaForTheNativeIcon) {
  gdi::Surface surface;
  ASSERT_TRUE(resource::IconSurface(LoadIcon(kFirst, MAKEINTRESOURCE(IDI_NUMBERED)), surface));
  ASSERT_EQ(surface.width, 32);
  ASSERT_EQ(surface.height, 32);
  // Surface pixels carry alpha in the top byte, so opaque red is 0xFFFF0000. Alpha can't express
  // inversion, so the white transparent point at (0, 0) becomes plain 0.
  EXPECT_EQ(surface.Row(8)[8], 0xFFFF0000u);
  EXPECT_EQ(surface.Row(16)[8], 0xFF0000FFu);
  EXPECT_EQ(surface.Row(0)[0], 0u);  // transparent, whatever its colour
  EXPECT_EQ(surface.Row(24)[24], 0u);
  EXPECT_FALSE(resource::IconSurface(0x7777, surface));
  // The failed call must not have reset the surface filled above.
  EXPECT_EQ(surface.width, 32);
}

TEST(SystemIcons, EachIsAPictureOnATransparentGround) {
  const LPCSTR ids[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
  for (LPCSTR id : ids) {
    // These names are numbers held in a pointer, so they are printed as numbers and must not be
    // read as text.
    SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(id));
    gdi::Surface surface;
    ASSERT_TRUE(resource::IconSurface(LoadIcon(0, id), surface));
    EXPECT_EQ(surface.Row(0)[0], 0u);
    EXPECT_EQ(surface.Row(31)[31] >> 24, 0u);
    EXPECT_EQ(surface.Row(16)[16] >> 24, 0xFFu);
  }
}

}  // namespace
