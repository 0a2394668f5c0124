// PNG files: a round trip keeps every pixel; bad files are refused without harm.
#include <cstdio>
#include <fstream>

#include "canvas.h"
#include "gdi/png.h"

namespace {

TEST(Png, RoundTripKeepsEveryPixel) {
  gdi::Surface s;
  s.Resize(37, 11);
  for (std::size_t i = 0; i < s.pixels.size(); ++i) {
    // The product is cut to 32 bits and the mask clears the top byte, so pixel 1 holds 0x3779B1.
    // Neighbours differ widely, which makes a shifted row or a swapped channel visible.
    s.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
  }
  std::string path = ::testing::TempDir() + "gdi-roundtrip.png";
  ASSERT_TRUE(gdi::WritePng(s, path.c_str()));
  gdi::Surface back;
  ASSERT_TRUE(gdi::ReadPng(path.c_str(), back));
  EXPECT_TRUE(SameSurface(s, back));
  EXPECT_TRUE(IsRectEmpty(&back.dirty));
  std::remove(path.c_str());
}

TEST(Png, BadFilesAreRefused) {
  std::string junk = ::testing::TempDir() + "gdi-junk.png";
  std::ofstream(junk) << "not a png at all";
  gdi::Surface s;
  // A known size and fill let the checks below show that a refused read leaves the surface as it
  // was.
  s.Resize(2, 2, 0x123456);
  for (const std::string& path : {junk, ::testing::TempDir() + "gdi-missing.png"}) {
    EXPECT_FALSE(gdi::ReadPng(path.c_str(), s)) << path;
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(s.pixels[0], 0x123456u);
  }
  EXPECT_FALSE(gdi::WritePng(s, "/nonexistent-folder/x.png"));
  // A surface that was never given a size is refused too.
  gdi::Surface empty;
  EXPECT_FALSE(gdi::WritePng(empty, (::testing::TempDir() + "gdi-empty.png").c_str()));
  std::remove(junk.c_str());
}

}  // namespace
