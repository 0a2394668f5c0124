#include "gdi/surface.h"

#include <algorithm>

#include "gdi/region.h"

namespace gdi {

void Surface::Resize(int w, int h, std::uint32_t fill) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(static_cast<std::size_t>(width) * height, fill);
  dirty = RECT{0, 0, width, height};
  if (Empty(dirty)) ClearDirty();
}

void Surface::MarkDirty(const RECT& r) {
  RECT cut = Intersection(r, RECT{0, 0, width, height});
  if (Empty(cut)) return;
  if (Empty(dirty)) {
    dirty = cut;
    return;
  }
  dirty.left = std::min(dirty.left, cut.left);
  dirty.top = std::min(dirty.top, cut.top);
  dirty.right = std::max(dirty.right, cut.right);
  dirty.bottom = std::max(dirty.bottom, cut.bottom);
}

}  // namespace gdi
