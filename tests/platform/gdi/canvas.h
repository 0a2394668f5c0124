// Test support: a white surface with a context drawing into it, pictures of pixels as rows of
// characters, and an exact surface comparison that saves both images when they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/surface.h"
#include "gdi/surface_dc.h"
#include "win/gdi.h"

// Characters of a picture: '.' white, '#' black, 'r' red, 'g' green, 'b' blue, 'y' yellow, 'c'
// cyan, 'x' grey 128, 'l' light grey 192; '?' in a rendering marks any other colour.
gdi::Surface FromArt(const std::vector<std::string>& rows);
std::vector<std::string> ToArt(const gdi::Surface& s);

// Exact equality; on failure names the first differing pixel and writes expected and actual
// PNG files into the test's temporary folder.
::testing::AssertionResult SameSurface(const gdi::Surface& expected, const gdi::Surface& actual);

// Rectangles compared edge by edge, printed on failure.
::testing::AssertionResult RectEq(const RECT& actual, const RECT& expected);

struct Canvas {
  gdi::Surface surface;
  HDC dc = 0;

  Canvas(int w, int h, std::uint32_t fill = 0xFFFFFF);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  std::uint32_t At(int x, int y) const { return surface.Row(y)[x]; }
  // The bounding box of pixels that differ from colour, empty when there are none.
  RECT InkBox(std::uint32_t background = 0xFFFFFF) const;
};
