// A framebuffer: 32-bit pixels 0x00RRGGBB, row by row, with the area drawn since the host last
// presented it.
#pragma once

#include <cstdint>
#include <vector>

#include "win/windef.h"

namespace gdi {

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  RECT dirty{0, 0, 0, 0};  // empty when nothing changed

  void Resize(int w, int h, std::uint32_t fill = 0);
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint32_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * width;
  }
  // Adds r (surface coordinates, cut to the surface) to the dirty area.
  void MarkDirty(const RECT& r);
  void ClearDirty() { dirty = RECT{0, 0, 0, 0}; }
};

// COLORREF 0x00BBGGRR to pixel 0x00RRGGBB and back.
inline std::uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ToColorRef(std::uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

}  // namespace gdi
