/*
 * Keeps a 32-bit bitmap selected into a memory context for the object's lifetime.
 */
#include "memory_bitmap.h"

#include <cstddef>

namespace test {

MemoryBitmap::MemoryBitmap(int width, int height, const std::vector<std::uint32_t>& pixels)
    : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(width, height, 1, 32, pixels.data())) {
  old_ = SelectObject(dc_, bitmap_);
}

MemoryBitmap::MemoryBitmap(int width, int height, std::uint32_t fill)
    : MemoryBitmap(width, height,
                   std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, fill)) {}

MemoryBitmap::~MemoryBitmap() {
  // A bitmap cannot be deleted while a context has it selected, so the old one goes back first.
  SelectObject(dc_, old_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

}  // namespace test
