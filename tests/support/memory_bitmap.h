// A memory device context holding a 32-bit bitmap of its own, for tests that paint off screen and
// read the pixels back; the context and the bitmap go with the object.
#pragma once

#include <cstdint>
#include <vector>

#include "win/gdi.h"

namespace test {

class MemoryBitmap {
 public:
  // width by height pixels given row by row, as 0x00RRGGBB.
  MemoryBitmap(int width, int height, const std::vector<std::uint32_t>& pixels);
  // width by height pixels of one colour (0x00RRGGBB), black unless told.
  MemoryBitmap(int width, int height, std::uint32_t fill = 0);
  ~MemoryBitmap();
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  HDC dc() const { return dc_; }
  // A pixel as GetPixel reads it.
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

}  // namespace test
