// The program's 24 button pictures and its two icons, loaded from the compiled script and read
// back through GDI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "memory_bitmap.h"
#include "resource/registry.h"
#include "win/gdi.h"
#include "win/resource.h"

namespace {

constexpr HINSTANCE kProgram = 1;

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The pixels of a bitmap resource, read through a memory device context.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;  // row by row, top row first
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool Load(WORD id, Picture& picture) {
  HBITMAP bitmap = LoadBitmap(kProgram, MAKEINTRESOURCE(id));
  if (bitmap == 0) return false;
  BITMAP info{};
  bool ok = GetObject(bitmap, sizeof info, &info) != 0;
  picture.width = info.bmWidth;
  picture.height = info.bmHeight;
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  picture.pixels.clear();
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return ok;
}

// Bits per pixel of a bitmap resource's file, from its BITMAPINFOHEADER.
int FileBits(WORD id) {
  const resource::FileResource* file = resource::FindBitmap(kProgram, MAKEINTRESOURCE(id));
  if (file == nullptr || file->bytes.size() < 30) return 0;
  return file->bytes[28] | (file->bytes[29] << 8);
}

// The pixels of one colour, moved so that their bounding box starts at 0, 0.
std::set<std::pair<int, int>> Shape(const Picture& p, COLORREF colour) {
  std::set<std::pair<int, int>> shape;
  int left = p.width, top = p.height;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.At(x, y) == colour) {
        left = std::min(left, x);
        top = std::min(top, y);
      }
    }
  }
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.At(x, y) == colour) shape.insert({x - left, y - top});
    }
  }
  return shape;
}

struct Probe {
  int x, y;
  COLORREF colour;
};

struct PictureCase {
  WORD id;
  int width, height;
  std::vector<Probe> probes;
};

// clang-format off
const PictureCase kPictures[] = {
    // Play: a triangle pointing right.
    {200, 12, 11, {{0, 0, kFace}, {3, 1, kBlack}, {7, 5, kBlack}, {8, 5, kFace}, {4, 1, kFace}}},
    {300, 12, 11, {{0, 0, kFace}, {7, 5, kGrey}, {8, 6, kWhite}, {4, 10, kWhite}, {3, 10, kFace}}},
    // Previous: a bar at the left, then two triangles pointing left.
    {201, 24, 11, {{0, 0, kFace}, {5, 1, kBlack}, {6, 9, kBlack}, {7, 1, kFace}, {8, 5, kBlack},
                   {17, 5, kBlack}, {17, 1, kBlack}, {16, 1, kFace}}},
    {301, 24, 11, {{0, 0, kFace}, {5, 1, kGrey}, {7, 2, kWhite}, {7, 1, kFace}, {6, 10, kWhite},
                   {5, 10, kFace}}},
    // Next: two triangles pointing right, then a bar at the right.
    {202, 24, 11, {{0, 0, kFace}, {16, 1, kBlack}, {17, 9, kBlack}, {15, 1, kFace}, {5, 1, kBlack},
                   {14, 5, kBlack}, {15, 5, kFace}}},
    {302, 24, 11, {{0, 0, kFace}, {17, 5, kGrey}, {18, 5, kWhite}, {18, 10, kWhite},
                   {16, 10, kFace}}},
    // Pause: two bars.
    {203, 14, 11, {{0, 0, kFace}, {2, 1, kBlack}, {4, 9, kBlack}, {6, 5, kFace}, {8, 5, kBlack},
                   {10, 9, kBlack}, {11, 5, kFace}}},
    {303, 14, 11, {{0, 0, kFace}, {3, 5, kGrey}, {5, 5, kWhite}, {6, 5, kFace}, {11, 5, kWhite},
                   {3, 10, kWhite}, {2, 10, kFace}}},
    // Stop: a block, the disabled picture one pixel wider.
    {204, 13, 11, {{0, 0, kFace}, {3, 2, kBlack}, {9, 8, kBlack}, {10, 5, kFace}, {12, 10, kFace}}},
    {304, 14, 11, {{0, 0, kFace}, {6, 5, kGrey}, {10, 5, kWhite}, {10, 2, kFace}, {10, 9, kWhite},
                   {3, 9, kFace}, {13, 10, kFace}}},
    // Eject: a triangle pointing up over a flat bar, one blank row between.
    {205, 14, 11, {{0, 0, kFace}, {6, 1, kBlack}, {5, 1, kFace}, {2, 5, kBlack}, {6, 6, kFace},
                   {6, 7, kBlack}, {10, 8, kBlack}}},
    {305, 14, 11, {{0, 0, kFace}, {6, 1, kGrey}, {6, 6, kWhite}, {2, 6, kFace}, {6, 9, kWhite},
                   {11, 8, kWhite}}},
    // The mini window's pictures.
    {1200, 6, 11, {{0, 0, kFace}, {1, 2, kBlack}, {4, 5, kBlack}, {5, 5, kFace}, {2, 2, kFace}}},
    {1300, 6, 11, {{0, 0, kFace}, {4, 5, kGrey}, {5, 6, kWhite}, {5, 5, kFace}, {2, 9, kWhite},
                  {1, 9, kFace}}},
    {1201, 10, 7, {{0, 0, kFace}, {1, 1, kBlack}, {1, 5, kBlack}, {2, 1, kFace}, {5, 1, kBlack},
                   {8, 1, kBlack}}},
    {1301, 10, 7, {{0, 0, kFace}, {1, 3, kGrey}, {2, 3, kWhite}, {2, 6, kWhite}, {1, 6, kFace}}},
    {1202, 10, 7, {{0, 0, kFace}, {8, 1, kBlack}, {8, 5, kBlack}, {7, 1, kFace}, {1, 1, kBlack}}},
    {1302, 10, 7, {{0, 0, kFace}, {8, 3, kGrey}, {9, 3, kWhite}, {9, 6, kWhite}, {8, 6, kFace}}},
    {1203, 8, 8, {{0, 0, kFace}, {1, 1, kBlack}, {3, 3, kFace}, {6, 6, kBlack}}},
    {1303, 8, 8, {{0, 0, kFace}, {2, 3, kGrey}, {3, 3, kWhite}, {4, 3, kFace}, {7, 3, kWhite},
                  {3, 7, kWhite}}},
    {1204, 8, 8, {{0, 0, kFace}, {1, 1, kBlack}, {6, 6, kBlack}, {7, 7, kFace}}},
    {1304, 8, 8, {{0, 0, kFace}, {3, 3, kGrey}, {7, 3, kWhite}, {7, 1, kFace}, {7, 7, kWhite},
                  {1, 7, kFace}}},
    {1205, 10, 8, {{0, 0, kFace}, {4, 1, kBlack}, {4, 5, kFace}, {4, 6, kBlack}, {8, 6, kFace}}},
    {1305, 10, 8, {{0, 0, kFace}, {4, 1, kGrey}, {4, 5, kWhite}, {1, 5, kFace}, {8, 6, kFace},
                   {8, 7, kWhite}}},
};
// clang-format on

TEST(ButtonPictures, SizesAndPixels) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE("picture " + std::to_string(c.id));
    EXPECT_EQ(FileBits(c.id), 4);  // 16 colours
    Picture p;
    ASSERT_TRUE(Load(c.id, p));
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    for (const Probe& probe : c.probes) {
      SCOPED_TRACE(std::to_string(probe.x) + "," + std::to_string(probe.y));
      ASSERT_LT(probe.x, p.width);
      ASSERT_LT(probe.y, p.height);
      EXPECT_EQ(p.At(probe.x, probe.y), probe.colour);
    }
  }
}

// An enabled picture holds the face and its black glyph; its disabled picture holds the same
// glyph in dark grey, and white exactly where the glyph moved one pixel down and right does not
// cover the glyph itself.
TEST(ButtonPictures, DisabledIsTheEnabledGlyphEngraved) {
  const WORD enabled[] = {200, 201, 202, 203, 204, 205, 1200, 1201, 1202, 1203, 1204, 1205};
  for (WORD id : enabled) {
    SCOPED_TRACE("picture " + std::to_string(id));
    Picture on, off;
    ASSERT_TRUE(Load(id, on));
    ASSERT_TRUE(Load(static_cast<WORD>(id + 100), off));
    for (COLORREF c : on.pixels) EXPECT_TRUE(c == kFace || c == kBlack) << std::hex << c;
    std::set<std::pair<int, int>> glyph = Shape(on, kBlack);
    ASSERT_FALSE(glyph.empty());
    EXPECT_EQ(Shape(off, kGrey), glyph);
    for (int y = 0; y < off.height; ++y) {
      for (int x = 0; x < off.width; ++x) {
        COLORREF c = off.At(x, y);
        bool grey = c == kGrey;
        bool shadow = x > 0 && y > 0 && off.At(x - 1, y - 1) == kGrey;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(c, grey ? kGrey : shadow ? kWhite : kFace);
      }
    }
  }
}

TEST(ButtonPictures, NoPictureBesideTheTwentyFour) {
  for (WORD id : {199, 206, 299, 306, 1199, 1206, 1306}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(LoadBitmap(kProgram, MAKEINTRESOURCE(id)), 0);
  }
}

TEST(ProgramIcons, DiscsOnATransparentGround) {
  constexpr std::uint32_t kGroundPixel = 0x00AA00;  // a colour no icon uses
  constexpr COLORREF kGround = RGB(0, 0xAA, 0);
  struct Case {
    const char* name;
    std::vector<Probe> probes;
  };
  // clang-format off
  const Case cases[] = {
      {"SPINDEX", {{0, 0, kGround}, {31, 31, kGround}, {16, 16, kGround},  // corners, hole
                   {16, 0, kBlack}, {16, 5, RGB(192, 192, 192)}, {16, 9, kGrey},
                   {24, 4, kWhite}, {7, 27, kWhite}}},
      {"MINIPLAY", {{0, 0, kGround}, {0, 31, kGround}, {31, 0, kGround}, {12, 12, kGround},
                    {12, 3, RGB(192, 192, 192)}, {17, 4, kWhite}, {22, 24, RGB(0, 255, 0)},
                    {18, 30, kBlack}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const resource::FileResource* file = resource::FindIcon(kProgram, c.name);
    ASSERT_NE(file, nullptr);
    ASSERT_GT(file->bytes.size(), 22u + 16u);
    std::size_t image = file->bytes[18] | (file->bytes[19] << 8);
    ASSERT_LT(image + 14, file->bytes.size());
    EXPECT_EQ(file->bytes[image + 14], 4);  // 16 colours
    test::MemoryBitmap canvas(32, 32, kGroundPixel);
    ASSERT_TRUE(DrawIcon(canvas.dc(), 0, 0, LoadIcon(kProgram, c.name)));
    for (const Probe& probe : c.probes) {
      SCOPED_TRACE(std::to_string(probe.x) + "," + std::to_string(probe.y));
      EXPECT_EQ(canvas.At(probe.x, probe.y), probe.colour);
    }
  }
}

}  // namespace
