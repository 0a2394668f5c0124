/*
 * Sizes the framebuffer and keeps its dirty area within bounds.
 */
#include "gdi/surface.h"

#include <algorithm>

#include "gdi/region.h"

namespace gdi {

void Surface::Resize(int w, int h, std::uint32_t fill) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(static_cast<std::size_t>(width) * height, fill);
  dirty = RECT{0, 0, width, height};
  // Width 5 with height 0 would otherwise leave {0, 0, 5, 0}.
  if (Empty(dirty)) ClearDirty();
}

void Surface::MarkDirty(const RECT& r) {
  dirty = Union(dirty, Intersection(r, RECT{0, 0, width, height}));
}

}  // namespace gdi
