// Drawing with a DC's pen and filling with brushes: what the shape functions share.
#pragma once

#include <cstdint>

#include "gdi/painter.h"

namespace gdi {

// The pen of the context as it draws: style, width and the dash pattern's running position, so
// that a pattern runs on across the segments of one outline.
class Stroke {
 public:
  explicit Stroke(Painter& p);
  bool null() const { return null_; }
  // One pixel of the path (surface coordinates).
  void Dot(int x, int y);
  // The line from a to b, without b (surface coordinates).
  void Line(POINT a, POINT b);

 private:
  Painter& p_;
  bool null_ = false;
  int width_ = 1;
  std::uint32_t pixel_ = 0;
  std::uint32_t gapPixel_ = 0;
  bool opaqueGaps_ = false;
  const int* pattern_ = nullptr;  // on, off, on, off... lengths; nullptr for solid
  int patternLength_ = 0;
  int step_ = 0;
};

// The brush's pixel, false for a null or invalid brush. Brush values 1 to COLOR_ENDCOLORS + 1
// stand for the system colour of that index + 1.
bool BrushPixel(const Painter& p, HBRUSH brush, std::uint32_t* pixel);

// Applies a raster operation that takes no source (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS,
// WHITENESS) to r (surface coordinates); false for any other operation.
bool PatternBlt(Painter& p, const RECT& r, DWORD rop);

}  // namespace gdi
